// Skin chrome: the pieces around the text area, the caption and the layout.
#include <algorithm>

#include "platform/files.h"
#include "viewer/form1.h"
#include "viewer/skin_layout.h"

namespace cantix {

namespace {
// Pixels; beyond any screen, and a picture of this size still fits in memory.
constexpr int MaxTextArea = 8192;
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

void TForm1::ShowFocusLook(bool focused) {
    if (focused == Focused) return;
    for (int i = TopLeft; i <= TopRight; ++i)
        DrawPiece(i, focused);
    Focused = focused;
    UpdateTitle();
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
    topRight.SetBounds(fill.Left() + fill.Width(), 0, topRight.Width(), topRight.Height());
    const int side = h - topLeft.Height() - bottomLeft.Height();
    left.SetBounds(0, topLeft.Height(), left.Width(), side);
    right.SetBounds(w - right.Width(), left.Top(), right.Width(), side);
    bottomLeft.SetBounds(0, left.Top() + left.Height(), bottomLeft.Width(), bottomLeft.Height());
    bottom.SetBounds(bottomLeft.Width(), bottomLeft.Top(),
                     w - bottomLeft.Width() - bottomRight.Width(), bottom.Height());
    bottomRight.SetBounds(w - bottomRight.Width(), bottomLeft.Top(), bottomRight.Width(),
                          bottomRight.Height());
    const int buttonsX = right.Left() + 2;
    PieceControl(ArrowButton).SetLeft(buttonsX);
    PieceControl(ArrowButton).SetTop(right.Top());
    timeTag.SetBounds(buttonsX, right.Top() + (side - timeTag.Height()) / 2, timeTag.Width(),
                      timeTag.Height());
    auto& editLast = PieceControl(EditLastButton);
    editLast.SetBounds(buttonsX, timeTag.Top() - editLast.Height() - 6, editLast.Width(),
                       editLast.Height());
    auto& editNext = PieceControl(EditNextButton);
    editNext.SetBounds(buttonsX, timeTag.Top() + timeTag.Height() + 6, editNext.Width(),
                       editNext.Height());
    auto& corner = PieceControl(ResizeCorner);
    corner.SetBounds(buttonsX, bottomRight.Top() - corner.Height() + 6, corner.Width(),
                     corner.Height());
    // The text area and its picture have the same size, up to the largest
    // picture kept: only a damaged stored placement asks for more.
    Image11.SetBounds(left.Width(), topLeft.Height(), w - left.Width() - right.Width(), side);
    Image11.Picture().Resize(std::min(Image11.Width(), MaxTextArea),
                             std::min(Image11.Height(), MaxTextArea));
}

// Drawing the pieces from the skin bitmap and rendering the caption come with
// the skin itself; until then the pieces keep their blank pictures.
void TForm1::DrawPiece(int, bool) {}
void TForm1::DrawAllPieces(bool firstLook) {
    for (int i = 1; i <= 17; ++i)
        DrawPiece(i, firstLook);
}
void TForm1::UpdateTitle() {}
void TForm1::LoadSkin(const std::string&) {}
void TForm1::UseDefaultSkin() {}

} // namespace cantix
