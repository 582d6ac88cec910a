// The floating window on a real desktop: its extended styles, the picture
// the system was given (its alpha read back from the screen over a window of
// a known colour), a drag by real input while unlocked and a click that
// passes through to the window below while locked.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/control_form.h"
#include "platform/layered_window.h"
#include "platform/text.h"
#include "viewer/outlined_text.h"
#include "win32/input.h"

namespace {

using test::PumpFor;
using test::PumpUntil;

constexpr plat::Color Below = plat::Rgb(0, 0, 255); // the window under it
constexpr plat::Color Ink = plat::Rgb(255, 255, 0); // the text

// A plain window of one colour under the floating one, counting presses.
struct Backdrop : plat::ControlForm {
    int Presses = 0;
    Backdrop() {
        SetWindowColor(Below);
        SurfaceMouse.Down = [this](const plat::MouseEvent&) { ++Presses; };
    }
};

struct Floating : ::testing::Test {
    Backdrop below;
    plat::LayeredWindow window;
    cantix::TOutlineStyle style = cantix::TOutlineStyle::ForFontPixels(48);
    plat::Picture32 picture{360, 100};
    std::vector<plat::Point> moves;

    Floating() {
        below.SetBounds(150, 150, 500, 300);
        below.Show();
        below.BringToForeground();
        // Outlined text, as the desktop lyric draws it.
        plat::FontSpec font;
        font.Name = "Arial";
        font.Size = 36;
        font.Style = plat::fsBold;
        const plat::CoverageMask mask = plat::TextEngine::Shared().TextMask(font, "HIH");
        cantix::TOutlinedText layers(picture.Width(), picture.Height());
        layers.Stamp(mask, 30, 15);
        layers.BuildHalo(style, plat::Rect{0, 0, picture.Width(), picture.Height()});
        layers.ColourInto(picture, 0, picture.Height(), 0, picture.Width(), picture.Width(), Ink,
                          Ink);
        window.OnMoved = [this](plat::Point p) { moves.push_back(p); };
        window.MoveTo({200, 200});
        window.Present(picture);
        window.Show();
        PumpFor(200);
    }
    ~Floating() override {
        if (GetAsyncKeyState(VK_LBUTTON) < 0) test::SendMouse(MOUSEEVENTF_LEFTUP);
    }
    HWND Hwnd() const { return reinterpret_cast<HWND>(window.Handle()); }
    // A point of the picture by its alpha: opaque text, or fully transparent.
    plat::Point Where(bool opaque) const {
        for (int y = 10; y < picture.Height() - 10; ++y)
            for (int x = 10; x < picture.Width() - 10; ++x) {
                const int a = plat::AlphaOf(picture.At(x, y));
                if (opaque ? a == 255 && picture.At(x, y) == 0xFFFFFF00u : a == 0) return {x, y};
            }
        ADD_FAILURE() << "no such pixel";
        return {};
    }
    POINT Screen(plat::Point p) const {
        const plat::Rect b = window.Bounds();
        return POINT{b.Left + p.X, b.Top + p.Y};
    }
};

// The screen's colour at a point.
plat::Color ScreenPixel(POINT p) {
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ was = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, 1, 1, screen, p.x, p.y, SRCCOPY);
    GdiFlush();
    const std::uint32_t v = *static_cast<std::uint32_t*>(bits);
    SelectObject(mem, was);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return plat::Rgb(static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                     static_cast<int>(v & 0xFF));
}

TEST_F(Floating, IsLayeredTopmostNeverActivatedAndTransparentToClicksWhenLocked) {
    const LONG_PTR ex = GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_LAYERED);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
    EXPECT_FALSE(ex & WS_EX_TRANSPARENT);
    EXPECT_EQ(GetWindowLongPtrA(Hwnd(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    window.SetLocked(true);
    EXPECT_TRUE(GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_EQ(window.ExStyle() & plat::WsExTransparent, plat::WsExTransparent);
    window.SetLocked(false);
    EXPECT_FALSE(GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    // Sized to the picture it was given.
    const plat::Rect b = window.Bounds();
    EXPECT_EQ(b.Width(), picture.Width());
    EXPECT_EQ(b.Height(), picture.Height());
    EXPECT_NE(GetForegroundWindow(), Hwnd());
}

TEST_F(Floating, TheScreenShowsTheTextOpaqueItsOutlineDarkAndTheWindowBelowElsewhere) {
    // Far from the text: the window below shows unchanged.
    EXPECT_EQ(ScreenPixel(Screen(Where(false))), Below);
    // In the text: its colour, nothing of the window below.
    EXPECT_EQ(ScreenPixel(Screen(Where(true))), Ink);
    // Just left of the first stem: the outline, dark over the blue.
    const plat::Point stem = Where(true);
    plat::Point edge = stem;
    while (edge.X > 0 && plat::AlphaOf(picture.At(edge.X - 1, edge.Y)) == 255 &&
           picture.At(edge.X - 1, edge.Y) == 0xFFFFFF00u)
        --edge.X;
    const plat::Color outline = ScreenPixel(Screen({edge.X - style.Outline / 2 - 1, edge.Y}));
    EXPECT_LT(plat::BlueOf(outline), 64) << std::hex << outline;
    EXPECT_LT(plat::RedOf(outline) + plat::GreenOf(outline), 64) << std::hex << outline;
}

TEST_F(Floating, UnlockedARealDragMovesItAndTellsWhereItWent) {
    const plat::Rect before = window.Bounds();
    const POINT grip = Screen(Where(true));
    test::Drag(grip, POINT{grip.x + 40, grip.y + 30}, 4);
    ASSERT_TRUE(PumpUntil([&] { return !moves.empty(); }));
    const plat::Rect after = window.Bounds();
    EXPECT_EQ(after.Left, before.Left + 40);
    EXPECT_EQ(after.Top, before.Top + 30);
    EXPECT_EQ(moves.back(), (plat::Point{after.Left, after.Top}));
    EXPECT_EQ(below.Presses, 0) << "the floating window took the press";
}

TEST_F(Floating, LockedAClickPassesThroughToTheWindowBelow) {
    window.SetLocked(true);
    const plat::Rect before = window.Bounds();
    const POINT text = Screen(Where(true));
    test::LeftDown(text.x, text.y);
    test::LeftUp(text.x, text.y);
    EXPECT_TRUE(PumpUntil([&] { return below.Presses == 1; }));
    test::Drag(text, POINT{text.x + 40, text.y + 30}, 4);
    PumpFor(100);
    EXPECT_EQ(window.Bounds(), before) << "a locked window is not dragged";
    EXPECT_TRUE(moves.empty());
}

TEST_F(Floating, HoveringShowsTheFrameAndLeavingEndsIt) {
    const POINT text = Screen(Where(true));
    test::MoveTo(text.x, text.y);
    ASSERT_TRUE(PumpUntil([&] { return window.Hovered(); }));
    EXPECT_GT(plat::AlphaOf(window.Shown().At(picture.Width() - 3, 3)), 0);
    test::MoveTo(text.x, window.Bounds().Bottom + 80);
    EXPECT_TRUE(PumpUntil([&] { return !window.Hovered(); })) << "WM_MOUSELEAVE came";
    EXPECT_EQ(window.Shown(), picture);
}

} // namespace
