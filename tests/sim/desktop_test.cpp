// The simulated desktop: the Windows file namespace over its root, and the
// virtual clock that fires window timers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/sim/desktop.h"
#include "platform/window.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

struct DesktopFixture : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("cantix-desk-" + std::to_string(::getpid()));
    std::unique_ptr<plat::sim::Desktop> desk;
    void SetUp() override {
        fs::remove_all(root);
        desk = std::make_unique<plat::sim::Desktop>(root);
        desk->SetCurrentDirectory("C:\\Winamp\\Plugins");
    }
    void TearDown() override {
        desk.reset();
        fs::remove_all(root);
    }
};

TEST_F(DesktopFixture, WindowsPathsResolveLikeWindows) {
    struct Case {
        const char* path;
        const char* full; // "" for a name Windows refuses
    };
    const Case cases[] = {
        {"C:\\Music\\a.lrc", "C:\\Music\\a.lrc"},
        {"c:/Music//a.lrc", "C:\\Music\\a.lrc"},
        {"a.lrc", "C:\\Winamp\\Plugins\\a.lrc"},
        {"..\\Skins\\x.bmp", "C:\\Winamp\\Skins\\x.bmp"},
        {".\\.\\a.lrc", "C:\\Winamp\\Plugins\\a.lrc"},
        {"\\Lyrics\\b.txt", "C:\\Lyrics\\b.txt"},
        {"C:..\\..\\..\\..\\x", "C:\\x"},
        {"C:rel.txt", "C:\\Winamp\\Plugins\\rel.txt"},
        {"D:\\data\\y.lrc", "D:\\data\\y.lrc"},
        {"song. ", "C:\\Winamp\\Plugins\\song"},
        {"", ""},
        {"a?b.lrc", ""},
        {"C:\\x\\a*.lrc", ""},
        {"\\\\server\\share\\a.lrc", ""},
        {"bad|name", ""},
        {"tab\there", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desk->FullWindowsPath(c.path), c.full) << c.path;
        EXPECT_EQ(desk->MapPath(c.path).empty(), std::string(c.full).empty()) << c.path;
    }
    EXPECT_EQ(desk->MapPath("C:\\Music\\a.lrc"), root / "c" / "Music" / "a.lrc");
    EXPECT_EQ(desk->MapPath("D:\\data"), root / "d" / "data");
}

TEST_F(DesktopFixture, ExistingNamesMatchWithoutRegardToCase) {
    fs::create_directories(root / "c" / "Music");
    std::ofstream(root / "c" / "Music" / "Band - Song.LRC") << "x";
    EXPECT_TRUE(plat::FileExists("c:\\MUSIC\\band - song.lrc"));
    EXPECT_EQ(plat::ReadFileBytes("C:\\music\\BAND - SONG.lrc"), "x");
    EXPECT_FALSE(plat::FileExists("C:\\Music"));         // a directory is no file
    EXPECT_FALSE(plat::FileExists("C:\\Music\\a?.lrc")); // a refused name
    plat::WriteFileAtomic("C:\\MUSIC\\band - song.lrc", "new");
    EXPECT_EQ(plat::ReadFileBytes("C:\\Music\\Band - Song.LRC"), "new");
    EXPECT_THROW(plat::WriteFileAtomic("C:\\Nowhere\\x.lrc", "y"), plat::IoError);
    EXPECT_THROW(plat::ReadFileBytes("C:\\Music\\missing.lrc"), plat::IoError);
    desk->MakeUnreadable("c:\\music\\band - song.lrc");
    EXPECT_TRUE(plat::FileExists("C:\\Music\\Band - Song.LRC"));
    EXPECT_THROW(plat::ReadFileBytes("C:\\Music\\Band - Song.LRC"), plat::IoError);
}

TEST_F(DesktopFixture, AnAtomicWriteLeavesOnlyItsTargetEvenAfterAnInterruptedOne) {
    const fs::path music = root / "c" / "Music";
    fs::create_directories(music);
    // What a write cut off before its rename leaves beside the target.
    std::ofstream(music / "~a.lrc.tmp") << "half";
    for (const char* text : {"first", "second"}) {
        plat::WriteFileAtomic("C:\\Music\\a.lrc", text);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(music))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"a.lrc"}) << text;
        EXPECT_EQ(plat::ReadFileBytes("C:\\Music\\a.lrc"), text);
    }
}

TEST_F(DesktopFixture, TimersFireInTimeOrderAndDoNotQueueOverruns) {
    plat::Form form;
    std::vector<std::string> fired;
    form.StartTimer(1, 100, [&] { fired.push_back("a" + std::to_string(desk->Now())); });
    form.StartTimer(2, 250, [&] { fired.push_back("b" + std::to_string(desk->Now())); });
    desk->Advance(500);
    EXPECT_EQ(fired,
              (std::vector<std::string>{"a100", "a200", "b250", "a300", "a400", "a500", "b500"}));
    EXPECT_EQ(desk->Now(), 500u);
    // A timer that stops itself from its own procedure fires once.
    fired.clear();
    form.StartTimer(3, 10, [&] {
        fired.push_back("c");
        form.StopTimer(3);
    });
    form.StopTimer(1);
    form.StopTimer(2);
    desk->Advance(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"c"}));
    EXPECT_FALSE(form.TimerRunning(3));
}

