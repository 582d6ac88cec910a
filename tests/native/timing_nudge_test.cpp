// The live timing correction: the wheel over the text area and the "Show"
// submenu's Earlier, Later and Save Timing, the caption that tells the
// nudge, the nudge's end at a song change, and the global output delay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/harness.h"
#include "support/pixels.h"

namespace {

using test::Harness;
using MenuShown = plat::sim::Desktop::MenuShown;

constexpr const char* Song = "C:\\Music\\Band - Song.mp3";
constexpr const char* Lyric = "C:\\Winamp\\Band - Song.lrc";
constexpr const char* Text = "[ar:Band]\r\n[00:01.00]One\r\n[00:02.00]Two\r\n[00:03.00]Three\r\n";
// The same lines as the classic reading takes them.
constexpr const char* ClassicText = "[00:01]One\r\n[00:02]Two\r\n[00:03]Three\r\n";

// A started plug-in showing the song's lyric, its playback paused at a
// position the test sets.
struct Nudge : Harness {
    explicit Nudge(const std::string& ini = "", const std::string& text = Text) {
        WriteFile(IniPath, "[Cantorama]\r\nShowLyric=1\r\n" + ini);
        if (!text.empty()) WriteFile(Lyric, text);
        PlaySong(Song, "Band - Song", 200);
        Init();
        Tick();
        Host().Pause();
        Desk().SetFocus(Viewer().Handle());
    }
    // The line current at a playback position, as the next render finds it.
    int LineAt(int positionMs) {
        Host().Seek(positionMs);
        Render();
        return S().CurrentLine;
    }
    // Turns the wheel with the pointer at (x, y) of the window.
    void Wheel(int delta, int x = 60, int y = 50) { Desk().MouseWheel(AtViewer(x, y), delta); }
    // The caption's picture as the viewer draws a caption of this text.
    plat::Bitmap24 CaptionOf(const std::string& text) {
        plat::FontSpec font;
        font.Name = "Arial";
        font.Size = 8;
        font.FontColor = plat::Rgb(255, 255, 255);
        auto& engine = plat::TextEngine::Shared();
        plat::Bitmap24 picture(engine.TextExtent(font, text).Width,
                               Viewer().PieceControl(cantix::TForm1::TopLeft).Height() - 6);
        engine.TextAt(picture, font, 0, 0, text, nullptr);
        return picture;
    }
    std::string Caption(const std::string& text) {
        return test::FirstDifference(Viewer().TitleImage->Picture(), CaptionOf(text));
    }
    MenuShown Choose(std::vector<std::string> path) {
        Desk().PushMenuChoice(std::move(path));
        const size_t before = Desk().MenuLog().size();
        Tick(6);
        Desk().Click(AtViewer(60, 50), plat::MouseButton::Right);
        EXPECT_GT(Desk().MenuLog().size(), before) << "no menu opened";
        return before < Desk().MenuLog().size() ? Desk().MenuLog()[before] : MenuShown{};
    }
};

TEST(TimingNudge, TheWheelOverTheTextAreaMovesTheLinesAndTheCaptionTellsIt) {
    Nudge h;
    ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric);
    EXPECT_EQ(h.LineAt(1500), 0);
    // Six notches up: the lines come 0.6 s earlier, so at 1.5 s the line of
    // 2 s is current.
    for (int i = 0; i < 6; ++i)
        h.Wheel(plat::WheelNotch);
    EXPECT_EQ(h.Viewer().TimingNudge(), 600);
    EXPECT_EQ(h.LineAt(1500), 1);
    EXPECT_EQ(h.Caption("Timing +0.6 s"), "");
    // Fine wheels: two half notches make one; a notch down moves back.
    h.Wheel(-60);
    EXPECT_EQ(h.Viewer().TimingNudge(), 600);
    h.Wheel(-60);
    EXPECT_EQ(h.Viewer().TimingNudge(), 500);
    h.Wheel(-3 * plat::WheelNotch);
    EXPECT_EQ(h.Viewer().TimingNudge(), 200);
    EXPECT_EQ(h.Caption("Timing +0.2 s"), "");
    h.Wheel(-5 * plat::WheelNotch);
    EXPECT_EQ(h.Caption("Timing -0.3 s"), "");
    EXPECT_EQ(h.LineAt(1200), -1) << "at 1.2 s the lyric stands at 0.9 s";
    // Two seconds after the last notch the caption is the lyric's name again.
    h.Tick(19);
    EXPECT_EQ(h.Caption("Timing -0.3 s"), "");
    h.Tick(2);
    EXPECT_EQ(h.Caption("Band - Song"), "");
    EXPECT_EQ(h.Viewer().TimingNudge(), -300) << "the nudge outlasts its caption";
    // The keys still go to the host, and the wheel sends it nothing.
    EXPECT_TRUE(h.Host().Keys.empty());
    EXPECT_TRUE(h.Host().Seeks.size() <= 4u);
}

