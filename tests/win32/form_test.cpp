// plat::Form over real windows: creation, bounds, styles, topmost, focus,
// timers fired by the message loop, painting, and the window helpers.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/control_form.h"
#include "platform/window.h"
#include "win32/error_boxes.h"
#include "win32/input.h"

namespace {

// Turns the form's own handle value back into an HWND, so that the tests can put the same question
// to the form and to the system and compare the two answers.
HWND H(const plat::Form& form) {
    return reinterpret_cast<HWND>(form.Handle());
}

using test::PumpFor;
using test::PumpUntil;

// A failed GetWindowRect leaves the zeroed RECT as it is, so a dead window reads as the rectangle
// 0, 0, 0, 0. Right and bottom are exclusive edges, one past the last pixel.
plat::Rect OsRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return plat::Rect{r.left, r.top, r.right, r.bottom};
}

// --- creation -------------------------------------------------------------------

TEST(Form, IsAHiddenBorderlessTopLevelWindow) {
    plat::Form form;
    const HWND hwnd = H(form);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0) << std::hex << style;
    // Comparing the masked bits with 0 demands that none of these styles is set. WS_CAPTION is
    // itself two bits, one of them WS_BORDER.
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_CHILD), 0) << std::hex << style;
    // GA_PARENT gives the desktop window for a top-level window and leaves an owner out of
    // account, which GetParent would not.
    EXPECT_EQ(GetAncestor(hwnd, GA_PARENT), GetDesktopWindow());
    // Messages go to the thread that made the window, so the pumping helpers work for a form only
    // when they run on this same thread.
    EXPECT_EQ(GetWindowThreadProcessId(hwnd, nullptr), GetCurrentThreadId());
}

TEST(Form, EachFormHasItsOwnWindowAndDestroysIt) {
    HWND first = nullptr;
    {
        plat::Form a;
        plat::Form b;
        // The handle is kept outside the block because the form is gone by the time IsWindow is
        // asked about it.
        first = H(a);
        EXPECT_NE(H(a), H(b));
        EXPECT_TRUE(IsWindow(H(b)));
    }
    EXPECT_FALSE(IsWindow(first));
    // The class is registered again for forms made after all others died.
    plat::Form again;
    EXPECT_TRUE(IsWindow(H(again)));
}

// --- bounds -----------------------------------------------------------------------

struct BoundsCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* Name;
    std::function<void(plat::Form&)> Change; // applied to a form at (10, 20) 300 x 200
    plat::Rect Expected;
};

class FormBounds : public ::testing::TestWithParam<BoundsCase> {};

// Each case starts from the same rectangle, applies one change, and expects the form, the system
// and the window helper to agree on the result.
TEST_P(FormBounds, MoveTheRealWindow) {
    const auto& c = GetParam();
    plat::Form form;
    form.SetBounds(10, 20, 300, 200);
    c.Change(form);
    EXPECT_EQ(form.Bounds(), c.Expected);
    EXPECT_EQ(OsRect(H(form)), c.Expected);
    EXPECT_EQ(plat::WindowRect(form.Handle()), c.Expected);
    RECT client{};
    GetClientRect(H(form), &client);
    // A client rectangle starts at 0, 0, so its right and bottom are its width and height. They
    // equal the size of the whole window only if no frame takes space from it.
    EXPECT_EQ(client.right, c.Expected.Width()) << "no border takes client space";
    EXPECT_EQ(client.bottom, c.Expected.Height());
}

