// plugin.ini: defaults, clamping, bad input, round trips and placement.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/window.h"
#include "settings/user_settings.h"
#include "support/harness.h"

namespace {

using test::Harness;

// key -> value of one section, in file order.
std::vector<std::pair<std::string, std::string>> SectionKeys(const std::string& ini,
                                                             const std::string& section) {
    // Walks the text line by line and remembers whether the latest header was the wanted one. The
    // result is a list rather than a map so that a test can check the file's order and so that
    // duplicate keys would still count.
    std::vector<std::pair<std::string, std::string>> keys;
    std::istringstream in(ini);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        // getline splits at the line feed alone, so the carriage return of a CRLF line has to go;
        // otherwise neither the header comparison nor the values would match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // The comparison is exact, including case, unlike the store's own lookup. A caller has
            // to spell the section as the file does.
            inside = line == "[" + section + "]";
            continue;
        }
        const auto eq = line.find('=');
        // The split is at the first '=', so a value may contain more of them. A line such as "=5"
        // counts as a pair with an empty key, while comments and lines without '=' are dropped.
        if (inside && eq != std::string::npos)
            keys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return keys;
}

// Pins the defaults twice: once against the setting table itself, and once as literal text in the
// saved file. A default changed in the table alone passes the loop but fails the list below.
TEST(SettingsStore, NoFileGivesEveryDefaultAndTheFirstQuitWritesAll55Keys) {
    Harness h;
    h.Init();
    for (const auto& e : cantix::UserSettings()) {
        if (e.Kind() == cantix::SettingKind::Text)
            EXPECT_EQ(e.Text(h.Settings()), e.DefaultText()) << e.Key();
        else
            EXPECT_EQ(e.Int(h.Settings()), e.DefaultInt()) << e.Key();
    }
    EXPECT_FALSE(h.Settings().ShowLyric());
    // Rectangles are given as left, top, right, bottom, so this is the default place (100, 100)
    // with size 275 x 116: 100 + 275 = 375 and 100 + 116 = 216.
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{100, 100, 375, 216}));
    EXPECT_EQ(h.Viewer().VisWidth, 325);
    EXPECT_EQ(h.Viewer().VisHeight, 261);
    EXPECT_FALSE(h.Viewer().Docked);
    h.Quit();
    const auto keys = SectionKeys(h.ReadFile(Harness::IniPath), "Cantorama");
    // An assertion rather than an expectation: with a wrong count the test stops here with a short
    // message instead of printing two long lists.
    ASSERT_EQ(keys.size(), 55u);
    const std::vector<std::pair<std::string, std::string>> expectedStart = {
        {"DockFlag", "0"},
        {"ScreenPosX", "100"},
        {"ScreenPosY", "100"},
        {"Width", "275"},
        {"Height", "116"},
        {"VisWidth", "325"},
        {"VisHeight", "261"},
        {"FullScreen", "0"},
        {"Font1Size", "10"},
        {"Font2Size", "10"},
        {"Font1Name", "MS Sans Serif"},
        {"Font2Name", "MS Sans Serif"},
        {"Font1Color", "65280"},
        {"Font2Color", "16777215"},
        {"Font1Style", "0"},
        {"Font2Style", "1"},
        {"AdjustSpecial", "1"},
        {"AdjustLineH", "1"},
        {"Centered", "1"},
        {"Mode", "2"},
        {"LineHeight", "30"},
        {"Attraction", "10"},
        {"Shape2Color", "0"},
        {"Shape3Color", "4194368"},
        {"LyricsPath", ""},
        {"StayOnTop", "0"},
        {"EditAfterTT", "1"},
        {"ShowLyric", "0"},
        {"VisPerform", "8"},
        {"Shape1Color", "65535"},
        {"Shape4Color", "96"},
        {"Shape5Color", "16777024"},
        {"Shape6Color", "32768"},
        {"StarsColor", "16777215"},
        {"Complexity", "20"},
        {"Waves", "13"},
        {"SunSize", "5"},
        {"Activity", "5"},
        {"SpecSize", "5"},
        {"SpecFade", "10"},
        {"SpecSpeed", "3"},
        {"ShowSun", "1"},
        {"ShowSpec", "1"},
        {"ShowStars", "1"},
        {"ShowTitle", "1"},
        {"UseSkinSet", "1"},
        {"ExtendedLyrics", "1"},
        {"FindOnline", "0"},
        {"LyricServer", cantix::DefaultLyricServer},
        {"ShowCompanions", "1"},
        {"LyricDelay", "0"},
        {"DesktopFontSize", "32"},
        {"DesktopX", std::to_string(cantix::DesktopUnplaced)},
        {"DesktopY", std::to_string(cantix::DesktopUnplaced)},
        {"DesktopLocked", "0"}};
    // Comparing the vectors checks keys, values and their order, so inserting a setting in the
    // middle of the table or reordering it fails here too.
    EXPECT_EQ(keys, expectedStart);
}

