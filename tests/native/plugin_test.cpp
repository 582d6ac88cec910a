// The plug-in's entry, lifecycle and host callbacks, driven like a host.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/errors.h"
#include "platform/sim/library_sim.h"
#include "platform/text.h"
#include "support/harness.h"
#include "support/lyric_print.h"

namespace {

using cantix::LatencyForPerformance;
using test::Harness;

// The header belongs to the library the harness has loaded, so the harness has to exist before the
// header is asked for.
TEST(Header, DescribesThePluginAndOffersExactlyOneModule) {
    Harness h;
    cantix::PluginHeader* header = winampVisGetHeader();
    EXPECT_EQ(header->Version, 0x101);
    EXPECT_STREQ(header->Description, "Cantorama v1.22");
    struct Case {
        int index;
        bool found;
    };
    // Index 0 alone yields a module. The neighbours and both ends of int have to give null and not
    // reach outside the module table.
    for (Case c : {Case{0, true}, Case{1, false}, Case{-1, false}, Case{2, false},
                   Case{INT_MIN, false}, Case{INT_MAX, false}}) {
        cantix::PluginModule* m = header->GetModule(c.index);
        EXPECT_EQ(m != nullptr, c.found) << "index " << c.index;
        if (m) {
            EXPECT_EQ(m, &h.Module());
        }
    }
    // These are the values before Init. Latency and delay of 1 are placeholders that Init replaces
    // according to the Performance setting.
    const cantix::PluginModule& m = h.Module();
    EXPECT_STREQ(m.Description, "Cantorama");
    EXPECT_EQ(m.LatencyMs, 1);
    EXPECT_EQ(m.DelayMs, 1);
    EXPECT_EQ(m.SpectrumChannels, 2);
    EXPECT_EQ(m.WaveformChannels, 1);
    EXPECT_EQ(m.UserData, nullptr);
}

// Init is not called here: loading the library already creates the forms and sets the starting
// state that later code relies on.
TEST(LibraryStart, CreatesTheThreeFormsHiddenInOrder) {
    Harness h;
    auto order = h.Desk().ZOrder();
    // Newest window first: editor, dialog, viewer, then the host made before them.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], h.P().EditForm->Handle());
    EXPECT_EQ(order[1], h.P().ConfigForm->Handle());
    EXPECT_EQ(order[2], h.Viewer().Handle());
    EXPECT_FALSE(h.Viewer().Visible());
    EXPECT_EQ(h.Viewer().Width(), 275);
    EXPECT_EQ(h.Viewer().Height(), 116);
    EXPECT_EQ(h.S().DisplayMode, cantix::dmNone);
    // The text "None" differs from what a host reports for a song, even from an empty name, so the
    // first poll is taken as a song change.
    EXPECT_EQ(h.S().CurrentSongFile, "None");
    EXPECT_EQ(h.S().CurrentLine, -1);
}

// The counts can be read only after the harness is gone, hence the inner scope.
TEST(LibraryUnload, LeavesNoFontsBehind) {
    {
        Harness h;
        h.Init();
        // A lyric line is its time key followed directly by the words, so a line added by hand has
        // to begin with one.
        h.S().CurrentLyric.Lines.Add(cantix::TimeKey(0) + "Some words");
        h.Viewer().SetDisplayMode(cantix::dmLyric);
        h.S().CurrentLine = 0;
        h.Viewer().RepaintView();
        // Without filled caches the zero counts after the unload would prove nothing, so the test
        // first makes sure that painting cached something.
        ASSERT_GT(plat::TextEngine::Shared().CachedFonts(), 0u);
        ASSERT_GT(plat::TextEngine::Shared().CachedGlyphs(), 0u);
    } // the harness unloads the library here
    EXPECT_EQ(plat::TextEngine::Shared().CachedFonts(), 0u);
    EXPECT_EQ(plat::TextEngine::Shared().CachedGlyphs(), 0u);
    plat::TextEngine::ReleaseShared();
}

// The expected numbers follow 325 - 25 * performance: 8 gives 125 and 12 gives 25. Stored values
// are clamped first, so 20 counts as 12 and -3 as 0; without a file the default of 8 applies.
TEST(Init, LatencyAndDelayFollowPerformance) {
    struct Case {
        const char* stored; // nullptr: no plugin.ini at all
        int expected;
    };
    for (Case c : {Case{nullptr, 125}, Case{"0", 325}, Case{"8", 125}, Case{"12", 25},
                   Case{"20", 25}, Case{"-3", 325}}) {
        Harness h;
        if (c.stored)
            h.WriteFile(Harness::IniPath,
                        std::string("[Cantorama]\r\nVisPerform=") + c.stored + "\r\n");
        h.Init();
        EXPECT_EQ(h.Module().LatencyMs, c.expected) << (c.stored ? c.stored : "no file");
        EXPECT_EQ(h.Module().DelayMs, c.expected);
        EXPECT_EQ(LatencyForPerformance(h.Settings().VisPerform()), c.expected);
    }
}

// Moving the bar changes the setting but not the module. The new latency, such as 325 - 25 * 5 =
// 200, arrives when the next song change applies the visualisation settings.
TEST(ApplySettings, ASongShownAsVisualisationAsksTheHostForTheDialogsLatency) {
    struct Case {
        int perform;
        int expected;
    };
    for (Case c : {Case{12, 25}, Case{0, 325}, Case{5, 200}}) {
        Harness h;
        h.Init();
        ASSERT_EQ(h.Module().LatencyMs, 125);
        // The user moves the Performance bar; nothing is asked of the host yet.
        h.Config().TrackBar1.SetPosition(c.perform);
        EXPECT_EQ(h.Module().LatencyMs, 125);
        h.PlaySong("C:\\Music\\None Found.mp3", "None Found", 100);
        h.Tick(); // no lyric: visualisation, whose settings are applied
        EXPECT_EQ(h.Module().LatencyMs, c.expected) << "performance " << c.perform;
        EXPECT_EQ(h.Module().DelayMs, c.expected) << "performance " << c.perform;
    }
}

TEST(Init, SetsExactlyTheToolWindowStyleAndKeepsTheViewerHidden) {
    Harness h;
    // Other style bits are set beforehand to show that Init replaces the style and does not merely
    // add its own bit.
    h.Viewer().SetExStyle(0x40000 | 0x200);
    h.Init();
    EXPECT_EQ(h.Viewer().ExStyle(), 0x80u);
    EXPECT_FALSE(h.Viewer().Visible());
    EXPECT_FALSE(h.Viewer().Topmost()); // StayOnTop is off by default
    EXPECT_EQ(h.Desk().Foreground(), h.Viewer().Handle());
    EXPECT_EQ(h.S().WinampWindow, h.Host().Window());
    // The host's rectangle is remembered at start; the poll timer later compares against it to
    // notice that the host has moved.
    EXPECT_EQ(h.S().WinampRect, (plat::Rect{100, 100, 375, 216}));
    EXPECT_EQ(h.P().EditForm->ComboBox1.Text(), "uk");
    EXPECT_EQ(h.S().CurrentLyric.Language, "uk");
    // All 13 waves of the default setting start hidden, which is where the fade-in begins.
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 13);
    EXPECT_TRUE(h.S().PluginActive);
}