// Moving an edge keeps the size: SetLeft(-40) on a form 300 wide puts the right edge at -40 + 300
// = 260. Changing a size keeps the corner: SetHeight(261) gives a bottom of 20 + 261 = 281. A
// negative width or height counts as 0, so 5, 6, -10, -1 ends as 5, 6, 5, 6.
INSTANTIATE_TEST_SUITE_P(
    Table, FormBounds,
    ::testing::Values(
        BoundsCase{"Unchanged", [](plat::Form&) {}, plat::Rect{10, 20, 310, 220}},
        BoundsCase{"SetBounds", [](plat::Form& f) { f.SetBounds(100, 50, 275, 116); },
                   plat::Rect{100, 50, 375, 166}},
        BoundsCase{"Left", [](plat::Form& f) { f.SetLeft(-40); }, plat::Rect{-40, 20, 260, 220}},
        BoundsCase{"Top", [](plat::Form& f) { f.SetTop(700); }, plat::Rect{10, 700, 310, 900}},
        BoundsCase{"Width", [](plat::Form& f) { f.SetWidth(325); }, plat::Rect{10, 20, 335, 220}},
        BoundsCase{"Height", [](plat::Form& f) { f.SetHeight(261); }, plat::Rect{10, 20, 310, 281}},
        BoundsCase{"OffScreen", [](plat::Form& f) { f.SetBounds(-500, -300, 40, 30); },
                   plat::Rect{-500, -300, -460, -270}},
        BoundsCase{"NegativeSizeIsEmpty", [](plat::Form& f) { f.SetBounds(5, 6, -10, -1); },
                   plat::Rect{5, 6, 5, 6}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Form, ShowAndHide) {
    plat::Form form;
    form.SetBounds(50, 50, 120, 80);
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(IsWindowVisible(H(form)));
    form.Hide();
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(IsWindowVisible(H(form)));
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Width and height come back as edges: 50 + 120 = 170 and 50 + 80 = 130.
    EXPECT_EQ(form.Bounds(), (plat::Rect{50, 50, 170, 130}));
}

TEST(Form, CloseRequestHidesButKeepsTheWindow) {
    plat::Form form;
    form.Show();
    // Sent within one thread, the message runs the window procedure before the call returns, so no
    // pumping is needed. Default handling of WM_CLOSE would destroy the window, which the next
    // check rules out.
    SendMessageA(H(form), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(H(form)));
    EXPECT_FALSE(form.Visible());
}

TEST(Form, CaptionIsTheWindowText) {
    plat::Form form;
    EXPECT_EQ(form.Caption(), "");
    form.SetCaption("Cantorama Settings");
    char text[64] = {};
    GetWindowTextA(H(form), text, sizeof text);
    EXPECT_STREQ(text, "Cantorama Settings");
    EXPECT_EQ(form.Caption(), "Cantorama Settings");
}

// --- styles and stacking ----------------------------------------------------------

struct ExStyleCase {
    // Set first, so that bits surviving from an earlier style would show up in the comparison.
    std::uint32_t Before;
    std::uint32_t Set;
};

class FormExStyle : public ::testing::TestWithParam<ExStyleCase> {};

TEST_P(FormExStyle, IsSetAsAWhole) {
    const auto& c = GetParam();
    plat::Form form;
    form.SetExStyle(c.Before);
    form.SetExStyle(c.Set);
    EXPECT_EQ(form.ExStyle(), c.Set) << std::hex << c.Before << " then " << c.Set;
    // The whole word is compared, not single bits. Code that merged the new style into the old one
    // would leave WS_EX_APPWINDOW and WS_EX_ACCEPTFILES behind in the second case and fail here.
    EXPECT_EQ(static_cast<std::uint32_t>(GetWindowLongA(H(form), GWL_EXSTYLE)), c.Set);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormExStyle,
    ::testing::Values(ExStyleCase{0, plat::WsExToolWindow},
                      ExStyleCase{WS_EX_APPWINDOW | WS_EX_ACCEPTFILES, plat::WsExToolWindow},
                      ExStyleCase{plat::WsExToolWindow, 0},
                      ExStyleCase{plat::WsExToolWindow, WS_EX_APPWINDOW},
                      ExStyleCase{WS_EX_LAYERED, WS_EX_ACCEPTFILES | plat::WsExToolWindow}));

TEST(Form, TopmostComesAndGoesWithoutMovingOrShowing) {
    plat::Form form;
    form.SetBounds(30, 40, 200, 100);
    form.SetExStyle(plat::WsExToolWindow);
    EXPECT_FALSE(form.Topmost());

    form.SetTopmost(true);
    EXPECT_TRUE(form.Topmost());
    EXPECT_NE(GetWindowLongA(H(form), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    // Topmost is a bit of the extended style, so it appears in ExStyle beside the bits given to
    // SetExStyle.
    EXPECT_EQ(form.ExStyle(), plat::WsExToolWindow | plat::WsExTopmost);
    EXPECT_EQ(form.Bounds(), (plat::Rect{30, 40, 230, 140}));
    EXPECT_FALSE(form.Visible());

    // Setting the extended style keeps the topmost state, which only
    // SetTopmost changes.
    form.SetExStyle(plat::WsExToolWindow);
    EXPECT_TRUE(form.Topmost());

    form.SetTopmost(false);
    EXPECT_FALSE(form.Topmost());
    EXPECT_EQ(form.ExStyle(), plat::WsExToolWindow);
    EXPECT_EQ(form.Bounds(), (plat::Rect{30, 40, 230, 140}));
}

TEST(Form, TopmostWindowStacksAboveOrdinaryOnes) {
    plat::Form low;
    plat::Form high;
    low.SetBounds(0, 0, 50, 50);
    high.SetBounds(0, 0, 50, 50);
    high.Show();
    // The low form is shown last, so that the order of showing gives the high one no advantage in
    // the walk below.
    low.Show();
    high.SetTopmost(true);
    // Walk the z-order from the top: the topmost form comes first.
    bool seenHigh = false;
    bool lowAfterHigh = false;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == H(high)) seenHigh = true;
        if (w == H(low)) {
            // Whether the high form has been met by now is the answer. If the low form comes
            // first, or is never found, the flag stays false and the test fails.
            lowAfterHigh = seenHigh;
            break;
        }
    }
    EXPECT_TRUE(lowAfterHigh);
}

// Another test program may run on the same desktop at the same time and take
// the foreground for a moment, so each step is retried until it holds.
TEST(Form, ForegroundAndFocus) {
    plat::Form form;
    form.SetBounds(860, 60, 100, 100);
    form.Show();
    // The condition does the work as well as the check: every turn asks for the foreground and the
    // focus again, then pumps about 10 ms, for up to 3 s by default.
    ASSERT_TRUE(PumpUntil([&] {
        form.BringToForeground();
        form.SetFocus();
        return GetForegroundWindow() == H(form) && form.HasFocus();
    }));

    plat::Form other;
    other.SetBounds(860, 200, 100, 100);
    other.Show();
    ASSERT_TRUE(PumpUntil([&] {
        other.BringToForeground();
        other.SetFocus();
        return other.HasFocus();
    }));
    // Both forms belong to this thread, and a thread's input queue has a single focus window, so
    // the focus gained by the second form must have left the first.
    EXPECT_FALSE(form.HasFocus());
}

// --- timers -------------------------------------------------------------------------

TEST(FormTimer, FiresWhileMessagesArePumped) {
    plat::Form form;
    int ticks = 0;
    form.StartTimer(100, 50, [&] { ++ticks; });
    EXPECT_TRUE(form.TimerRunning(100));
    EXPECT_EQ(form.TimerPeriod(100), 50u);
    // Nothing has pumped messages since StartTimer, so even an overdue tick could not have run
    // yet.
    EXPECT_EQ(ticks, 0) << "a timer fires only from the message loop";
    PumpFor(600);
    // Twelve periods fit in 600 ms; a busy machine may lose some, and a
    // timer never fires early.
    EXPECT_GE(ticks, 4);
    EXPECT_LE(ticks, 12);
}

TEST(FormTimer, TimersFireIndependentlyAndStop) {
    plat::Form form;
    int fast = 0;
    int slow = 0;
    form.StartTimer(1, 20, [&] { ++fast; });
    form.StartTimer(2, 200, [&] { ++slow; });
    PumpFor(500);
    EXPECT_GT(fast, slow) << fast << " vs " << slow;
    // At 200 ms per period the slow timer is due at 200 and 400 ms, and a third tick would need
    // 600. One may be missing, because timer messages do not pile up while the thread is busy.
    EXPECT_GE(slow, 1);
    EXPECT_LE(slow, 2);

    form.StopTimer(1);
    EXPECT_FALSE(form.TimerRunning(1));
    // A period of 0 means that no timer runs under that id. It cannot be mistaken for a real
    // period, since short ones are raised to 10.
    EXPECT_EQ(form.TimerPeriod(1), 0u);
    EXPECT_TRUE(form.TimerRunning(2));
    const int fastAtStop = fast;
    // Long enough for seven periods of 20 ms, so a timer that was still alive would be noticed.
    // The slow timer may go on ticking meanwhile.
    PumpFor(150);
    EXPECT_EQ(fast, fastAtStop);
}

TEST(FormTimer, StartingAnIdAgainReplacesProcedureAndPeriod) {
    plat::Form form;
    int first = 0;
    int second = 0;
    form.StartTimer(100, 20, [&] { ++first; });
    form.StartTimer(100, 30, [&] { ++second; });
    EXPECT_EQ(form.TimerPeriod(100), 30u);
    PumpFor(300);
    // The first procedure was replaced before any message was pumped, so it must not run even
    // once.
    EXPECT_EQ(first, 0);
    EXPECT_GE(second, 2);
}

TEST(FormTimer, PeriodsBelowTenMillisecondsAreTen) {
    plat::Form form;
    form.StartTimer(5, 0, [] {});
    form.StartTimer(6, 3, [] {});
    EXPECT_EQ(form.TimerPeriod(5), 10u);
    EXPECT_EQ(form.TimerPeriod(6), 10u);
    EXPECT_EQ(form.TimerPeriod(7), 0u);
    EXPECT_FALSE(form.TimerRunning(7));
}

TEST(FormTimer, ProcedureMayStopOrRestartItsOwnTimer) {
    plat::Form form;
    int once = 0;
    // The procedure stops or replaces its own timer while it is still running. The form must
    // therefore keep the running function alive until it returns, even though its timer entry is
    // removed or overwritten.
    form.StartTimer(1, 20, [&] {
        ++once;
        form.StopTimer(1);
    });
    int restarted = 0;
    form.StartTimer(2, 20, [&] {
        ++restarted;
        // The inner procedure refers to the test's own variable and not to the outer closure, so
        // it stays valid after the outer one has been replaced.
        form.StartTimer(2, 25, [&] { restarted += 100; });
    });
    PumpFor(300);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(form.TimerRunning(1));
    EXPECT_GT(restarted, 100) << "the replacement ran after the first procedure";
    // The first procedure adds 1 and its replacement adds 100 per tick, so three later ticks give
    // 301. A remainder of 1 shows that the first procedure ran exactly once.
    EXPECT_EQ(restarted % 100, 1);
    EXPECT_EQ(form.TimerPeriod(2), 25u);
}

TEST(FormTimer, AnExceptionEndsAtTheTimersGuardAndTheTimerGoesOn) {
    // Declared before the form, so it is destroyed after it and is in place for as long as the
    // timer can fire.
    test::ErrorBoxRecorder boxes;
    plat::Form form;
    int ticks = 0;
    form.StartTimer(100, 30, [&] {
        ++ticks;
        throw std::runtime_error("tick failed " + std::to_string(ticks));
    });
    // The condition is looked at only between rounds of dispatching, so once it sees the third
    // tick, that tick's exception has already been dealt with and its text can be read.
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    form.StopTimer(100);
    // Must stop the test when it fails, because the lines below index up to the third text.
    ASSERT_GE(boxes.Texts().size(), 3u);
    EXPECT_EQ(boxes.Texts()[0], "tick failed 1");
    EXPECT_EQ(boxes.Texts()[2], "tick failed 3");
}

TEST(FormTimer, DestroyingTheFormStopsItsTimers) {
    // Lives outside the form's block, so a tick that came after the form's death would still have
    // a valid counter to raise. No messages are pumped inside the block, so the expected count is
    // exactly 0.
    int ticks = 0;
    {
        plat::Form form;
        form.StartTimer(100, 10, [&] { ++ticks; });
    }
    PumpFor(100);
    EXPECT_EQ(ticks, 0);
}

// --- painting -------------------------------------------------------------------------

// Paints the left half red and the right half blue, and remembers the back
// buffers it was given.
class HalvesForm : public plat::Form {
public:
    std::vector<plat::Size> Painted;
    std::vector<std::uintptr_t> Buffers; // the back buffers' DIB sections
    // Runs after the paint has been recorded and before anything is drawn, so a paint that throws
    // here still counts in Painted.
    std::function<void()> Before;
    void PaintWindow(plat::Bitmap24& back) override {
        Painted.push_back(plat::Size{back.Width(), back.Height()});
        Buffers.push_back(back.NativeHandle());
        if (Before) Before();
        for (int y = 0; y < back.Height(); ++y) {
            std::uint8_t* row = back.Row(y);
            for (int x = 0; x < back.Width(); ++x) {
                // The division rounds down: at a width of 81 the red half is columns 0 to 39 and
                // the blue half columns 40 to 80.
                const bool left = x < back.Width() / 2;
                row[3 * x + 0] = left ? 0 : 255;   // blue
                row[3 * x + 1] = y == 0 ? 255 : 0; // green marks the top row
                row[3 * x + 2] = left ? 255 : 0;   // red
            }
        }
    }
};

// Reads the desktop itself, so it sees whatever is on top at that point, including another
// program's window.
COLORREF ScreenPixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

// The painted windows sit topmost near the lower right of the screen, away
// from where the plug-in places its viewer, so that another test program on
// the same desktop does not cover them.
TEST(FormPaint, BackBufferHasTheClientSizeAndReachesTheScreen) {
    HalvesForm form;
    form.SetBounds(900, 600, 81, 40);
    form.Show();
    form.SetTopmost(true);
    form.Invalidate();
    // Checked before any pumping, because Invalidate is expected to have painted by the time it
    // returns.
    ASSERT_FALSE(form.Painted.empty());
    EXPECT_EQ(form.Painted.back(), (plat::Size{81, 40}));
    PumpFor(50);
    // Rows run top-down and bytes are blue, green, red.
    EXPECT_EQ(ScreenPixel(910, 620), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(970, 620), RGB(0, 0, 255));
    // Screen row 600 is row 0 of the form, where red plus the green mark gives yellow. Row 639 is
    // the last one and has plain red, so a picture shown upside down fails both checks.
    EXPECT_EQ(ScreenPixel(910, 600), RGB(255, 255, 0));
    EXPECT_EQ(ScreenPixel(910, 639), RGB(255, 0, 0));
}

TEST(FormPaint, InvalidatePaintsAtOnceAndOnlyWhenVisible) {
    HalvesForm form;
    form.SetBounds(0, 0, 30, 30);
    form.Invalidate();
    // Gives a paint that was merely queued the chance to arrive before the list is checked for
    // being empty.
    PumpFor(30);
    EXPECT_TRUE(form.Painted.empty()) << "a hidden window is not painted";
    form.Show();
    PumpFor(30);
    const size_t shown = form.Painted.size();
    EXPECT_GE(shown, 1u);
    form.Invalidate();
    EXPECT_EQ(form.Painted.size(), shown + 1) << "Invalidate paints synchronously";
}

TEST(FormPaint, OneBackBufferServesEveryPaintUntilTheSizeChanges) {
    HalvesForm form;
    form.SetBounds(900, 650, 40, 20);
    form.Show();
    PumpFor(30);
    for (int i = 0; i < 3; ++i)
        form.Invalidate();
    ASSERT_GE(form.Buffers.size(), 3u);
    const std::uintptr_t first = form.Buffers.front();
    EXPECT_NE(first, 0u);
    for (std::uintptr_t b : form.Buffers)
        EXPECT_EQ(b, first) << "a paint at the same size made a new buffer";
    form.SetBounds(900, 650, 60, 25);
    PumpFor(30);
    form.Invalidate();
    form.Invalidate();
    EXPECT_EQ(form.Painted.back(), (plat::Size{60, 25}));
    const std::size_t n = form.Buffers.size();
    // Each of the two calls above painted once at the new size, so the last two entries belong to
    // it. Earlier entries may still name the old buffer and are left out.
    EXPECT_EQ(form.Buffers[n - 1], form.Buffers[n - 2]);
}

TEST(FormPaint, DefaultPictureIsTheWindowColour) {
    plat::Form form;
    form.SetBounds(1000, 700, 20, 20);
    form.SetWindowColor(plat::Rgb(64, 0, 64));
    form.Show();
    form.SetTopmost(true);
    form.Invalidate();
    // A loaded X server may show the picture a little later than the paint.
    PumpUntil([] { return ScreenPixel(1005, 705) == RGB(64, 0, 64); });
    // Checked again after the wait, so that a failure prints the colour that was found.
    EXPECT_EQ(ScreenPixel(1005, 705), RGB(64, 0, 64));
    form.SetWindowColor(plat::Rgb(0, 255, 0));
    EXPECT_EQ(form.WindowColor(), plat::Rgb(0, 255, 0));
    form.Invalidate();
    PumpUntil([] { return ScreenPixel(1019, 719) == RGB(0, 255, 0); });
    // The last pixel of the window: 1000 + 20 - 1 across and 700 + 20 - 1 down.
    EXPECT_EQ(ScreenPixel(1019, 719), RGB(0, 255, 0));
}

TEST(FormPaint, AFailingPaintIsReportedOnceAndDoesNotRepeat) {
    test::ErrorBoxRecorder boxes;
    HalvesForm form;
    form.Before = [] { throw std::runtime_error("paint failed"); };
    form.SetBounds(0, 0, 20, 20);
    form.Show();
    PumpFor(200);
    // Windows keeps producing WM_PAINT while part of a window is still marked invalid. A failed
    // paint must therefore clear that mark, or the 200 ms of pumping would fill this list and open
    // box after box.
    EXPECT_EQ(form.Painted.size(), 1u);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"paint failed"});
}