// Each case stores one key alone, so the other settings stay at their defaults and cannot
// influence the result.
TEST(SettingsStore, ValuesOutsideTheirRangesAreClampedOnLoad) {
    struct Case {
        const char* key;
        const char* stored;
        int loaded;
    };
    // Most numbers go to the nearest bound, as 71 becomes 70 for LineHeight. Mode is different: 3
    // and -2 both become -1, not the nearest valid mode. Switches turn a non-zero number such as 7
    // into 1, and a colour of -1 is kept as it is. The values just past a bound catch limits that
    // are off by one.
    const Case cases[] = {
        {"Font1Size", "40", 30},
        {"Font2Size", "4", 5},
        {"LineHeight", "3", 6},
        {"LineHeight", "71", 70},
        {"Attraction", "0", 1},
        {"Attraction", "51", 50},
        {"VisPerform", "20", 12},
        {"VisPerform", "-1", 0},
        {"Complexity", "1", 2},
        {"Complexity", "58", 57},
        {"Waves", "2", 3},
        {"Waves", "31", 30},
        {"SunSize", "21", 20},
        {"Activity", "0", 1},
        {"SpecSize", "11", 10},
        {"SpecFade", "21", 20},
        {"SpecSpeed", "0", 1},
        {"Mode", "3", -1},
        {"Mode", "-2", -1},
        {"Mode", "0", 0},
        {"Font1Style", "31", 15},
        {"ShowSun", "7", 1},
        {"ShowSun", "0", 0},
        {"Shape2Color", "-1", -1},
        {"ExtendedLyrics", "0", 0},
        {"ExtendedLyrics", "2", 1},
        {"ShowCompanions", "0", 0},
        {"ShowCompanions", "5", 1},
        {"LyricDelay", "-5001", -5000},
        {"LyricDelay", "5001", 5000},
        {"LyricDelay", "-40", -40},
    };
    for (const Case& c : cases) {
        // A fresh harness per case, since the file has to be in place before Init reads it and
        // nothing may carry over from the previous case.
        Harness h;
        h.WriteFile(Harness::IniPath,
                    std::string("[Cantorama]\r\n") + c.key + "=" + c.stored + "\r\n");
        h.Init();
        const auto& table = cantix::UserSettings();
        // Key() is turned into a string so that characters are compared and not addresses.
        auto it = std::find_if(table.begin(), table.end(),
                               [&](auto& e) { return std::string(e.Key()) == c.key; });
        // Stops the test before the iterator is dereferenced below, which would be undefined at
        // the end of the table.
        ASSERT_NE(it, table.end());
        EXPECT_EQ(it->Int(h.Settings()), c.loaded) << c.key << "=" << c.stored;
    }
}