TEST(TimingNudge, TheWheelElsewhereOrWithoutTheFocusOrTimingDoesNothing) {
    {
        Nudge h;
        h.Wheel(plat::WheelNotch, 60, 10); // over the title bar
        EXPECT_EQ(h.Viewer().TimingNudge(), 0);
        h.Desk().SetFocus(0);
        h.Wheel(plat::WheelNotch);
        EXPECT_EQ(h.Viewer().TimingNudge(), 0) << "the wheel goes to the focus window";
    }
    {
        Nudge h("", ""); // no lyric: the visualisation
        ASSERT_EQ(h.S().DisplayMode, cantix::dmVisualization);
        h.Wheel(plat::WheelNotch);
        EXPECT_EQ(h.Viewer().TimingNudge(), 0);
        EXPECT_EQ(h.Caption("Band - Song"), "");
    }
    {
        Nudge h("ExtendedLyrics=0\r\n", ClassicText);
        ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric);
        h.Wheel(plat::WheelNotch);
        EXPECT_EQ(h.Viewer().TimingNudge(), 0) << "classic reading keeps the classic behaviour";
    }
}

TEST(TimingNudge, EarlierAndLaterStepTheNudgeAndAreEnabledOnlyWithTiming) {
    Nudge h;
    MenuShown menu = h.Choose({"Show", "Earlier"});
    EXPECT_EQ(menu.Outcome, "chosen");
    for (const char* item : {"Earlier", "Later", "Save Timing"})
        EXPECT_TRUE(menu.Find({"Show", item})->Enabled) << item;
    h.Choose({"Show", "Earlier"});
    EXPECT_EQ(h.Viewer().TimingNudge(), 200);
    EXPECT_EQ(h.Caption("Timing +0.2 s"), "");
    for (int i = 0; i < 3; ++i)
        h.Choose({"Show", "Later"});
    EXPECT_EQ(h.Viewer().TimingNudge(), -100);
    EXPECT_EQ(h.Caption("Timing -0.1 s"), "");
    // The visualisation of the same song has no timing to nudge.
    h.Choose({"Show", "Visualization"});
    ASSERT_EQ(h.S().DisplayMode, cantix::dmVisualization);
    menu = h.Choose({"Show", "Earlier"});
    EXPECT_EQ(menu.Outcome, "disabled");
    for (const char* item : {"Earlier", "Later", "Save Timing"})
        EXPECT_FALSE(menu.Find({"Show", item})->Enabled) << item;
    EXPECT_EQ(h.Viewer().TimingNudge(), -100);
}

TEST(TimingNudge, ASongChangeDropsTheNudge) {
    Nudge h;
    h.Wheel(2 * plat::WheelNotch);
    ASSERT_EQ(h.Viewer().TimingNudge(), 200);
    h.WriteFile("C:\\Winamp\\Other.lrc", "[00:01.00]Else\r\n");
    h.PlaySong("C:\\Music\\Other.mp3", "Other", 100);
    h.Tick();
    EXPECT_EQ(h.S().LyricBaseName, "Other");
    EXPECT_EQ(h.Viewer().TimingNudge(), 0);
    EXPECT_EQ(h.Caption("Other"), "") << "the caption is the new lyric's at once";
    EXPECT_EQ(h.LineAt(1001), 0);
}

