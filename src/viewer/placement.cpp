// Window placement: docking edges, full screen, applying copied settings.
#include "platform/window.h"
#include "settings/config_form.h"
#include "viewer/form1.h"

namespace cantix {

void TForm1::UpdateDockEdges() {
    DockEdges = {};
    if (!Docked) return;
    const int w = Width(), h = Height(), l = Left(), t = Top();
    const auto& r = State.WinampRect;
    const int hl = r.Left, ht = r.Top, hr = r.Right, hb = r.Bottom;
    DockEdges.Left = (l == hr || l == hl) && hb >= t && t + h >= ht;
    DockEdges.Top = (t == hb || t == ht) && hr >= l && l + w >= hl;
    DockEdges.Bottom = (t + h == ht || t + h == hb) && hr >= l && l + w >= hl;
    DockEdges.Right = (l + w == hl || l + w == hr) && hb >= t && t + h >= ht;
}

void TForm1::FullScreen1Click() {
    if (FullScreen1.Checked) return;
    FullScreen1.Checked = true;
    Windowed1.Checked = false;
    PosBeforeFullScreen = {Left(), Top()};
    const plat::Size screen = plat::ScreenSize();
    // The frame lies off screen so the text area covers it from (0, 0).
    SetBounds(-LeftSideWidth, -TopLeftHeight, screen.Width + 1 + LeftSideWidth + RightSideWidth,
              screen.Height + TopLeftHeight + BottomLeftHeight);
    LayoutChrome();
    CreateVisSurfaces();
    RepaintView();
}

void TForm1::EnterStoredScreenMode() {
    if (FullScreenStored) {
        // Unchecked first so that the command does not return early.
        FullScreen1.Checked = false;
        FullScreen1Click();
    } else {
        LayoutChrome();
        CreateVisSurfaces();
    }
}

void TForm1::ApplySettings() {
    if (State.DisplayMode == dmLyric || State.DisplayMode == dmTimeTagging)
        ApplyLyricColor();
    else if (State.DisplayMode == dmVisualization || State.DisplayMode == dmAbout)
        SetWindowColor(0);
    SetTopmost(Config().StayOnTop());
    if (setHostLatency_) setHostLatency_();
    ApplyVisSettings();
}

void TForm1::ApplyVisSettings() {
    Vis.ApplyVisSettings(VisSettingsOf(Config()));
}

void TForm1::ApplyLyricColor() {
    SetWindowColor(Config().Shape2Color());
}

TPlacement TForm1::Placement() const {
    // While full screen the windowed position is the one kept.
    const bool fullScreen = FullScreen1.Checked;
    return {Docked,
            fullScreen ? PosBeforeFullScreen.X : Left(),
            fullScreen ? PosBeforeFullScreen.Y : Top(),
            Width(),
            Height(),
            VisWidth,
            VisHeight,
            fullScreen};
}

void TForm1::ApplyPlacement(const TPlacement& p) {
    Docked = p.Docked;
    // The size first, then the position.
    SetBounds(Left(), Top(), p.Width, p.Height);
    VisWidth = p.VisWidth;
    VisHeight = p.VisHeight;
    FullScreenStored = p.FullScreen;
    SetBounds(p.Left, p.Top, p.Width, p.Height);
}

void TForm1::FollowHost(const plat::Rect& host) {
    const plat::Rect& last = State.WinampRect;
    if ((host.Left == last.Left && host.Top == last.Top) || !Docked || !Windowed1.Checked) return;
    SetBounds(Left() + host.Left - last.Left, Top() + host.Top - last.Top, Width(), Height());
    State.WinampRect = host;
}

void TForm1::UpdateArrowButton() {
    PieceControl(ArrowButton)
        .SetVisible(Width() - PieceControl(LeftSide).Width() - PieceControl(RightSide).Width() <
                    State.WidestLine);
}

// Fitting the window to the mode's size comes with resizing; until then the
// window keeps the size it has.
void TForm1::RestoreModeSize() {}

void TForm1::OnMouseDown(bool leftButtonOnly, int x, int y) {
    State.WinampRect = plat::WindowRect(State.WinampWindow);
    if (leftButtonOnly) {
        Dragging = true;
        PressX = x;
        PressY = y;
    }
}

} // namespace cantix
