// Skin chrome: the pieces around the text area cut from the skin, the
// caption, the layout and the close square.
#include <algorithm>

#include "platform/files.h"
#include "platform/picture.h"
#include "platform/text.h"
#include "viewer/form1.h"
#include "viewer/skin_layout.h"

namespace cantix {

namespace {

// The title bar's caption while no lyric names the song. It is the caption
// the title bar has always shown, one release behind ProductName, and stays
// so rather than following VERSION.
constexpr const char* UnnamedCaption = "Cantorama v1.21";
// Pixels; beyond any screen, and a picture of this size still fits in memory.
// A tiled piece or the text area stretched further (only a damaged stored
// placement asks for that) keeps a picture of this size and shows the window
// colour beyond it.
constexpr int MaxPicture = 8192;
// The part of a skin bitmap the pieces are cut from lies well inside this.
constexpr int MaxSkinSource = 256;

// Where the piece lies in the skin scaled by k.
plat::Rect SourceRect(const SkinPiece& p, bool firstLook, int k) {
    const int left = firstLook ? p.Left1 : p.Left2;
    const int top = firstLook ? p.Top1 : p.Top2;
    return {left * k, top * k, (left + p.Width) * k, (top + p.Height) * k};
}

plat::Bitmap24 PieceBitmap(const plat::ImageControl& control) {
    return plat::Bitmap24(std::min(control.Width(), MaxPicture),
                          std::min(control.Height(), MaxPicture));
}
} // namespace

bool TForm1::TakeOverSkin(const std::string& skinDirectory) {
    const std::string bitmap = skinDirectory + "\\cantix.bmp";
    const bool packExists = plat::FileExists(bitmap);
    const std::string skin = packExists ? bitmap : "Default";
    if (State.CurrentSkin == skin) return false;
    State.CurrentSkin = skin;
    if (packExists)
        LoadSkin(bitmap);
    else
        UseDefaultSkin();
    DrawAllPieces(false);
    LayoutChrome();
    UpdateTitle();
    return packExists;
}

void TForm1::LoadSkin(const std::string& path) {
    // A file that is no readable bitmap (missing, unreadable, truncated,
    // foreign or too large) changes nothing: the window keeps the skin it
    // wears rather than going black.
    plat::LoadedPicture loaded = plat::LoadBitmapFile(path);
    if (loaded.Ok()) Skin = std::move(loaded.Picture);
    ScaleSkin();
}

void TForm1::UseDefaultSkin() {
    Skin = DefaultSkin;
    ScaleSkin();
}

void TForm1::ScaleSkin() {
    const int k = SkinScale();
    if (k == 1) {
        ScaledSkin = plat::Bitmap24();
        return;
    }
    // Each skin pixel becomes a k x k square: nearest neighbour, no blur. Only
    // the part the pieces are cut from is kept, so that a huge skin pack
    // costs no more than the built-in skin.
    const int w = std::min(Skin.Width(), MaxSkinSource), h = std::min(Skin.Height(), MaxSkinSource);
    ScaledSkin = plat::Bitmap24(w * k, h * k);
    for (int y = 0; y < h * k; ++y) {
        const std::uint8_t* from = Skin.Row(y / k);
        std::uint8_t* to = ScaledSkin.Row(y);
        for (int x = 0; x < w * k; ++x) {
            const std::uint8_t* px = from + static_cast<std::ptrdiff_t>(x / k) * 3;
            to[3 * x] = px[0];
            to[3 * x + 1] = px[1];
            to[3 * x + 2] = px[2];
        }
    }
}

void TForm1::SizePieces() {
    const int k = SkinScale();
    for (int i = 1; i <= 17; ++i) {
        const SkinPiece& p = SkinPieceTable[i];
        plat::ImageControl& piece = PieceControl(i);
        piece.SetPicture(plat::Bitmap24(p.Width * k, p.Height * k));
        piece.SizeToPicture();
    }
    DrawAllPieces(false);
    for (int i = TopLeft; i <= TopRight; ++i)
        DrawPiece(i, Focused);
}

void TForm1::ShowFocusLook(bool focused) {
    if (focused == Focused) return;
    for (int i = TopLeft; i <= TopRight; ++i)
        DrawPiece(i, focused);
    Focused = focused;
    UpdateTitle();
}

void TForm1::DrawPiece(int index, bool firstLook) {
    const SkinPiece& p = SkinPieceTable[index];
    if (p.Tiled != Tiling::None) return;
    // The piece's bitmap has the table's size; pixels the skin lacks are black.
    plat::CopyPicturePart(PieceControl(index).Picture(), 0, 0, PieceSource(),
                          SourceRect(p, firstLook, SkinScale()));
}

void TForm1::DrawAllPieces(bool firstLook) {
    for (int i = 1; i <= 17; ++i)
        DrawPiece(i, firstLook);
}

void TForm1::TileHorizontal(int index, bool firstLook) {
    plat::ImageControl& control = PieceControl(index);
    const SkinPiece& p = SkinPieceTable[index];
    plat::Bitmap24 tiles = PieceBitmap(control);
    const plat::Rect source = SourceRect(p, firstLook, SkinScale());
    for (int x = 0; x < tiles.Width(); x += source.Width())
        plat::CopyPicturePart(tiles, x, 0, PieceSource(), source);
    control.SetPicture(std::move(tiles));
}

void TForm1::TileVertical(int index) {
    plat::ImageControl& control = PieceControl(index);
    const SkinPiece& p = SkinPieceTable[index];
    plat::Bitmap24 tiles = PieceBitmap(control);
    const plat::Rect source = SourceRect(p, true, SkinScale());
    // Copies stop one (scaled) row short of the bottom: a last strip of
    // exactly one row stays blank.
    for (int y = 0; y < tiles.Height() - SkinScale(); y += source.Height())
        plat::CopyPicturePart(tiles, 0, y, PieceSource(), source);
    control.SetPicture(std::move(tiles));
}

void TForm1::LayoutChrome() {
    const int w = Width(), h = Height();
    auto& topLeft = PieceControl(TopLeft);
    auto& topRight = PieceControl(TopRight);
    auto& left = PieceControl(LeftSide);
    auto& right = PieceControl(RightSide);
    auto& bottomLeft = PieceControl(BottomLeft);
    auto& bottom = PieceControl(Bottom);
    auto& bottomRight = PieceControl(BottomRight);
    auto& timeTag = PieceControl(TimeTagButton);

    topLeft.SetBounds(0, 0, topLeft.Width(), topLeft.Height());
    for (int i : {TitleFillLeft, TitleCapLeft, TitleBack, TitleCapRight})
        PieceControl(i).Hide();
    auto& fill = PieceControl(TitleFillRight);
    fill.SetBounds(topLeft.Width(), 0, w - topLeft.Width() - topRight.Width(), fill.Height());
    TileHorizontal(TitleFillRight, Focused);
    topRight.SetBounds(fill.Left() + fill.Width(), 0, topRight.Width(), topRight.Height());
    const int side = h - topLeft.Height() - bottomLeft.Height();
    left.SetBounds(0, topLeft.Height(), left.Width(), side);
    TileVertical(LeftSide);
    right.SetBounds(w - right.Width(), left.Top(), right.Width(), side);
    TileVertical(RightSide);
    bottomLeft.SetBounds(0, left.Top() + left.Height(), bottomLeft.Width(), bottomLeft.Height());
    bottom.SetBounds(bottomLeft.Width(), bottomLeft.Top(),
                     w - bottomLeft.Width() - bottomRight.Width(), bottom.Height());
    TileHorizontal(Bottom, false);
    bottomRight.SetBounds(w - bottomRight.Width(), bottomLeft.Top(), bottomRight.Width(),
                          bottomRight.Height());
    // The buttons' offsets are the skin's, scaled with it.
    const int k = SkinScale();
    const int buttonsX = right.Left() + 2 * k;
    PieceControl(ArrowButton).SetLeft(buttonsX);
    PieceControl(ArrowButton).SetTop(right.Top());
    timeTag.SetBounds(buttonsX, right.Top() + (side - timeTag.Height()) / 2, timeTag.Width(),
                      timeTag.Height());
    auto& editLast = PieceControl(EditLastButton);
    editLast.SetBounds(buttonsX, timeTag.Top() - editLast.Height() - 6 * k, editLast.Width(),
                       editLast.Height());
    auto& editNext = PieceControl(EditNextButton);
    editNext.SetBounds(buttonsX, timeTag.Top() + timeTag.Height() + 6 * k, editNext.Width(),
                       editNext.Height());
    auto& corner = PieceControl(ResizeCorner);
    corner.SetBounds(buttonsX, bottomRight.Top() - corner.Height() + 6 * k, corner.Width(),
                     corner.Height());
    // The text area and its picture have the same size, up to the largest
    // picture kept.
    Image11.SetBounds(left.Width(), topLeft.Height(), w - left.Width() - right.Width(), side);
    Image11.Picture().Resize(std::min(Image11.Width(), MaxPicture),
                             std::min(Image11.Height(), MaxPicture));
    Invalidate();
}

void TForm1::LayoutTitle(int captionWidth) {
    if (captionWidth == 0) {
        // The title bar is one filler from corner to corner.
        LayoutChrome();
        return;
    }
    auto& topLeft = PieceControl(TopLeft);
    auto& capLeft = PieceControl(TitleCapLeft);
    auto& back = PieceControl(TitleBack);
    auto& capRight = PieceControl(TitleCapRight);
    auto& fillLeft = PieceControl(TitleFillLeft);
    auto& fillRight = PieceControl(TitleFillRight);
    const int free = Width() - topLeft.Width() - capLeft.Width() - capRight.Width() -
                     PieceControl(TopRight).Width() - captionWidth;
    const int leftFree = free / 2;
    const int rightFree = free - leftFree;
    fillLeft.SetBounds(topLeft.Width(), 0, leftFree, fillLeft.Height());
    TileHorizontal(TitleFillLeft, Focused);
    capLeft.SetBounds(fillLeft.Left() + fillLeft.Width(), 0, capLeft.Width(), capLeft.Height());
    back.SetBounds(capLeft.Left() + capLeft.Width(), 0, captionWidth, back.Height());
    TileHorizontal(TitleBack, Focused);
    capRight.SetBounds(back.Left() + back.Width(), 0, capRight.Width(), capRight.Height());
    fillRight.SetBounds(capRight.Left() + capRight.Width(), 0, rightFree, fillRight.Height());
    TileHorizontal(TitleFillRight, Focused);
    // Shown at the repaint that UpdateTitle, its caller, asks for.
    for (int i = TitleFillLeft; i <= TitleCapRight; ++i)
        PieceControl(i).Show();
}

void TForm1::UpdateTitle() {
    const int max = Width() - PieceControl(TopLeft).Width() - PieceControl(TopRight).Width() -
                    PieceControl(TitleCapLeft).Width() - PieceControl(TitleCapRight).Width() - 2;
    // A timing nudge shows its total for a while, in place of the name.
    const std::string caption = nudgeShown_                   ? NudgeCaption()
                                : State.LyricBaseName.empty() ? std::string(UnnamedCaption)
                                                              : State.LyricBaseName;
    plat::FontSpec font;
    font.Name = "Arial";
    font.Size = 8;
    font.FontColor = plat::Rgb(255, 255, 255);
    font.Dpi = ViewDpi;
    const int k = SkinScale();
    auto& text = plat::TextEngine::Shared();
    const int tw = text.TextExtent(font, caption).Width;
    // A window narrower than its fixed pieces leaves no room at all.
    const int width = std::clamp(tw < max ? tw : max, 0, MaxPicture);
    const int height = PieceControl(TopLeft).Height() - 6 * k;
    // White on black; black is the image's transparent colour, so only the
    // glyphs show over the title bar. A caption too wide is cut at the edge.
    plat::Bitmap24 picture(width, height);
    text.TextAt(picture, font, 0, 0, caption, nullptr);
    TitleImage->SetPicture(std::move(picture));
    // The nudge's caption shows even when the song title does not: it is
    // the only answer the wheel gives.
    if (Config().ShowTitle() || nudgeShown_) {
        TitleImage->Show();
        LayoutTitle(width);
    } else {
        TitleImage->Hide();
        LayoutTitle(0);
    }
    TitleImage->SetBounds(PieceControl(TitleBack).Left(), 3 * k, width, height);
    Invalidate();
}

void TForm1::OnCloseClick(plat::MouseButton, plat::ShiftState, int x, int y) {
    const int k = SkinScale();
    if (10 * k < x && x < 20 * k && 5 * k < y && y < 15 * k) OnClose();
}

void TForm1::OnClose() {
    link_.StopPlugin();
}

} // namespace cantix