// A frame piece across the top and a picture below it that changes from
// frame to frame, shown on its own; compositions are counted.
class DirectForm : public plat::ControlForm {
public:
    // The members below are initialised before this body runs, so both controls exist here. The
    // piece covers rows 0 to 5 and the picture starts at row 6 with 24 rows, which together fill
    // the 50 x 30 window the tests use.
    DirectForm() {
        piece.SetPicture(plat::Bitmap24(50, 6));
        piece.Picture().Fill(plat::Rgb(200, 100, 0));
        piece.SizeToPicture();
        Attach(area);
        area.SetPicture(plat::Bitmap24(50, 24));
        area.SetBounds(0, 6, 50, 24);
        SetDirectControl(&area);
    }
    // Counts only compositions that the form asks for itself. A test that calls
    // ControlForm::PaintWindow by its qualified name goes past this override and leaves the count
    // alone.
    void PaintWindow(plat::Bitmap24& back) override {
        ++Composed;
        plat::ControlForm::PaintWindow(back);
    }
    // Changes the pixels of the existing picture in place and then presents that one control, the
    // way a new frame is shown.
    void Frame(plat::Color c) {
        area.Picture().Fill(c);
        PresentControl(area);
    }
    int Composed = 0;
    plat::ImageControl& piece = AddControl();
    // A member of this class, so it is destroyed before the ControlForm base that it was attached
    // to.
    plat::ImageControl area;
};