// An unknown mode is not put back to the default of 2: it becomes None, and quitting writes that
// as -1, replacing the stored 5.
TEST(SettingsStore, ModeOutOfRangeReadsMinusOneAndIsSavedSo) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nMode=5\r\n");
    h.Init();
    EXPECT_EQ(h.Settings().Mode(), cantix::TLyricMode::None);
    h.Quit();
    // The line break in front ties the match to the whole key, so a longer key that merely ends in
    // "Mode" could not satisfy it.
    EXPECT_NE(h.ReadFile(Harness::IniPath).find("\r\nMode=-1\r\n"), std::string::npos);
}

// The loop asks for little, namely plausible numbers and a complete file after quitting. Exact
// results are checked afterwards for the one file whose outcome is fixed.
TEST(SettingsStore, GarbageFilesGiveDefaultsAndNeverCrash) {
    const std::string longName(300, 'x');
    const char* files[] = {
        "",
        "garbage\r\nno section here\r\n=\r\n[\r\n]]]\r\n",
        "[Other]\r\nLineHeight=50\r\n",
        "[Cantorama]\r\nLineHeight=\r\nWaves=abc\r\nSunSize=  7  \r\nComplexity=12xyz\r\n"
        "Attraction=99999999999999999999\r\nSpecSize=-99999999999\r\n=5\r\nnoequals\r\n",
        "\x01\x02\xff\xfe[Cantorama\r\n\0\0\0",
    };
    for (const char* f : files) {
        Harness h;
        h.WriteFile(Harness::IniPath, f);
        h.Init();
        for (const auto& e : cantix::UserSettings()) {
            // Text settings are passed over, since they have no numeric range to check.
            if (e.Kind() == cantix::SettingKind::Integer) {
                const int v = e.Int(h.Settings());
                const std::string key = e.Key();
                // The desktop lyric's place may lie left of or above the
                // primary monitor; unstored, it is the unplaced mark.
                if (key == "DesktopX" || key == "DesktopY") {
                    EXPECT_EQ(v, cantix::DesktopUnplaced) << key;
                } else if (key != "Mode") {
                    // Mode is left out because -1 is a valid result for it. LyricDelay could be
                    // negative too, but none of these files stores it, so it stays at 0.
                    EXPECT_GE(v, 0) << key;
                }
            }
        }
        h.Quit();
        // At least 55 and not exactly 55: a stray line such as "=5" inside the section may survive
        // the save, and SectionKeys counts it as a pair.
        EXPECT_GE(SectionKeys(h.ReadFile(Harness::IniPath), "Cantorama").size(), 55u);
    }
    // The cases where the rules fix the result.
    Harness h;
    h.WriteFile(Harness::IniPath, files[3]);
    h.Init();
    EXPECT_EQ(h.Settings().LineHeight(), 30); // empty value: the default
    EXPECT_EQ(h.Settings().Waves(), 3);       // no digits: 0, clamped to 3
    // SunSize is the one entry here that yields 7, its default being 5, so the blanks around the
    // stored number do no harm.
    EXPECT_EQ(h.Config().SpinEdit7.Value(), 7);
    EXPECT_EQ(h.Config().SpinEdit5.Value(), 12); // digits up to the first non-digit
    EXPECT_EQ(h.Config().SpinEdit8.Value(), 1);
}

// Covers one text that ends up in a font of the dialog and one read straight from the settings.
// Both are stored with 300 characters and keep the first 254.
TEST(SettingsStore, TextsAreCutTo254Characters) {
    Harness h;
    const std::string name(300, 'N');
    h.WriteFile(Harness::IniPath,
                "[Cantorama]\r\nFont1Name=" + name + "\r\nLyricsPath=" + name + "\r\n");
    h.Init();
    EXPECT_EQ(h.Config().StaticText1.Font.Name, std::string(254, 'N'));
    EXPECT_EQ(h.Settings().LyricsPath(), std::string(254, 'N'));
}

