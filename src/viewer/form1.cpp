/*
 * Builds the viewer window and routes its mouse input. The constructor attaches the text area and
 * the hidden logo, then FormCreate makes the skin pieces and the caption image, and ConnectMouse
 * gives them their handlers. Those handlers only unpack the event and pass it to the form's own
 * methods. Commands that concern the plug-in go out through the link, which the timer, message and
 * posted-call callbacks also use.
 */
#include "viewer/form1.h"

#include "platform/picture.h"
#include "viewer/skin_layout.h"

namespace cantix {

TForm1::TForm1(PluginState& state, const TSettings& settings, TViewerLink& link)
    : State(state), settings_(settings), link_(link),
      desktopLyric_(state, settings,
                    [this](TSettingId id, int value) { link_.StoreSetting(id, value); }) {
    SetCaption("Lyrics");
    Attach(Image11);
    SetDirectControl(&Image11);
    Attach(Image12);
    Image12.Hide();
    Image12.SetPicture(plat::LoadBuiltinBitmap(plat::BuiltinPicture::AboutLogo));
    Image12.SizeToPicture();
    ConnectMenu();
    FormCreate();
    // Comes after FormCreate, which makes the pieces that serve as tagging buttons.
    ConnectEditingInput();
    // Accepted from any sender; the plug-in never sends it itself.
    SetMessageHandler(EditorMessage, [this](plat::WParam, plat::LParam) { link_.EditorMessage(); });
    // Frames posted by render calls of other threads.
    SetPostedProc([this] { link_.RenderPosted(); });
}

void TForm1::StartPollTimer() {
    StartTimer(100, 100, [this] { link_.PollTimerTick(); });
}

void TForm1::FormCreate() {
    Dragging = false;
    Docked = false;
    Focused = false;
    // Laid out for the monitor the window is made on.
    ViewDpi = Dpi();
    // ViewDpi must be set by now: Px and SkinScale both read it.
    VisWidth = Px(TPlacement::FirstVisWidth);
    VisHeight = Px(TPlacement::FirstVisHeight);
    SetBounds(Left(), Top(), Px(TPlacement::MinWidth), Px(TPlacement::MinHeight));
    // The minimum is read back from the window just sized, so it is in pixels at this DPI.
    MinWidth = Width();
    MinHeight = Height();
    Image11.SetPicture(plat::Bitmap24());
    DefaultSkin = plat::LoadBuiltinBitmap(plat::BuiltinPicture::Skin);
    Skin = DefaultSkin;
    ScaleSkin();
    // Slot 0 stays null, since the Piece values start at 1.
    for (int i = 1; i <= 17; ++i) {
        plat::ImageControl& piece = AddControl();
        const SkinPiece& p = SkinPieceTable[i];
        // Whole-number scaling: at 120 DPI a 25-pixel-wide piece stays 25, at 144 DPI it becomes
        // 50.
        piece.SetPicture(plat::Bitmap24(p.Width * SkinScale(), p.Height * SkinScale()));
        piece.SizeToPicture();
        piece.Show();
        Pieces[static_cast<size_t>(i)] = &piece;
    }
    TitleImage = &AddControl();
    TitleImage->SetTransparent(true);
    TitleImage->SetTransparentColor(0);
    ConnectMouse();
}

void TForm1::ConnectMouse() {
    // The window's surface, the title pieces and the caption drag the window.
    auto dragElement = [this](plat::MouseHandlers& m, const plat::ImageControl* sender) {
        m.Down = [this](const plat::MouseEvent& e) {
            OnMouseDown(e.Button, e.Shift, e.At.X, e.At.Y);
        };
        m.Move = [this](const plat::MouseEvent& e) { OnMouseMove(e.Shift, e.At.X, e.At.Y); };
        // The release handler also gets the element, which the press and move handlers do not.
        m.Up = [this, sender](const plat::MouseEvent& e) {
            OnMouseUp(sender, e.Button, e.Shift, e.At.X, e.At.Y);
        };
    };
    dragElement(SurfaceMouse, nullptr);
    for (int i = TopLeft; i <= TitleFillRight; ++i)
        dragElement(PieceControl(i).Mouse, &PieceControl(i));
    dragElement(TitleImage->Mouse, TitleImage);

    PieceControl(TopRight).Mouse.Down = [this](const plat::MouseEvent& e) {
        OnCloseClick(e.Button, e.Shift, e.At.X, e.At.Y);
    };
    PieceControl(ArrowButton).Mouse.Click = [this](const plat::MouseEvent&) { OnArrowClick(); };

    // The grip resizes: the press and release of a drag, its own moves.
    plat::ImageControl& corner = PieceControl(ResizeCorner);
    dragElement(corner.Mouse, &corner);
    // Must follow dragElement, whose Move handler it replaces; in the other order the grip would
    // move the window instead of resizing it.
    corner.Mouse.Move = [this](const plat::MouseEvent& e) {
        OnCornerMove(e.Shift, e.At.X, e.At.Y);
    };

    Image11.Mouse.Down = [this](const plat::MouseEvent& e) {
        OnLyricMouseDown(e.Button, e.Shift, e.At.X, e.At.Y);
    };
    Image11.MouseWheel = [this](int delta, const plat::MouseEvent&) { OnLyricWheel(delta); };
}

} // namespace cantix