// The screen's pixels in the rectangle, as colours of the picture's kind.
std::vector<plat::Color> ScreenColours(const plat::Rect& r) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = r.Width();
    // A negative height makes the rows run top-down, so the pixels come out in the same order as
    // in Colours.
    info.bmiHeader.biHeight = -r.Height();
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows need no padding, so the loop below can run through the whole
    // section with a single index.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HGDIOBJ old = SelectObject(memory, section);
    BitBlt(memory, 0, 0, r.Width(), r.Height(), screen, r.Left, r.Top, SRCCOPY);
    // GDI may hold drawing calls back in a batch. Without the flush the memory could be read
    // before the copy has been made.
    GdiFlush();
    std::vector<plat::Color> out;
    for (int i = 0; i < r.Width() * r.Height(); ++i) {
        const std::uint32_t px = static_cast<const std::uint32_t*>(bits)[i];
        // Each pixel reads as 0x00RRGGBB: 0x00C86400 gives 200, 100, 0.
        out.push_back(plat::Rgb((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF));
    }
    // The section has to be deselected before it can be deleted, so the context's first bitmap
    // goes back in.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(section);
    return out;
}

// The picture's pixels as a row-major list.
std::vector<plat::Color> Colours(const plat::Bitmap24& b) {
    std::vector<plat::Color> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            out.push_back(b.Pixel(x, y));
    return out;
}

