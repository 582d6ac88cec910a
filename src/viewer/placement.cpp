// Window placement: dragging with attraction and docking, the grip, fitting
// to the lyric, the mode sizes, full screen and windowed, stay on top, and
// the settings the viewer copies.
#include <algorithm>
#include <cstdlib>

#include "platform/window.h"
#include "viewer/form1.h"
#include "viewer/lyric_layout.h"

namespace cantix {

void TForm1::RereadHostRect() {
    State.WinampRect = plat::WindowRect(State.WinampWindow);
}

void TForm1::OnMouseDown(plat::MouseButton, plat::ShiftState shift, int x, int y) {
    RereadHostRect();
    // Only a plain left press starts a drag: no modifier key, no other
    // button, not the second press of a double click.
    if (shift == plat::LeftHeld) {
        Dragging = true;
        PressX = x;
        PressY = y;
    }
}

void TForm1::OnMouseMove(plat::ShiftState, int x, int y) {
    if (!Dragging) return;
    const int a = Px(Config().Attraction());
    const int w = Width(), h = Height();
    const int nl = Left() + x - PressX;
    const int nt = Top() + y - PressY;
    const auto& r = State.WinampRect;
    const int hl = r.Left, ht = r.Top, hr = r.Right, hb = r.Bottom;
    // Gaps between the unsnapped position and the host window's edges.
    const int below = nt - hb;
    const int above = ht - (nt + h);
    const int right = nl - hr;
    const int left = hl - (nl + w);

    Docked = false;
    int newL = nl, newT = nt;
    // Along a docked side the edges line up when they come close.
    if (DockEdges.Top || DockEdges.Bottom) {
        if (std::abs(hl - nl) < a) newL = hl;
        if (std::abs(hr - (nl + w)) < a) newL = hr - w;
    }
    if (DockEdges.Left || DockEdges.Right) {
        if (std::abs(ht - nt) < a) newT = ht;
        if (std::abs(hb - (nt + h)) < a) newT = hb - h;
    }
    // Docking needs the windows to overlap along the other axis (touching
    // counts); a later hit overrides an earlier one.
    const bool overlapX = right <= 0 && left <= 0;
    const bool overlapY = below <= 0 && above <= 0;
    if (std::abs(below) < a && overlapX) {
        newT = hb;
        Docked = true;
    }
    if (std::abs(above) < a && overlapX) {
        newT = ht - h;
        Docked = true;
    }
    if (std::abs(right) < a && overlapY) {
        newL = hr;
        Docked = true;
    }
    if (std::abs(left) < a && overlapY) {
        newL = hl - w;
        Docked = true;
    }
    // Still at the old position: the next step aligns along these edges.
    UpdateDockEdges();
    SetBounds(newL, newT, w, h);
}

void TForm1::OnMouseUp(const plat::ImageControl* sender, plat::MouseButton button, plat::ShiftState,
                       int, int) {
    Dragging = false;
    if (sender == &PieceControl(ResizeCorner) && button == plat::MouseButton::Left &&
        (State.DisplayMode == dmLyric || State.DisplayMode == dmTimeTagging))
        UpdateArrowButton();
}

void TForm1::OnCornerMove(plat::ShiftState, int x, int y) {
    if (!Dragging) return;
    const int dx = x - PressX, dy = y - PressY;
    const int stepX = StepX(), stepY = StepY();
    if (std::abs(dx) <= stepX && std::abs(dy) <= stepY) return;
    // Whole steps toward zero; the grip moves with the corner, so the
    // pointer's offset from the press point shrinks by what was resized.
    const int sx = dx / stepX, sy = dy / stepY;
    if ((DockEdges.Right && sx != 0) || (DockEdges.Bottom && sy != 0)) Docked = false;
    ResizeView(Width() + stepX * sx, Height() + stepY * sy);
}

void TForm1::OnArrowClick() {
    FitToLyric();
}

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

void TForm1::AnchorForResize(int w, int h) {
    int l = Left(), t = Top();
    const int width = Width(), height = Height();
    if (Docked) {
        // A docked edge stays where it is; with both or neither, the centre.
        if (DockEdges.Top == DockEdges.Bottom)
            t -= (h - height) / 2;
        else if (DockEdges.Bottom)
            t += height - h;
        if (DockEdges.Left == DockEdges.Right)
            l -= (w - width) / 2;
        else if (DockEdges.Right)
            l += width - w;
    } else {
        l -= (w - width) / 2;
        t -= (h - height) / 2;
        // Held on the monitor the window is on (the screen, where there is
        // one).
        const plat::Rect screen = plat::MonitorAt({Left() + width / 2, Top() + height / 2}).Bounds;
        if (t + h >= screen.Bottom) t = screen.Bottom - h;
        if (l + w >= screen.Right) l = screen.Right - w;
        t = std::max(t, screen.Top);
        l = std::max(l, screen.Left);
    }
    SetBounds(l, t, width, height);
}

void TForm1::ResizeView(int w, int h) {
    SetBounds(Left(), Top(), std::max(w, MinWidth), std::max(h, MinHeight));
    UpdateDockEdges();
    LayoutChrome();
    UpdateTitle();
    switch (State.DisplayMode) {
    case dmNone:
    case dmVisualization:
        VisWidth = Width();
        VisHeight = Height();
        CreateVisSurfaces();
        break;
    case dmLyric:
    case dmTimeTagging:
        // The width is refitted to every lyric; only the height is kept.
        VisHeight = Height();
        break;
    default:
        break;
    }
    RepaintView();
}

void TForm1::FitToLyric() {
    MeasureLyric();
    if (WidestLine == -1) return;
    const int sides = PieceControl(LeftSide).Width() + PieceControl(RightSide).Width();
    // The smallest width of the form MinWidth + k steps that holds the widest line.
    const int stepX = StepX(), stepY = StepY();
    const int need = WidestLine + sides;
    const int dw = need - MinWidth;
    const int w = dw % stepX == 0 ? need : MinWidth + stepX * (dw / stepX + 1);
    int h = Height();
    if (!TLyricLayout::ShowsOneLine(State.DisplayMode, Config().Mode())) {
        MinHeight = Px(TPlacement::MinHeight);
    } else {
        const int dh = TallestLine - MinHeight;
        if (dh % stepY != 0) {
            h = MinHeight + stepY * (dh / stepY + 1);
        } else {
            // A whole number of steps would give a window exactly as high as
            // the line, with a text area 29 pixels too low for it. One step
            // more lets the text area hold the line exactly; two steps at
            // least keep the frame whole, grip and arrow on their strips.
            h = std::max(TallestLine + stepY, 2 * stepY);
        }
        MinHeight = h;
    }
    // Anchored with the size the resize really gives, so that a lyric
    // narrower than the minimum leaves the window where it is.
    const int fitW = std::max(w, MinWidth), fitH = std::max(h, MinHeight);
    AnchorForResize(fitW, fitH);
    ResizeView(fitW, fitH);
    PieceControl(ArrowButton).Hide();
}

void TForm1::UpdateArrowButton() {
    PieceControl(ArrowButton)
        .SetVisible(Width() - PieceControl(LeftSide).Width() - PieceControl(RightSide).Width() <
                    WidestLine);
}

void TForm1::RestoreModeSize() {
    switch (State.DisplayMode) {
    case dmLyric:
    case dmTimeTagging:
        PieceControl(ResizeCorner).Show();
        if (Windowed()) {
            AnchorForResize(VisWidth, VisHeight);
            ResizeView(VisWidth, VisHeight);
            FitToLyric();
        }
        break;
    case dmVisualization:
        PieceControl(ResizeCorner).Show();
        if (Windowed()) {
            AnchorForResize(VisWidth, VisHeight);
            ResizeView(VisWidth, VisHeight);
        }
        break;
    default:
        PieceControl(ResizeCorner).Hide();
        AnchorForResize(Px(TPlacement::MinWidth), Px(TPlacement::MinHeight));
        ResizeView(Px(TPlacement::MinWidth), Px(TPlacement::MinHeight));
        break;
    }
}

void TForm1::FullScreen1Click() {
    if (FullScreen1.Checked()) return;
    FullScreen1.SetChecked(true);
    desktopLyric_.Stop();
    PosBeforeFullScreen = {Left(), Top()};
    const plat::Size screen = plat::ScreenSize();
    // The frame lies off screen so the text area covers it from (0, 0), one
    // pixel wider than the screen.
    const int k = SkinScale();
    SetBounds(-LeftSideWidth * k, -TopLeftHeight * k,
              screen.Width + 1 + (LeftSideWidth + RightSideWidth) * k,
              screen.Height + (TopLeftHeight + BottomLeftHeight) * k);
    LayoutChrome();
    CreateVisSurfaces();
    RepaintView();
}

void TForm1::Windowed1Click() {
    if (Windowed1.Checked()) return;
    const bool fromDesktop = Desktop1.Checked();
    Windowed1.SetChecked(true);
    if (fromDesktop) {
        // The viewer is windowed already; only the desktop lyric goes.
        desktopLyric_.Stop();
        return;
    }
    SetBounds(PosBeforeFullScreen.X, PosBeforeFullScreen.Y, Width(), Height());
    Docked = false;
    ResizeView(VisWidth, VisHeight);
    if (State.DisplayMode == dmLyric) FitToLyric();
}

void TForm1::Desktop1Click() {
    if (Desktop1.Checked()) return;
    // From full screen the viewer first becomes a window again.
    if (FullScreen1.Checked()) Windowed1Click();
    Desktop1.SetChecked(true);
    desktopLyric_.Start();
    desktopLyric_.Follow(followed_);
}

void TForm1::LockDesktop1Click() {
    if (!Desktop1.Checked()) return;
    const bool locked = !Config().DesktopLocked();
    desktopLyric_.SetLocked(locked);
    LockDesktop1.SetChecked(locked);
}

void TForm1::EnterStoredScreenMode() {
    if (FullScreenStored) {
        // Unchecked first so that the command does not return early.
        FullScreen1.SetChecked(false);
        FullScreen1Click();
    } else {
        LayoutChrome();
        CreateVisSurfaces();
    }
}

void TForm1::DropTopmost() {
    SetTopmost(false);
}

void TForm1::RestoreTopmost() {
    if (Config().StayOnTop()) SetTopmost(true);
}

void TForm1::ApplySettings() {
    if (State.DisplayMode == dmLyric || State.DisplayMode == dmTimeTagging)
        ApplyLyricColor();
    else if (State.DisplayMode == dmVisualization || State.DisplayMode == dmAbout)
        SetWindowColor(0);
    SetTopmost(Config().StayOnTop());
    if (State.DisplayMode == dmLyric && Windowed()) FitToLyric();
    link_.SetHostLatency();
    desktopLyric_.Restyle();
    ApplyVisSettings();
}

void TForm1::ApplyVisSettings() {
    Vis.ApplyVisSettings(VisSettingsOf(Config()));
}

void TForm1::ApplyLyricColor() {
    SetWindowColor(Config().Shape2Color());
}

namespace {

// plugin.ini keeps a position in 96-DPI units from the top-left corner of
// the monitor it lies on, so that a window comes back on the same monitor
// at the same place whatever its scale.
plat::Point PositionInUnits(plat::Point at) {
    const plat::Monitor m = plat::MonitorAt(at);
    return {m.Bounds.Left + plat::ScaleFromDpi(at.X - m.Bounds.Left, m.Dpi),
            m.Bounds.Top + plat::ScaleFromDpi(at.Y - m.Bounds.Top, m.Dpi)};
}

// The monitor a stored position lies on (its rectangle taken in its own
// 96-DPI units), else the one nearest, with the position on it in pixels.
std::pair<plat::Monitor, plat::Point> PositionInPixels(plat::Point units) {
    plat::Monitor on = plat::MonitorAt(units);
    for (const plat::Monitor& m : plat::Monitors()) {
        const plat::Rect& b = m.Bounds;
        if (units.X >= b.Left && units.Y >= b.Top &&
            units.X < b.Left + plat::ScaleFromDpi(b.Width(), m.Dpi) &&
            units.Y < b.Top + plat::ScaleFromDpi(b.Height(), m.Dpi)) {
            on = m;
            break;
        }
    }
    return {on,
            {on.Bounds.Left + plat::ScaleToDpi(units.X - on.Bounds.Left, on.Dpi),
             on.Bounds.Top + plat::ScaleToDpi(units.Y - on.Bounds.Top, on.Dpi)}};
}

} // namespace

TPlacement TForm1::Placement() const {
    // While full screen the windowed position is the one kept.
    const bool fullScreen = FullScreen1.Checked();
    const plat::Point px = fullScreen ? PosBeforeFullScreen : plat::Point{Left(), Top()};
    // A docked window is kept by its distance from the host window's corner.
    const plat::Rect& host = State.WinampRect;
    const plat::Point at =
        Docked ? plat::Point{host.Left - Units(host.Left - px.X), host.Top - Units(host.Top - px.Y)}
               : PositionInUnits(px);
    return {Docked,           at.X,      at.Y, Units(Width()), Units(Height()), Units(VisWidth),
            Units(VisHeight), fullScreen};
}

void TForm1::ApplyPlacement(const TPlacement& p) {
    Docked = p.Docked;
    auto [monitor, at] = PositionInPixels({p.Left, p.Top});
    if (Docked) {
        const plat::Rect& host = State.WinampRect;
        monitor = plat::MonitorAt({host.Left, host.Top});
        at = {host.Left - plat::ScaleToDpi(host.Left - p.Left, monitor.Dpi),
              host.Top - plat::ScaleToDpi(host.Top - p.Top, monitor.Dpi)};
    }
    // On a monitor of another DPI the window goes there first and is laid
    // out for it; the sizes are then taken at that DPI.
    if (monitor.Dpi != ViewDpi) SetBounds(at.X, at.Y, Width(), Height());
    // The size first, then the position.
    SetBounds(Left(), Top(), Px(p.Width), Px(p.Height));
    VisWidth = Px(p.VisWidth);
    VisHeight = Px(p.VisHeight);
    FullScreenStored = p.FullScreen;
    SetBounds(at.X, at.Y, Px(p.Width), Px(p.Height));
}

void TForm1::DpiChanged(int dpi, const plat::Rect& suggested) {
    if (dpi <= 0 || dpi == ViewDpi) {
        // Already laid out for it: only the place is taken.
        SetBounds(suggested.Left, suggested.Top, Width(), Height());
        return;
    }
    const int old = ViewDpi;
    auto rescale = [old, dpi](int pixels) {
        return plat::ScaleToDpi(plat::ScaleFromDpi(pixels, old), dpi);
    };
    ViewDpi = dpi;
    MinWidth = rescale(MinWidth);
    MinHeight = rescale(MinHeight);
    VisWidth = rescale(VisWidth);
    VisHeight = rescale(VisHeight);
    SizeBeforeAbout = {rescale(SizeBeforeAbout.Width), rescale(SizeBeforeAbout.Height)};
    // The lyric stands where it stood: its scroll offset is a length, too.
    State.ScrollOffset = rescale(State.ScrollOffset);
    ScaleSkin();
    SizePieces();
    if (FullScreen1.Checked()) {
        // The frame lies off the screen again at the new skin scale.
        FullScreen1.SetChecked(false);
        FullScreen1Click();
        UpdateTitle();
        return;
    }
    // At the suggested place; the size is the window's 96-DPI size at the new
    // DPI (the suggestion scales the pixels, within one of it), so that
    // moves to and fro never let the size drift by its roundings.
    const int w = rescale(Width()), h = rescale(Height());
    SetBounds(suggested.Left, suggested.Top, Width(), Height());
    ResizeView(w, h);
    // The lyric is measured again in the fonts of the new DPI.
    if (State.DisplayMode == dmLyric || State.DisplayMode == dmTimeTagging) {
        MeasureLyric();
        UpdateArrowButton();
    }
}

void TForm1::FollowHost(const plat::Rect& host) {
    const plat::Rect& last = State.WinampRect;
    if ((host.Left == last.Left && host.Top == last.Top) || !Docked || !Windowed()) return;
    SetBounds(Left() + host.Left - last.Left, Top() + host.Top - last.Top, Width(), Height());
    State.WinampRect = host;
}

} // namespace cantix