TEST(Init, StayOnTopMakesTheViewerTopmost) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nStayOnTop=1\r\n");
    h.Init();
    EXPECT_TRUE(h.Viewer().Topmost());
    EXPECT_EQ(h.Viewer().ExStyle(), 0x80u | plat::WsExTopmost);
}

// A failed start has to reach both sides: the user through an error box and the host through a
// non-zero result. It must also leave the module fit for another Init.
TEST(Init, AFailedStartIsShownAndReportedToTheHost) {
    Harness h;
    cantix::PluginModule& m = h.Module();
    // The window manager has no room for the poll timer.
    h.Desk().SetTimersExhausted(true);
    EXPECT_NE(m.Init(&m), 0);
    EXPECT_EQ(h.Desk().ErrorBoxes(), std::vector<std::string>{"Cannot start a window timer"});
    EXPECT_FALSE(h.Viewer().TimerRunning(100));
    // With room again, the next start succeeds and says so.
    h.Desk().SetTimersExhausted(false);
    // Cleared so that the check after the second start sees new boxes and not the earlier one.
    h.Desk().ClearErrorBoxes();
    EXPECT_EQ(m.Init(&m), 0);
    EXPECT_EQ(h.Desk().ErrorBoxes(), std::vector<std::string>{});
    EXPECT_EQ(h.Viewer().TimerPeriod(100), 100u);
}

