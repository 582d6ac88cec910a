// The plug-in's windows at the screen's DPI, measured from the real windows
// and the screen: the viewer's size, skin pieces and text against the rule
// of the scale, its new layout at a WM_DPICHANGED, the desktop lyric's place
// and text size, and the configuration dialog's and the editor's controls
// inside their pages and client areas.
// The ordinary run is at 96 DPI; scripts/wine-run-dpi runs these cases again
// with Wine's LogPixels at 144 and 192 and names the DPI in CANTIX_WINE_DPI.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/edit_form.h"
#include "platform/win32/dpi_win32.h"
#include "settings/config_form.h"
#include "support/no_viewer.h"
#include "viewer/desktop_lyric.h"
#include "viewer/skin_layout.h"
#include "win32/plugin_in_process.h"

namespace {

constexpr UINT WmDpiChanged = 0x02E0;

// The DPI the run asked Wine for, else the primary monitor's.
int ExpectedDpi() {
    if (const char* asked = std::getenv("CANTIX_WINE_DPI")) return std::atoi(asked);
    return plat::Monitors().front().Dpi;
}

int Scaled(int units, int dpi) {
    return MulDiv(units, dpi, 96);
}

RECT ScreenRect(HWND hwnd) {
    const plat::win32::DpiAwareScope aware;
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// What the screen shows in a rectangle, read in one copy.
struct ScreenPicture {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
    explicit ScreenPicture(const RECT& r)
        : Left(r.left), Top(r.top), Width(r.right - r.left), Height(r.bottom - r.top) {
        const plat::win32::DpiAwareScope aware;
        Pixels.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height));
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = Width;
        info.bmiHeader.biHeight = -Height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ was = SelectObject(memory, section);
        BitBlt(memory, 0, 0, Width, Height, screen, Left, Top, SRCCOPY);
        GdiFlush();
        std::memcpy(Pixels.data(), bits, Pixels.size() * 4);
        SelectObject(memory, was);
        DeleteObject(section);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    // In the plug-in's colour form (0x00BBGGRR).
    plat::Color At(int x, int y) const {
        const std::uint32_t p = Pixels[static_cast<size_t>(y) * Width + x];
        return plat::Rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

// The height of a font's cell as GDI makes it at that DPI, measured here on
// its own.
int CellHeight(const plat::FontSpec& font, int dpi) {
    HFONT f = CreateFontA(-MulDiv(font.Size, dpi, 72), 0, 0, 0,
                          (font.Style & plat::fsBold) ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ was = SelectObject(dc, f);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, was);
    DeleteDC(dc);
    DeleteObject(f);
    return tm.tmHeight;
}

// The plug-in started with a placement of 300 x 145 at (300, 200), in
// 96-DPI units, and a lyric of two lines for the song; the test program's
// own plugin.ini is given back afterwards.
struct DpiViewer : EditorFixture {
    fs::path ini;
    std::string before;
    bool existed = false;
    void SetUp() override {
        EditorFixture::SetUp();
        char self[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        ini = fs::path(self).parent_path() / "plugin.ini";
        existed = fs::exists(ini);
        if (existed) before = ReadAll(ini);
        std::ofstream(ini, std::ios::binary | std::ios::trunc)
            << "[Cantorama]\r\nShowLyric=1\r\nShowTitle=0\r\nStayOnTop=1\r\nFullScreen=0\r\n"
               "DockFlag=0\r\nScreenPosX=300\r\nScreenPosY=200\r\nWidth=300\r\nHeight=145\r\n"
               "VisWidth=300\r\nVisHeight=145\r\nFont1Size=12\r\nFont2Size=12\r\n"
               "Font1Name=Arial\r\nFont2Name=Arial\r\n";
        std::ofstream(lyrics / "Band - Song.lrc", std::ios::binary)
            << "[00:00.00]First\r\n[00:30.00]Second\r\n";
    }
    void TearDown() override {
        EditorFixture::TearDown();
        std::error_code ec;
        if (existed)
            std::ofstream(ini, std::ios::binary | std::ios::trunc) << before;
        else
            fs::remove(ini, ec);
    }
    // The viewer laid out at its place with the first line current, shown.
    cantix::TForm1& Shown(cantix::Plugin& p) {
        cantix::TForm1& v = *p.Form1;
        test::PumpUntil([&] { return p.State.DisplayMode == cantix::dmLyric; });
        v.ApplyPlacement({false, 300, 200, 300, 145, 300, 145, false});
        v.LayoutChrome();
        p.State.CurrentLine = 0;
        p.State.ScrollOffset = 0;
        v.RepaintView();
        v.Invalidate();
        test::PumpFor(200);
        return v;
    }
    // The window on the screen against the rule at dpi: its pieces the
    // skin's pixels in squares of the whole factor, the current line's band
    // as high as its font's cell at dpi.
    void CheckOnScreen(cantix::Plugin& p, const RECT& window, int dpi) {
        cantix::TForm1& v = *p.Form1;
        const int k = cantix::TForm1::SkinScaleFor(dpi);
        const ScreenPicture shot(window);
        const plat::Bitmap24& skin = v.DefaultSkin;
        const int h = shot.Height;
        struct Part {
            int Piece;
            int X, Y;
        } const parts[] = {{cantix::TForm1::BottomLeft, 0, h - 9 * k},
                           {cantix::TForm1::Bottom, 25 * k, h - 9 * k}, // its first tile
                           {cantix::TForm1::LeftSide, 0, 20 * k}};
        for (const Part& part : parts) {
            const cantix::SkinPiece& sp = cantix::SkinPieceTable[part.Piece];
            int wrong = 0;
            for (int y = 0; y < sp.Height * k; ++y)
                for (int x = 0; x < sp.Width * k; ++x)
                    wrong += shot.At(part.X + x, part.Y + y) !=
                             skin.Pixel(sp.Left1 + x / k, sp.Top1 + y / k);
            EXPECT_EQ(wrong, 0) << "piece " << part.Piece << " at " << dpi << " DPI";
        }
        // The text area starts after the scaled frame; the band of the
        // current line runs down its left column.
        const plat::Color band = p.Settings.Shape3Color();
        ASSERT_NE(band, p.Settings.Shape2Color());
        int top = -1, rows = 0;
        for (int y = 20 * k; y < h - 9 * k; ++y)
            if (shot.At(18 * k + 1, y) == band) {
                if (top < 0) top = y;
                ++rows;
            }
        EXPECT_EQ(rows, CellHeight(p.Settings.SpecialFont(), dpi)) << dpi << " DPI";
        EXPECT_EQ(shot.At(18 * k - 1, top), skin.Pixel(17, 42 + (top - 20 * k) / k % 29))
            << "the frame ends where the text area begins";
    }
};

TEST_F(DpiViewer, TheViewerIsLaidOutForTheScreensDpi) {
    cantix::Plugin& p = Start();
    cantix::TForm1& v = Shown(p);
    const int dpi = ExpectedDpi();
    ASSERT_EQ(v.ViewDpi, dpi) << "the window takes the monitor's DPI";
    const HWND hwnd = reinterpret_cast<HWND>(v.Handle());
    const RECT r = ScreenRect(hwnd);
    EXPECT_EQ(r.left, Scaled(300, dpi));
    EXPECT_EQ(r.top, Scaled(200, dpi));
    EXPECT_EQ(r.right - r.left, Scaled(300, dpi));
    EXPECT_EQ(r.bottom - r.top, Scaled(145, dpi));
    CheckOnScreen(p, r, dpi);
    EXPECT_EQ(v.LineHeightPx(), Scaled(p.Settings.LineHeight(), dpi));
    EXPECT_EQ(v.StepX(), Scaled(25, dpi));
    // plugin.ini keeps the 96-DPI place and size.
    cantix::PluginModule* m = winampVisGetHeader()->GetModule(0);
    m->Quit(m);
    const std::string saved = ReadAll(ini);
    EXPECT_NE(saved.find("\r\nScreenPosX=300\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nWidth=300\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nHeight=145\r\n"), std::string::npos) << saved;
}

TEST_F(DpiViewer, WmDpiChangedLaysTheViewerOutAgainAtTheSuggestedRectangle) {
    // Wine gives every monitor the one DPI, so the move across monitors is
    // the message Windows sends then, with its suggested rectangle.
    cantix::Plugin& p = Start();
    cantix::TForm1& v = Shown(p);
    const int dpi = ExpectedDpi();
    const int other = dpi == 192 ? 144 : 192;
    const HWND hwnd = reinterpret_cast<HWND>(v.Handle());
    const RECT was = ScreenRect(hwnd);
    RECT suggested{was.left + 40, was.top + 30,
                   was.left + 40 + MulDiv(was.right - was.left, other, dpi),
                   was.top + 30 + MulDiv(was.bottom - was.top, other, dpi)};
    SendMessageA(hwnd, WmDpiChanged, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    p.State.CurrentLine = 0;
    v.RepaintView();
    test::PumpFor(200);
    EXPECT_EQ(v.ViewDpi, other);
    // At the suggested place, at the 96-DPI size of 300 x 145 at the new DPI:
    // the suggestion scales the pixels, so it may be one pixel off that.
    const RECT now = ScreenRect(hwnd);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right - now.left, Scaled(300, other));
    EXPECT_EQ(now.bottom - now.top, Scaled(145, other));
    EXPECT_LE(std::abs((now.bottom - now.top) - (suggested.bottom - suggested.top)), 1);
    EXPECT_EQ(v.PieceControl(cantix::TForm1::LeftSide).Width(),
              18 * cantix::TForm1::SkinScaleFor(other));
    CheckOnScreen(p, now, other);
    // And back, to the window it was, its roundings not adding up.
    RECT back{was.left, was.top, was.left + MulDiv(now.right - now.left, dpi, other),
              was.top + MulDiv(now.bottom - now.top, dpi, other)};
    SendMessageA(hwnd, WmDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(v.ViewDpi, dpi);
    const RECT again = ScreenRect(hwnd);
    EXPECT_EQ(again.right - again.left, was.right - was.left);
    EXPECT_EQ(again.bottom - again.top, was.bottom - was.top);
}

// The rows of a rectangle of the screen, or of a font's glyphs, that hold
// a pixel of the text itself: the text's height as it shows.
template <class Has> int InkRows(int width, int height, Has&& has) {
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (has(x, y)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST_F(DpiViewer, TheDesktopLyricsPlaceAndTextScaleWithTheDpi) {
    cantix::Plugin& p = Start();
    cantix::TForm1& v = Shown(p);
    const int dpi = ExpectedDpi();
    // Away from the viewer, in 96-DPI units from the primary monitor's corner.
    p.Settings.SetInt(cantix::TSettingId::DesktopX, 20);
    p.Settings.SetInt(cantix::TSettingId::DesktopY, 24);
    // A colour nothing else on the screen has.
    constexpr plat::Color ink = plat::Rgb(255, 0, 255);
    p.Settings.SetInt(cantix::TSettingId::Font2Color, static_cast<int>(ink));
    v.ApplySettings();
    // "First" current, "Second" beneath.
    v.Desktop1Click();
    test::PumpFor(300);
    const plat::LayeredWindow* window = v.DesktopLyric().Window();
    ASSERT_NE(window, nullptr);
    const RECT r = ScreenRect(reinterpret_cast<HWND>(window->Handle()));
    EXPECT_EQ(r.left, Scaled(20, dpi));
    EXPECT_EQ(r.top, Scaled(24, dpi));
    EXPECT_EQ(r.right - r.left, window->Picture().Width());
    // The current line's text on the screen, in the special colour, against
    // the same text in GDI's font at the 96-DPI size: scaled by the DPI.
    const ScreenPicture shot(r);
    const int shown =
        InkRows(shot.Width, shot.Height / 2, [&](int x, int y) { return shot.At(x, y) == ink; });
    plat::FontSpec at96 = p.Settings.SpecialFont();
    at96.Dpi = 96;
    at96.Size = p.Settings.DesktopFontSize() * 3 / 4; // its pixels as points at 96 DPI
    const plat::CoverageMask mask = plat::TextEngine::Shared().TextMask(at96, "First");
    const int base =
        InkRows(mask.Width, mask.Height, [&](int x, int y) { return mask.At(x, y) == 255; });
    ASSERT_GT(base, 10);
    EXPECT_NEAR(shown, base * dpi / 96.0, 2) << dpi << " DPI, " << base << " rows at 96";
}

template <class Fn> Fn User32(const char* name) {
    return reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

TEST(DpiAwareness, OnlyThePlugInsWindowsArePerMonitorAwareAndTheThreadIsGivenBack) {
    using GetThreadContext = HANDLE(WINAPI*)();
    using GetWindowContext = HANDLE(WINAPI*)(HWND);
    using Equal = BOOL(WINAPI*)(HANDLE, HANDLE);
    using Awareness = int(WINAPI*)(HANDLE);
    const auto threadContext = User32<GetThreadContext>("GetThreadDpiAwarenessContext");
    const auto windowContext = User32<GetWindowContext>("GetWindowDpiAwarenessContext");
    const auto equal = User32<Equal>("AreDpiAwarenessContextsEqual");
    const auto awareness = User32<Awareness>("GetAwarenessFromDpiAwarenessContext");
    const auto setThreadContext = User32<HANDLE(WINAPI*)(HANDLE)>("SetThreadDpiAwarenessContext");
    if (!threadContext || !windowContext || !equal || !awareness || !setThreadContext)
        GTEST_SKIP() << "the system has no DPI awareness contexts";
    // The thread as a host's that knows nothing of DPI (Wine makes programs
    // aware by default).
    const HANDLE unaware = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
    const HANDLE programs = setThreadContext(unaware);
    ASSERT_TRUE(programs);
    constexpr int PerMonitor = 2; // DPI_AWARENESS_PER_MONITOR_AWARE
    const HANDLE before = threadContext();
    ASSERT_EQ(awareness(before), 0) << "the thread is unaware";
    {
        const plat::win32::DpiAwareScope aware;
        EXPECT_TRUE(aware.Active());
        EXPECT_EQ(awareness(threadContext()), PerMonitor);
    }
    EXPECT_TRUE(equal(threadContext(), before));
    // A form's window keeps the awareness it was made with; the thread and
    // a window it makes afterwards, such as the host's, do not have it.
    plat::Form form;
    EXPECT_EQ(awareness(windowContext(reinterpret_cast<HWND>(form.Handle()))), PerMonitor);
    EXPECT_TRUE(equal(threadContext(), before));
    const HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(awareness(windowContext(other)), 0);
    DestroyWindow(other);
    setThreadContext(programs);
}

// Every shown control of the form lies inside the client area, and one on a
// page inside its page's display area; the fonts are made for the DPI.
void CheckControlsInside(plat::DialogForm& form, int dpi, const std::string& what) {
    const plat::win32::DpiAwareScope aware;
    const HWND hwnd = reinterpret_cast<HWND>(form.Handle());
    RECT client{};
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    int checked = 0;
    for (plat::Control* c : form.Controls()) {
        const HWND ch = H(*c);
        if (!ch || !IsWindowVisible(ch)) continue;
        RECT area = client;
        if (const plat::PageControl* pages = c->Pages()) {
            const HWND tab = reinterpret_cast<HWND>(pages->Handle());
            GetClientRect(tab, &area);
            SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
            MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&area), 2);
        }
        RECT r{};
        GetWindowRect(ch, &r);
        // A drop-down list's window holds its closed list.
        if (c->Kind() == plat::ControlKind::ComboBox) r.bottom = r.top + 1;
        EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right &&
                    r.bottom <= area.bottom)
            << what << ": \"" << c->Caption() << "\" (" << r.left << "," << r.top << ")-("
            << r.right << "," << r.bottom << ") outside (" << area.left << "," << area.top << ")-("
            << area.right << "," << area.bottom << ") at " << dpi << " DPI";
        // Samples have fonts of their own; sliders and bevels show no text.
        const plat::ControlKind kind = c->Kind();
        if (dpi != 96 && kind != plat::ControlKind::StaticText &&
            kind != plat::ControlKind::TrackBar && kind != plat::ControlKind::Bevel) {
            LOGFONTA lf{};
            GetObjectA(reinterpret_cast<HFONT>(SendMessageA(ch, WM_GETFONT, 0, 0)), sizeof lf, &lf);
            EXPECT_EQ(lf.lfHeight, -MulDiv(11, dpi, 96)) << what << ": " << c->Caption();
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << what;
}

TEST(DpiWineDialogs, TheConfigurationDialogsControlsLieInsideTheirPages) {
    const int dpi = ExpectedDpi();
    test::NoViewer viewer;
    cantix::TSettings values;
    cantix::TConfigForm form(viewer, values);
    form.Show();
    {
        const plat::win32::DpiAwareScope aware;
        RECT client{};
        GetClientRect(reinterpret_cast<HWND>(form.Handle()), &client);
        EXPECT_EQ(client.right, Scaled(341, dpi));
        EXPECT_EQ(client.bottom, Scaled(361, dpi));
    }
    auto everyPage = [&](int at) {
        for (int page : {cantix::TConfigForm::CommonTab, cantix::TConfigForm::LyricsTab,
                         cantix::TConfigForm::VisualizationTab, cantix::TConfigForm::SettingsTab}) {
            form.Pages.SetActivePage(page);
            test::PumpFor(30);
            CheckControlsInside(form, at, "page " + std::to_string(page));
        }
    };
    everyPage(dpi);
    // Moved to a monitor of another DPI, the layout is shown at that one.
    const int other = dpi == 192 ? 144 : 192;
    const HWND hwnd = reinterpret_cast<HWND>(form.Handle());
    const RECT was = ScreenRect(hwnd);
    RECT suggested{was.left, was.top, was.left + MulDiv(was.right - was.left, other, dpi),
                   was.top + MulDiv(was.bottom - was.top, other, dpi)};
    SendMessageA(hwnd, WmDpiChanged, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form.Dpi(), other);
    {
        const plat::win32::DpiAwareScope aware;
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.right, Scaled(341, other));
        EXPECT_EQ(client.bottom, Scaled(361, other));
    }
    everyPage(other);
    form.Hide();
}

TEST(DpiWineDialogs, TheEditorsControlsLieInsideItsClientArea) {
    const int dpi = ExpectedDpi();
    cantix::TEditForm editor;
    editor.Show();
    test::PumpFor(30);
    CheckControlsInside(editor, dpi, "editor");
    editor.Hide();
}

} // namespace