// The stored number is a sum of bits: bold 1, italic 2, underline 4, strike-out 8. So 10 is italic
// with strike-out and 9 is bold with strike-out.
TEST(SettingsStore, FontStylesRoundTrip) {
    struct Case {
        const char* stored;
        int style;
    };
    // The last two cases show that higher bits are masked off and not clamped: 16 has none of the
    // low four bits and gives 0, where clamping would give 15, and 17 leaves 1, bold.
    for (Case c : {Case{"10", plat::fsItalic | plat::fsStrikeOut},
                   Case{"9", plat::fsBold | plat::fsStrikeOut}, Case{"0", 0}, Case{"15", 15},
                   Case{"16", 0}, Case{"17", plat::fsBold}}) {
        Harness h;
        h.WriteFile(Harness::IniPath,
                    std::string("[Cantorama]\r\nFont2Style=") + c.stored + "\r\n");
        h.Init();
        EXPECT_EQ(h.Config().StaticText2.Font.Style, c.style) << c.stored;
        h.Quit();
        // Saving writes the masked style, so a file that held 17 holds 1 after the first quit.
        EXPECT_NE(
            h.ReadFile(Harness::IniPath).find("Font2Style=" + std::to_string(c.style) + "\r\n"),
            std::string::npos);
    }
    EXPECT_EQ(cantix::FontStyleToInt(plat::fsBold | plat::fsUnderline), 5);
}

// One stored colour reaches two places: Shape2Color becomes the back colour of the first sample
// and also the viewer's window colour. The two stored values differ, so swapped samples would be
// noticed.
TEST(SettingsStore, SwatchColoursAreMirroredIntoTheSamples) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShape2Color=255\r\nShape3Color=65280\r\n");
    h.Init();
    EXPECT_EQ(h.Config().StaticText1.BackColor, 255u);
    EXPECT_EQ(h.Config().StaticText2.BackColor, 65280u);
    EXPECT_EQ(h.Viewer().WindowColor(), 255u);
}

// A docked viewer stores its position as host corner minus viewer corner, not as screen
// coordinates. Left 50 gives 100 - 50 = 50, top -16 gives 100 + 16 = 116, and left 375 gives 100 -
// 375 = -275. Loading subtracts the stored number from the host's corner again.
TEST(Placement, DockedOffsetsAreStoredAndRestored) {
    // Host at (100, 100)-(375, 216).
    struct Case {
        int left, top;
        const char* x;
        const char* y;
    };
    for (Case c : {Case{50, -16, "50", "116"}, Case{375, 216, "-275", "-116"},
                   Case{100, 216, "0", "-116"}}) {
        // Declared outside the inner scope, because the saved text has to outlive the first
        // harness; that one is destroyed before the second is created.
        std::string ini;
        {
            Harness h;
            h.Init();
            h.Viewer().Docked = true;
            h.Viewer().SetBounds(c.left, c.top, 275, 116);
            h.Quit();
            ini = h.ReadFile(Harness::IniPath);
            auto keys = SectionKeys(ini, "Cantorama");
            // Looking up a missing key in the map yields an empty string, so an unwritten key
            // fails its comparison instead of breaking the test.
            std::map<std::string, std::string> m(keys.begin(), keys.end());
            EXPECT_EQ(m["DockFlag"], "1");
            EXPECT_EQ(m["ScreenPosX"], c.x);
            EXPECT_EQ(m["ScreenPosY"], c.y);
        }
        Harness h;
        h.WriteFile(Harness::IniPath, ini);
        h.Init();
        EXPECT_TRUE(h.Viewer().Docked);
        EXPECT_EQ(h.Viewer().Left(), c.left);
        EXPECT_EQ(h.Viewer().Top(), c.top);
    }
}

