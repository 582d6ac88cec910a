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

void TForm1::ApplySettings() {
    if (State.DisplayMode == dmLyric || State.DisplayMode == dmTimeTagging)
        SetWindowColor(Config().Shape2Color());
    else if (State.DisplayMode == dmVisualization || State.DisplayMode == dmAbout)
        SetWindowColor(0);
    SetTopmost(Config().StayOnTop());
    if (State.Module) {
        State.Module->LatencyMs = LatencyForPerformance(Config().VisPerform());
        State.Module->DelayMs = State.Module->LatencyMs;
    }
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