TEST_F(DesktopFixture, ForegroundFocusAndTopmostOrder) {
    plat::Form a, b;
    a.BringToForeground();
    EXPECT_EQ(desk->Foreground(), a.Handle());
    EXPECT_TRUE(a.HasFocus());
    b.SetTopmost(true);
    a.BringToForeground();
    EXPECT_EQ(desk->ZOrder().front(), b.Handle()); // a topmost window stays in front
    b.SetTopmost(false);
    a.BringToForeground();
    EXPECT_EQ(desk->ZOrder().front(), a.Handle());
    b.SetExStyle(0x80 | plat::WsExTopmost);
    EXPECT_EQ(b.ExStyle(), 0x80u); // the topmost bit is not set through the style
}

} // namespace

TEST_F(DesktopFixture, APointBelongsToTheMonitorThatHoldsItElseTheNearest) {
    // A 1920 x 1080 primary at 100 % and a 3840 x 2160 monitor at 200 % to
    // its right, its top 200 px higher.
    const plat::Monitor primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
    const plat::Monitor right{{1920, -200, 5760, 1960}, {1920, -200, 5760, 1960}, 192};
    desk->SetMonitors({primary, right});
    EXPECT_EQ(desk->Screen(), (plat::Size{1920, 1080}));
    EXPECT_EQ(plat::DesktopSize(), (plat::Size{5760, 2160}));
    ASSERT_EQ(plat::Monitors().size(), 2u);
    struct Case {
        plat::Point at;
        int dpi;
    };
    const Case cases[] = {
        {{0, 0}, 96},       {{1919, 1079}, 96},  {{1920, 0}, 192},   {{1920, -200}, 192},
        {{-500, 500}, 96},  {{6000, 500}, 192},  {{1000, -150}, 96}, {{1800, -150}, 192},
        {{1000, 1500}, 96}, {{1919, 1500}, 192},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::MonitorAt(c.at).Dpi, c.dpi) << c.at.X << "," << c.at.Y;
    desk->SetScreen({800, 600});
    EXPECT_EQ(plat::Monitors(),
              (std::vector<plat::Monitor>{{{0, 0, 800, 600}, {0, 0, 800, 600}, 96}}));
}

namespace {
// A form that records what the desktop tells it of its DPI and takes the
// suggested rectangle, as the default does.
struct DpiForm : plat::Form {
    struct Told {
        int Dpi;
        plat::Rect Suggested;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> Changes;
    void DpiChanged(int dpi, const plat::Rect& suggested) override {
        Changes.push_back({dpi, suggested});
        Form::DpiChanged(dpi, suggested);
    }
};
} // namespace

TEST_F(DesktopFixture, AFormTakesItsMonitorsDpiAndHearsOfAMoveOntoAnother) {
    const plat::Monitor primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
    const plat::Monitor right{{1920, 0, 4800, 1620}, {1920, 0, 4800, 1620}, 144};
    desk->SetMonitors({primary, right});
    DpiForm f;
    EXPECT_EQ(f.Dpi(), 96);
    f.SetBounds(1000, 100, 400, 200);
    EXPECT_TRUE(f.Changes.empty());
    // The centre crosses onto the 150 % monitor: the size is suggested at
    // 1.5 times, from the same corner.
    f.SetBounds(1800, 100, 400, 200);
    ASSERT_EQ(f.Changes, (std::vector<DpiForm::Told>{{144, {1800, 100, 2400, 400}}}));
    EXPECT_EQ(f.Dpi(), 144);
    EXPECT_EQ(f.Bounds(), (plat::Rect{1800, 100, 2400, 400}));
    // Moves within the monitor tell nothing; back, the size is suggested
    // at two thirds.
    f.SetBounds(2500, 300, 600, 300);
    EXPECT_EQ(f.Changes.size(), 1u);
    f.SetBounds(100, 100, 600, 300);
    ASSERT_EQ(f.Changes.size(), 2u);
    EXPECT_EQ(f.Changes[1], (DpiForm::Told{96, {100, 100, 500, 300}}));
    // The monitor's own scale changing is told as well.
    desk->SetMonitors({plat::Monitor{primary.Bounds, primary.WorkArea, 192}, right});
    ASSERT_EQ(f.Changes.size(), 3u);
    EXPECT_EQ(f.Changes[2], (DpiForm::Told{192, {100, 100, 900, 500}}));
    EXPECT_EQ(f.Dpi(), 192);
}