// The fallback uses the host's height, not the viewer's: top = 100 - 116 = -16. With the stored
// height of 145 the bottom edge lies at 129, overlapping the host, whose top is at 100.
TEST(Placement, DockedWithoutOffsetsSitsOneHostHeightAboveTheHost) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nDockFlag=1\r\nWidth=300\r\nHeight=145\r\n");
    h.Init();
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{100, -16, 400, 129}));
    // Its bottom edge is not on the host's top: only the left edges are aligned.
    EXPECT_FALSE(h.Viewer().DockEdges.Bottom);
}

TEST(Placement, UndockedPositionAndSizesRoundTrip) {
    Harness h;
    h.WriteFile(Harness::IniPath,
                "[Cantorama]\r\nScreenPosX=-40\r\nScreenPosY=700\r\nWidth=350\r\nHeight=174\r\n"
                "VisWidth=400\r\nVisHeight=300\r\n");
    h.Init();
    // Undocked, the stored position is plain screen coordinates: -40 + 350 = 310 and 700 + 174 =
    // 874. A position partly off the screen is kept and not pulled back.
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{-40, 700, 310, 874}));
    EXPECT_EQ(h.Viewer().VisWidth, 400);
    EXPECT_EQ(h.Viewer().VisHeight, 300);
    h.Quit();
    const auto keys = SectionKeys(h.ReadFile(Harness::IniPath), "Cantorama");
    std::map<std::string, std::string> m(keys.begin(), keys.end());
    EXPECT_EQ(m["ScreenPosX"], "-40");
    EXPECT_EQ(m["ScreenPosY"], "700");
    EXPECT_EQ(m["Width"], "350");
    EXPECT_EQ(m["VisHeight"], "300");
}

// The extremes of int are there because adding a width to a left edge, or negating an offset,
// could overflow. Whatever is stored, the plug-in has to start, run its timer and paint.
TEST(Placement, AbsurdStoredSizesStartThePlugInAllTheSame) {
    for (const char* size :
         {"Width=100000\r\nHeight=100000\r\n", "Width=20000\r\nHeight=20000\r\n",
          "Width=-50\r\nHeight=3\r\n", "Width=2147483647\r\nHeight=-2147483648\r\n",
          "DockFlag=1\r\nScreenPosX=-2147483648\r\nScreenPosY=2147483647\r\n"}) {
        Harness h;
        h.WriteFile(Harness::IniPath, std::string("[Cantorama]\r\nShowLyric=1\r\n") + size);
        // With ShowLyric=1 and a matching lyric file, the ticks lead into the lyric view, so the
        // painter also has to cope with the resulting size.
        h.WriteFile("C:\\Winamp\\Song.lrc", "[00:01]One\r\n[00:02]Two\r\n");
        h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
        h.Init();
        h.Tick(3);
        h.Render();
        EXPECT_TRUE(h.S().PluginActive) << size;
        EXPECT_EQ(h.Viewer().TimerPeriod(100), 100u) << size;
        // front() is evaluated only if the expectation fails, that is when there is at least one
        // box to show.
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty()) << size << h.Desk().ErrorBoxes().front();
        EXPECT_LE(h.Viewer().Image11.Picture().Width(), 8192);
        EXPECT_LE(h.Viewer().Width(), plat::MaxFormSize().Width) << size;
        EXPECT_LE(h.Viewer().Height(), plat::MaxFormSize().Height) << size;
    }
}

