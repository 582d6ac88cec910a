// The about screen: entering it from the menu, painting it and leaving it.
#include "cantix_version.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "viewer/form1.h"

namespace cantix {

namespace {
// The window size that shows the about picture one to one.
constexpr int AboutWidth = 275;
constexpr int AboutHeight = 136;

constexpr plat::Color Lime = 0x00FF00; // 0x00BBGGRR
constexpr plat::Color Red = 0x0000FF;
} // namespace

void TForm1::About_Click() {
    About1.Enabled = false;
    const bool windowed = Windowed();
    if (windowed) SizeBeforeAbout = {Width(), Height()};
    ModeBeforeAbout = State.DisplayMode;
    SetDisplayMode(dmAbout);
    if (windowed) {
        AnchorForResize(Px(AboutWidth), Px(AboutHeight));
        ResizeView(Px(AboutWidth), Px(AboutHeight));
    } else {
        RepaintView();
    }
}

void TForm1::PaintAbout() {
    // The text area of a 275 x 136 window: 239 x 107 with the skin's sizes
    // at 96 DPI, where the picture is drawn; it is stretched over the text
    // area at any other.
    const int w = AboutWidth - LeftSideWidth - RightSideWidth;
    const int h = AboutHeight - BottomLeftHeight - TopLeftHeight;
    plat::Bitmap24 about(w, h);
    plat::Bitmap24& picture = Image11.Picture();
    const plat::Rect area{0, 0, picture.Width(), picture.Height()};

    plat::Canvas canvas(about);
    canvas.SetBrushColor(0);
    canvas.FillRect(area);
    plat::FontSpec font{"Times New Roman", 11, Lime, 0};
    canvas.SetFont(font);
    canvas.TextAt(100, 14, ProductName);
    canvas.TextAt(100, 34, "Lyrics in time");
    canvas.TextAt(100, 54, "with your music");
    font.FontColor = Red;
    canvas.SetFont(font);
    canvas.TextAt(25, 82, "Click here to go back");
    canvas.Draw(10, 8, Image12.Picture());

    // One to one in a 275 x 136 window; scaled over the whole screen in full
    // screen.
    plat::Canvas(picture).StretchDraw(area, about);
    Invalidate();
}

void TForm1::LeaveAboutScreen() {
    const bool windowed = Windowed();
    if (windowed) AnchorForResize(SizeBeforeAbout.Width, SizeBeforeAbout.Height);
    SetDisplayMode(ModeBeforeAbout);
    if (windowed) {
        ResizeView(SizeBeforeAbout.Width, SizeBeforeAbout.Height);
        if (State.DisplayMode == dmLyric || State.DisplayMode == dmTimeTagging) UpdateArrowButton();
    }
    About1.Enabled = true;
    RepaintView();
}

} // namespace cantix