// Quit does not unload the library, so its state lives on between runs. Init therefore has to
// reset the lyric itself.
TEST(Lifecycle, QuitThenInitRearmsTheTimerWithAFreshLineList) {
    Harness h;
    h.Init();
    EXPECT_EQ(h.Viewer().TimerPeriod(100), 100u);
    h.Quit();
    EXPECT_FALSE(h.Viewer().TimerRunning(100));
    EXPECT_FALSE(h.S().PluginActive);
    EXPECT_EQ(h.Desk().TerminateRequests(), 1);
    // Planted between the runs as if left by an earlier song. The time in front is padded with
    // blanks to eight characters, so the text order of such lines is also their time order.
    h.S().CurrentLyric.Lines.Add("   12000left over");
    h.S().CurrentLyric.Artist = "Old";
    h.Init();
    EXPECT_EQ(h.Viewer().TimerPeriod(100), 100u);
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 0);
    EXPECT_TRUE(h.S().CurrentLyric.Lines.Sorted());
    EXPECT_EQ(h.S().CurrentLyric.Artist, "");
    // The timer really runs: ticks query the host again.
    const size_t before = h.Host().Log.size();
    // An armed timer is not enough: the host's log has to grow, which shows that the procedure
    // behind it is called.
    h.Tick(3);
    EXPECT_GT(h.Host().Log.size(), before);
}

TEST(Config, WhileRunningShowsNothingAndChangesNothing) {
    Harness h;
    h.Init();
    // The file now differs from the settings in memory, so either a reload or a save would show up
    // in the checks below.
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nLineHeight=50\r\n");
    // An OK answer is waiting. If a dialog did open, it would be accepted at once and the file
    // rewritten.
    h.Desk().PushModalResult(1);
    h.ConfigCall();
    EXPECT_TRUE(h.Desk().ModalLog().empty());
    EXPECT_EQ(h.Settings().LineHeight(), 30);
    EXPECT_EQ(h.ReadFile(Harness::IniPath), "[Cantorama]\r\nLineHeight=50\r\n");
}

TEST(Config, WhenNotRunningShowsItsOwnDialogAndSavesOnlyOnOk) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nLineHeight=50\r\n");
    // Result 2 cancels the dialog and 1 confirms it, as with the Windows dialog results.
    h.Desk().PushModalResult(2);
    h.ConfigCall();
    ASSERT_EQ(h.Desk().ModalLog().size(), 1u);
    EXPECT_EQ(h.ReadFile(Harness::IniPath), "[Cantorama]\r\nLineHeight=50\r\n");
    h.Desk().PushModalResult(1);
    h.ConfigCall();
    EXPECT_EQ(h.Desk().ModalLog().size(), 2u);
    EXPECT_NE(h.ReadFile(Harness::IniPath).find("LineHeight=50\r\n"), std::string::npos);
    // This key was not in the file before, so finding it shows that the whole set was written,
    // while the 50 above shows that the dialog had loaded the file first.
    EXPECT_NE(h.ReadFile(Harness::IniPath).find("UseSkinSet=1\r\n"), std::string::npos);
    // The live dialog was not touched by the standalone one.
    EXPECT_EQ(h.Settings().LineHeight(), 30);
}

TEST(Unload, UnloadingTheLibraryLeavesNoWindowOrTimerOfThePlugIn) {
    Harness h;
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.Init();
    h.Tick();
    ASSERT_TRUE(h.Viewer().Visible());
    // Detached by hand while the harness, and with it the simulated host, is still alive, so that
    // what remains on the desktop can be inspected.
    plat::sim::DetachLibrary();
    EXPECT_EQ(cantix::Instance(), nullptr);
    // Only the host's own window is left, and its clock runs on without calls
    // into the unloaded plug-in.
    EXPECT_EQ(h.Desk().ZOrder(), (std::vector<plat::WindowHandle>{h.Host().Window()}));
    const size_t logged = h.Host().Log.size();
    h.Tick(5);
    EXPECT_EQ(h.Host().Log.size(), logged);
    EXPECT_TRUE(h.Desk().ErrorBoxes().empty());
}

TEST(Guard, AnExceptionInATimerProcedureEndsInTheErrorBox) {
    Harness h;
    // The exception must not escape into the window system's timer call. The clock is advanced by
    // exactly one period, so one firing gives exactly one box.
    h.Viewer().StartTimer(7, 50, [] { throw plat::IoError("Disk on fire"); });
    h.Desk().Advance(50);
    ASSERT_EQ(h.Desk().ErrorBoxes().size(), 1u);
    EXPECT_EQ(h.Desk().ErrorBoxes()[0], "Disk on fire");
}

} // namespace