TEST(Placement, AStoredFullScreenStartsFullScreenAndIsStoredWithTheWindowedPosition) {
    Harness h;
    h.WriteFile(Harness::IniPath,
                "[Cantorama]\r\nFullScreen=1\r\nScreenPosX=300\r\nScreenPosY=200\r\n");
    h.Init();
    EXPECT_TRUE(h.Viewer().FullScreen1.Checked());
    EXPECT_FALSE(h.Viewer().Windowed1.Checked());
    // The window is larger than the screen and starts off its corner. The picture inside begins at
    // (18, 20), which puts its origin at -18 + 18 = 0 and -20 + 20 = 0 on the screen.
    EXPECT_EQ(h.Viewer().Bounds(),
              (plat::Rect{-18, -20, -18 + 1061, -20 + 797})); // a 1024 x 768 screen
    EXPECT_EQ(h.Viewer().Image11.BoundsRect(), (plat::Rect{18, 20, 18 + 1025, 20 + 768}));
    h.Quit();
    const auto keys = SectionKeys(h.ReadFile(Harness::IniPath), "Cantorama");
    std::map<std::string, std::string> m(keys.begin(), keys.end());
    EXPECT_EQ(m["FullScreen"], "1");
    EXPECT_EQ(m["ScreenPosX"], "300");
    EXPECT_EQ(m["ScreenPosY"], "200");
    // Position and size are treated differently: the position saved is the windowed one, while the
    // size saved is that of the full-screen window.
    EXPECT_EQ(m["Width"], "1061");
    EXPECT_EQ(m["Height"], "797");
}

TEST(Placement, OtherSectionsAndKeysOfTheFileSurvive) {
    Harness h;
    h.WriteFile(Harness::IniPath,
                "; comment\r\n[Other]\r\nA=1\r\n[cantorama]\r\nextra=keep\r\nwidth=300\r\n");
    h.Init();
    EXPECT_EQ(h.Viewer().Width(), 300); // keys and sections match without regard to case
    h.Quit();
    const std::string ini = h.ReadFile(Harness::IniPath);
    // rfind with position 0 can match only at the very start, so this means "begins with". The
    // check stops before the width line, whose value belongs to the plug-in.
    EXPECT_EQ(ini.rfind("; comment\r\n[Other]\r\nA=1\r\n[cantorama]\r\nextra=keep\r\n", 0), 0u)
        << ini;
    // The 55 settings plus "extra". The lower-case "width" was reused; a second "Width" beside it
    // would make 57. The section name is given in lower case because SectionKeys heeds case.
    EXPECT_EQ(SectionKeys(ini, "cantorama").size(), 56u);
}

} // namespace

namespace {

// The store's values by key, as plugin.ini writes them.
std::map<std::string, std::string> StoreValues(const cantix::TSettings& values) {
    // A map sorted by key, so two stores can be compared whatever the order of the table or of
    // loading. Text() is used for numbers as well, which gives all kinds one form.
    std::map<std::string, std::string> all;
    for (const auto& s : cantix::UserSettings())
        all[s.Key()] = s.Text(values);
    return all;
}

} // namespace

TEST(SettingsStore, LoadingGivesTheFilesValuesInAnyOrder) {
    // The size and line-height rules are a user's, not a load's: a line
    // height below twice the sizes survives, whichever key is read first.
    Harness h;
    // Both adjusting switches are on and the line height of 12 lies far below twice the larger
    // size, 2 * 20 = 40, so a rule applied while loading would change it.
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nAdjustSpecial=1\r\nAdjustLineH=1\r\n"
                                  "Font1Size=20\r\nFont2Size=8\r\nLineHeight=12\r\n");
    h.Init();
    EXPECT_EQ(h.Settings().Font1Size(), 20);
    EXPECT_EQ(h.Settings().Font2Size(), 8);
    EXPECT_EQ(h.Settings().LineHeight(), 12);
    // A bare settings object, filled key by key from the last table entry to the first, takes the
    // opposite order to a front-to-back load. If one key's loading altered another, the two
    // results could differ.
    cantix::TSettings reversed;
    const auto& table = cantix::UserSettings();
    plat::ProfileFile ini(Harness::IniPath);
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        cantix::LoadSetting(*it, reversed, ini, "Cantorama", it->Key());
    EXPECT_EQ(StoreValues(reversed), StoreValues(h.Settings()));
    // The live dialog shows the values loaded.
    EXPECT_EQ(h.Config().SpinEdit1.Value(), 20);
    EXPECT_EQ(h.Config().SpinEdit2.Value(), 8);
    EXPECT_EQ(h.Config().SpinEdit3.Value(), 12);
}
