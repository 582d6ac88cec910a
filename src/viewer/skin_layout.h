#pragma once
// Where the skin pieces are cut from the skin bitmap: the source rectangles of
// the first and second look, and the tiling direction.
namespace cantix {

enum class Tiling { None, Across, Down };

struct SkinPiece {
    int Left1, Top1;   // first look
    int Left2, Top2;   // second look
    int Width, Height; // the same in both looks
    Tiling Tiled;
};

// Index 0 is unused so that the pieces keep their numbers 1..17.
inline constexpr SkinPiece SkinPieceTable[18] = {
    {0, 0, 0, 0, 0, 0, Tiling::None},          {0, 0, 0, 21, 25, 20, Tiling::None}, // 1 TopLeft
    {127, 0, 127, 21, 25, 20, Tiling::Across}, // 2 TitleFillLeft
    {26, 0, 26, 21, 25, 20, Tiling::None},     // 3 TitleCapLeft
    {52, 0, 52, 21, 48, 20, Tiling::Across},   // 4 TitleBack
    {101, 0, 101, 21, 25, 20, Tiling::None},   // 5 TitleCapRight
    {127, 0, 127, 21, 25, 20, Tiling::Across}, // 6 TitleFillRight
    {153, 0, 153, 21, 25, 20, Tiling::None},   // 7 TopRight (close)
    {0, 42, 0, 42, 18, 29, Tiling::Down},      // 8 LeftSide
    {160, 42, 160, 42, 18, 29, Tiling::Down},  // 9 RightSide
    {0, 72, 0, 72, 25, 9, Tiling::None},       // 10 BottomLeft
    {26, 72, 26, 72, 25, 9, Tiling::Across},   // 11 Bottom
    {153, 72, 153, 72, 25, 9, Tiling::None},   // 12 BottomRight
    {86, 42, 86, 42, 14, 14, Tiling::None},    // 13 ArrowButton
    {71, 42, 56, 42, 14, 17, Tiling::None},    // 14 EditLastButton
    {41, 42, 26, 42, 14, 29, Tiling::None},    // 15 TimeTagButton
    {71, 60, 56, 60, 14, 17, Tiling::None},    // 16 EditNextButton
    {86, 57, 86, 57, 14, 14, Tiling::None},    // 17 ResizeCorner
};

} // namespace cantix