TEST(FormPaint, TheScreenShowsEveryPixelOfTheFramesAndOfTheComposedWindow) {
    DirectForm form;
    const plat::Rect at{900, 500, 950, 530};
    form.SetBounds(at.Left, at.Top, at.Width(), at.Height());
    form.Show();
    form.SetTopmost(true);
    form.Invalidate();
    PumpFor(30);
    for (int frame = 0; frame < 3; ++frame) {
        // Every pixel distinct, and every byte value in play.
        plat::Bitmap24& p = form.area.Picture();
        // Red moves on by 80 with each frame, so every pixel changes and a stale frame cannot
        // pass. Values wrap at 256: in frame 2 the pixel at 49, 23 has red 405 - 256 = 149, green
        // 302 - 256 = 46 and blue 1129 - 1024 = 105.
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
                p.SetPixel(x, y,
                           plat::Rgb((x * 5 + frame * 80) & 0xFF, (y * 11 + x) & 0xFF,
                                     (x * y + frame) & 0xFF));
        form.PresentControl(form.area);
        plat::Bitmap24 whole(at.Width(), at.Height());
        // Composes the expected window into a separate bitmap, past the counting override, and so
        // gives the reference for what the screen should show.
        form.ControlForm::PaintWindow(whole);
        EXPECT_TRUE(PumpUntil([&] { return ScreenColours(at) == Colours(whole); }))
            << "frame " << frame;
    }
    // Marks the whole window invalid and has WM_PAINT handled before returning. This is the
    // system's way of asking for a paint and does not go through Form::Invalidate.
    RedrawWindow(H(form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    plat::Bitmap24 whole(at.Width(), at.Height());
    form.ControlForm::PaintWindow(whole);
    EXPECT_TRUE(PumpUntil([&] { return ScreenColours(at) == Colours(whole); })) << "expose";
}

TEST(FormPaint, AFrameGoesToTheScreenAloneAndAnExposePaintsWithoutComposing) {
    DirectForm form;
    form.SetBounds(940, 560, 50, 30);
    form.Show();
    form.SetTopmost(true);
    form.Invalidate();
    PumpFor(30);
    // Taken after the window has settled, so the paints from showing it do not count against the
    // frames.
    const int composed = form.Composed;
    const plat::Form::PresentCounts before = form.PresentStats();
    const plat::Color colours[] = {plat::Rgb(255, 0, 0), plat::Rgb(0, 255, 0), plat::Rgb(0, 0, 255),
                                   plat::Rgb(10, 20, 30)};
    for (plat::Color c : colours) {
        form.Frame(c);
        const COLORREF want = RGB(plat::RedOf(c), plat::GreenOf(c), plat::BlueOf(c));
        // Row 580 is 20 rows into the window and lies in the picture. Row 562, checked below, is 2
        // rows in and lies in the piece, which a frame must leave untouched.
        EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(960, 580) == want; }));
        EXPECT_EQ(ScreenPixel(989, 589), want);
        EXPECT_EQ(ScreenPixel(960, 562), RGB(200, 100, 0));
    }
    EXPECT_EQ(form.Composed, composed) << "frames compose nothing";
    const plat::Form::PresentCounts after = form.PresentStats();
    EXPECT_EQ(after.Composes, before.Composes);
    EXPECT_EQ(after.DirectPresents, before.DirectPresents + 4);
    // Four frames of the picture alone are 4 x 1200 = 4800 pixels. Showing the whole window each
    // time would give 4 x 1500 = 6000.
    EXPECT_EQ(after.PixelsShown - before.PixelsShown, 4u * 50 * 24);

    // An expose paints the piece from the back buffer and the picture from
    // its own pixels, the newest frame, composing nothing.
    RedrawWindow(H(form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(30);
    EXPECT_EQ(form.Composed, composed);
    EXPECT_EQ(ScreenPixel(960, 580), RGB(10, 20, 30));
    EXPECT_EQ(ScreenPixel(960, 562), RGB(200, 100, 0));

    // A change around the picture composes the window once, at the next frame.
    plat::Bitmap24 look(50, 6);
    look.Fill(plat::Rgb(0, 200, 200));
    form.piece.SetPicture(std::move(look));
    form.Frame(plat::Rgb(0, 0, 0));
    EXPECT_EQ(form.Composed, composed + 1);
    EXPECT_TRUE(PumpUntil([] { return ScreenPixel(960, 562) == RGB(0, 200, 200); }));
    EXPECT_EQ(ScreenPixel(960, 580), RGB(0, 0, 0));
    form.Frame(plat::Rgb(255, 255, 255));
    // The second frame after the change goes out alone again, so the count stays one above its
    // starting value.
    EXPECT_EQ(form.Composed, composed + 1);
    EXPECT_TRUE(PumpUntil([] { return ScreenPixel(960, 580) == RGB(255, 255, 255); }));
}

// --- window helpers -----------------------------------------------------------------

// A foreign window whose procedure answers message 0x400 with wParam + lParam.
LRESULT CALLBACK AddingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WPARAM is unsigned, so it is converted before the sum to let a negative answer such as 0 +
    // -105 come out right.
    if (message == WM_USER) return static_cast<LRESULT>(wParam) + lParam;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(WindowHelpers, SendMessageReachesAnyWindowAndReturnsItsAnswer) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = AddingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CantixAddingWindow";
    RegisterClassA(&wc);
    // A popup without a frame is exactly as large as asked for, so its rectangle is 7, 8, 7 + 90,
    // 8 + 60.
    const HWND foreign = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 7, 8, 90, 60, nullptr,
                                         nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(foreign);
    const auto handle = reinterpret_cast<plat::WindowHandle>(foreign);
    EXPECT_EQ(plat::SendWindowMessage(handle, WM_USER, 40, 2), 42);
    EXPECT_EQ(plat::SendWindowMessage(handle, WM_USER, 0, -105), -105);
    EXPECT_EQ(plat::WindowRect(handle), (plat::Rect{7, 8, 97, 68}));
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    // The stale handle is used on purpose below.
    DestroyWindow(foreign);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);

    EXPECT_EQ(plat::SendWindowMessage(handle, WM_USER, 40, 2), 0) << "no such window any more";
    EXPECT_EQ(plat::WindowRect(handle), plat::Rect{});
    EXPECT_EQ(plat::WindowRect(0), plat::Rect{});
}

TEST(WindowHelpers, ScreenSizeIsTheDesktopWindow) {
    const plat::Size screen = plat::ScreenSize();
    const plat::Rect desktop = OsRect(GetDesktopWindow());
    EXPECT_GT(screen.Width, 0);
    EXPECT_EQ(screen.Width, desktop.Width());
    EXPECT_EQ(screen.Height, desktop.Height());
}

TEST(WindowHelpers, TerminatePostsQuitWithExitCodeZero) {
    MSG msg;
    // Throws away whatever earlier tests left in this thread's queue, an old quit message
    // included, so that the one found below comes from the call under test.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    plat::ApplicationTerminate();
    // Taking the message out also keeps it from reaching a later test's message loop. Its wParam
    // carries the exit code.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
}

} // namespace