TEST(TimingNudge, SaveTimingWritesTheTotalOffsetAndKeepsTheView) {
    struct Case {
        const char* name;
        std::string before;
        int notches; // up
        std::string after;
    };
    const Case cases[] = {
        {"added after the header", Text, 3,
         "[ar:Band]\r\n[offset:300]\r\n[00:01.00]One\r\n[00:02.00]Two\r\n[00:03.00]Three\r\n"},
        {"the file's offset plus the nudge", "[offset:200]\n[00:01.00]One\n[00:02.00]Two\n", -5,
         "[offset:-300]\n[00:01.00]One\n[00:02.00]Two\n"},
    };
    for (const Case& c : cases) {
        Nudge h("", c.before);
        h.Wheel(c.notches * plat::WheelNotch);
        const int line = h.LineAt(1650);
        const MenuShown menu = h.Choose({"Show", "Save Timing"});
        EXPECT_EQ(menu.Outcome, "chosen") << c.name;
        EXPECT_EQ(h.ReadFile(Lyric), c.after) << c.name;
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty()) << c.name;
        // Read back: the file's offset holds the nudge, which is gone, and
        // the same line stands at the same position.
        EXPECT_EQ(h.Viewer().TimingNudge(), 0) << c.name;
        EXPECT_EQ(h.S().CurrentLyric.Offset, c.notches * 100 + (c.before[1] == 'o' ? 200 : 0))
            << c.name;
        EXPECT_EQ(h.LineAt(1650), line) << c.name;
        // Saved, the timing survives the song change.
        h.PlaySong("C:\\Music\\None.mp3", "None", 100);
        h.Tick();
        h.Host().Select(0);
        h.Tick();
        h.Host().Pause();
        EXPECT_EQ(h.LineAt(1650), line) << c.name;
    }
}

TEST(TimingNudge, SaveTimingIntoAReadOnlyOrVanishedFileReportsAndLosesNothing) {
    for (const bool vanished : {false, true}) {
        Nudge h;
        h.Wheel(4 * plat::WheelNotch);
        const std::filesystem::path real = h.Desk().MapPath(Lyric);
        if (vanished)
            std::filesystem::remove(real);
        else
            std::filesystem::permissions(real, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        const int line = h.LineAt(1650);
        const int count = h.S().CurrentLyric.Lines.Count();
        EXPECT_EQ(h.Choose({"Show", "Save Timing"}).Outcome, "chosen");
        ASSERT_EQ(h.Desk().ErrorBoxes().size(), 1u) << vanished;
        const std::string box = h.Desk().ErrorBoxes()[0];
        EXPECT_EQ(box.rfind("The timing could not be saved to ", 0), 0u) << box;
        EXPECT_NE(box.find("Band - Song.lrc"), std::string::npos) << box;
        if (vanished) {
            EXPECT_FALSE(h.FileExists(Lyric)) << "nothing is written in its place";
        } else {
            EXPECT_EQ(h.ReadFile(Lyric), Text);
            std::filesystem::permissions(real, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
        // The view and the nudge stay, so the save can be tried again.
        EXPECT_EQ(h.Viewer().TimingNudge(), 400);
        EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), count);
        EXPECT_EQ(h.LineAt(1650), line);
        EXPECT_EQ(h.S().DisplayMode, cantix::dmLyric);
        if (!vanished) {
            h.Choose({"Show", "Save Timing"});
            EXPECT_NE(h.ReadFile(Lyric).find("[offset:400]\r\n"), std::string::npos);
        }
    }
}

TEST(LyricDelay, ShowsEveryLyricLaterAndAClickSeeksToWhereItsLineShows) {
    struct Case {
        const char* ini;
        int position;
        int line;
    };
    const Case cases[] = {
        {"", 1200, 0},
        {"LyricDelay=500\r\n", 1200, -1},
        {"LyricDelay=500\r\n", 1501, 0},
        {"LyricDelay=-900\r\n", 1200, 1},
        {"LyricDelay=500\r\nExtendedLyrics=0\r\n", 1200, 0},
    };
    for (const Case& c : cases) {
        const bool classic = std::string(c.ini).find("ExtendedLyrics=0") != std::string::npos;
        Nudge h(c.ini, classic ? ClassicText : Text);
        EXPECT_EQ(h.LineAt(c.position), c.line) << c.ini << c.position;
    }
    // With a delay and a nudge both, a line the user clicks is seeked to
    // where the lyric shows it: its time, less the nudge, plus the delay.
    Nudge h("LyricDelay=500\r\nMode=1\r\n");
    h.Wheel(2 * plat::WheelNotch);
    h.LineAt(2600); // the lyric at 2.3 s: line 1 at the middle
    ASSERT_EQ(h.S().CurrentLine, 1);
    const int middle = h.Viewer().Image11.Height() / 2;
    h.Tick(6);
    h.Desk().Click(h.AtViewer(18 + 60, 20 + middle));
    ASSERT_FALSE(h.Host().Seeks.empty());
    EXPECT_EQ(h.Host().Seeks.back(), 2000 - 200 + 500);
}

} // namespace
