// How the ExtendedLyrics setting and a found file without timed lines show
// through the plug-in: lookup in the song's own folder, decoded text, and the
// visualisation with "File" open for a file of plain lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "support/harness.h"

namespace {

using cantix::dmLyric;
using cantix::dmVisualization;
using test::Harness;

constexpr const char* Song = "C:\\Music\\Band - Song.mp3";

struct File {
    const char* Path;
    const char* Bytes;
};

// What the user sees after the first tick.
struct Seen {
    cantix::TDisplayMode Mode;
    bool FileEnabled;
    bool LyricEnabled;
    std::vector<std::string> Entries; // the lines' texts in list order
    bool Utf8 = false;
    const char* FileName = ""; // the lyric file named for the song, when one was found
};

struct Case {
    const char* Name;
    std::vector<File> Files;
    Seen Extended; // ExtendedLyrics=1
    Seen Classic;  // ExtendedLyrics=0
};

std::vector<std::string> Texts(const cantix::TLyric& lyric) {
    std::vector<std::string> texts;
    for (const auto& entry : lyric.Lines)
        texts.emplace_back(cantix::EntryText(entry));
    return texts;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"lyric beside the song only",
         {{"C:\\Music\\Band - Song.lrc", "[00:10]One\r\n[00:20]Two\r\n"}},
         {dmLyric, false, true, {"One", "Two"}, false, "C:\\Music\\Band - Song.lrc"},
         {dmVisualization, true, false, {}, false, ""}},
        {"beside the song and in the lyrics path: the lyrics path first",
         {{"C:\\Music\\Band - Song.lrc", "[00:10]Beside\r\n"},
          {"C:\\Lyrics\\Band - Song.lrc", "[00:10]Path\r\n"}},
         {dmLyric, false, true, {"Path"}, false, "C:\\Lyrics\\Band - Song.lrc"},
         {dmLyric, false, true, {"Path"}, false, "C:\\Lyrics\\Band - Song.lrc"}},
        {"a .txt of plain lines",
         {{"C:\\Winamp\\Band - Song.txt", "First line\r\nSecond line\r\n"}},
         {dmVisualization, true, false, {}, false, "Band - Song.txt"},
         {dmVisualization, true, false, {}, false, "Band - Song.txt"}},
        // Headers alone make no lyric to show either (a lyric without lines
        // never reaches the lyric modes through a song change now).
        {"headers only",
         {{"C:\\Winamp\\Band - Song.lrc", "[ar:Nobody]\r\n[ti:Nothing]\r\n"}},
         {dmVisualization, true, false, {}, false, "Band - Song.lrc"},
         {dmVisualization, true, false, {}, false, "Band - Song.lrc"}},
        {"plain lines beside the song",
         {{"C:\\Music\\Band - Song.txt", "Only text\nno tags\n"}},
         {dmVisualization, true, false, {}, false, "C:\\Music\\Band - Song.txt"},
         {dmVisualization, true, false, {}, false, ""}},
        {"UTF-8 with fraction tags and LF line ends",
         {{"C:\\Lyrics\\Band - Song.lrc", "[ar:K\xC3\xBCnstler]\n[00:10.50]Gr\xC3\xBC\xC3\x9F"
                                          "e\n[00:20.00]\xE4\xBD\xA0\xE5\xA5\xBD\n"}},
         {dmLyric,
          false,
          true,
          {"Gr\xC3\xBC\xC3\x9F"
           "e",
           "\xE4\xBD\xA0\xE5\xA5\xBD"},
          true,
          "C:\\Lyrics\\Band - Song.lrc"},
         {dmVisualization, true, false, {}, false, "C:\\Lyrics\\Band - Song.lrc"}},
        {"an ANSI file of classic tags",
         {{"C:\\Winamp\\Band - Song.lrc", "[00:20]Zwei\r\n[00:10]Caf\xE9\r\n"}},
         {dmLyric, false, true, {"Caf\xE9", "Zwei"}, false, "Band - Song.lrc"},
         {dmLyric, false, true, {"Caf\xE9", "Zwei"}, false, "Band - Song.lrc"}},
    };
    return cases;
}

void Expect(Harness& h, const Seen& seen, const std::string& what) {
    EXPECT_EQ(h.S().DisplayMode, seen.Mode) << what;
    EXPECT_EQ(h.Viewer().File2.Enabled, seen.FileEnabled) << what;
    EXPECT_EQ(h.Viewer().Lyric1.Enabled, seen.LyricEnabled) << what;
    EXPECT_TRUE(h.Viewer().Visible()) << what;
    if (seen.Mode == dmLyric) {
        EXPECT_EQ(Texts(h.S().CurrentLyric), seen.Entries) << what;
        EXPECT_EQ(h.S().CurrentLyric.Utf8, seen.Utf8) << what;
    }
    EXPECT_EQ(h.S().CurrentLyric.FileName, seen.FileName) << what;
    EXPECT_TRUE(h.Desk().ErrorBoxes().empty()) << what;
}

TEST(LyricReading, EachCaseWithExtendedReadingOnAndOff) {
    for (const Case& c : Cases()) {
        for (const bool extended : {true, false}) {
            Harness h;
            h.WriteFile(Harness::IniPath,
                        std::string("[Cantorama]\r\nShowLyric=1\r\nLyricsPath=C:\\Lyrics\r\n"
                                    "ExtendedLyrics=") +
                            (extended ? "1" : "0") + "\r\n");
            for (const File& f : c.Files)
                h.WriteFile(f.Path, f.Bytes);
            h.PlaySong(Song, "Band - Song", 200);
            h.Init();
            h.Tick();
            Expect(h, extended ? c.Extended : c.Classic,
                   std::string(c.Name) + (extended ? " (extended)" : " (classic)"));
        }
    }
}

TEST(LyricReading, ExtendedReadingIsOnWithoutTheKey) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShowLyric=1\r\n");
    h.WriteFile("C:\\Music\\Band - Song.lrc", "[00:01.25]Beside\n");
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    EXPECT_TRUE(h.Settings().ExtendedLyrics());
    EXPECT_EQ(h.Config().CheckBox12.Caption(), "Read extended lyric files");
    h.Tick();
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    ASSERT_EQ(h.S().CurrentLyric.Lines.Count(), 1);
    EXPECT_EQ(cantix::EntryTime(h.S().CurrentLyric.Lines[0]), 1250);
    EXPECT_EQ(h.S().LyricBasePath, "C:\\Music\\Band - Song");
    EXPECT_EQ(h.S().LyricBaseName, "Band - Song");
}

// With ShowLyric off nothing is shown, but the menu still tells a file of
// timed lines from one without; the lyric in memory is left alone.
TEST(LyricReading, WithShowLyricOffTheMenuTellsWhetherTheFileHoldsTimedLines) {
    struct MenuCase {
        const char* bytes;
        bool fileEnabled;
    };
    for (const MenuCase c : {MenuCase{"[00:10]One\r\n", false}, MenuCase{"Plain\r\nText\r\n", true},
                             MenuCase{"[00:10.00]Fraction\n", false}}) {
        Harness h;
        h.WriteFile("C:\\Winamp\\Band - Song.lrc", c.bytes);
        h.PlaySong(Song, "Band - Song", 200);
        h.Init();
        h.Tick();
        EXPECT_EQ(h.S().DisplayMode, dmVisualization) << c.bytes;
        EXPECT_EQ(h.Viewer().File2.Enabled, c.fileEnabled) << c.bytes;
        EXPECT_EQ(h.Viewer().Lyric1.Enabled, !c.fileEnabled) << c.bytes;
        EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 0) << c.bytes;
    }
}

// The mend holds on its own: a lyric that has timed lines after one without
// shows again, and the menu follows each song.
TEST(LyricReading, ASongWithTimedLinesAfterOneWithoutShowsTheLyric) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShowLyric=1\r\nExtendedLyrics=0\r\n");
    h.WriteFile("C:\\Winamp\\Plain.txt", "no tags here\r\n");
    h.WriteFile("C:\\Winamp\\Timed.lrc", "[00:01]a\r\n[00:02]b\r\n");
    h.PlaySong("C:\\Music\\Plain.mp3", "Plain", 100);
    h.Init();
    h.Tick();
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_TRUE(h.Viewer().File2.Enabled);
    h.PlaySong("C:\\Music\\Timed.mp3", "Timed", 100);
    h.Tick();
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    EXPECT_FALSE(h.Viewer().File2.Enabled);
    EXPECT_TRUE(h.Viewer().Lyric1.Enabled);
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 2);
    h.PlaySong("C:\\Music\\Plain.mp3", "Plain", 100);
    h.Tick();
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_TRUE(h.Viewer().File2.Enabled);
    EXPECT_FALSE(h.Viewer().Lyric1.Enabled);
}

// A song titled or named like a device shows no lyric and no box, although
// a file of that name waits in every directory the lookup searches; a title
// with a slash finds the lyric named after the whole title.
TEST(LyricReading, DeviceNamesAreNoLyricFilesAndASlashBelongsToTheTitle) {
    struct Case {
        const char* file;
        const char* title;
        bool shown;
        const char* baseName;
    };
    const Case cases[] = {
        {"C:\\Music\\COM1.mp3", "COM1", false, "_COM1"},
        {"C:\\Music\\track.mp3", "com1.mp3", false, "_com1"},
        {"C:\\Music\\aux.ogg", "Band - Song", false, "Band - Song"},
        {"C:\\Music\\track.mp3", "NUL", false, "_NUL"},
        {"C:\\Music\\track.mp3", "AC/DC - Back in Black", true, "AC_DC - Back in Black"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShowLyric=1\r\nLyricsPath=C:\\Lyrics\r\n");
        for (const char* dir : {"C:\\Winamp\\", "C:\\Lyrics\\", "C:\\Music\\"})
            for (const char* name : {"COM1", "com1", "aux", "NUL", "DC - Back in Black"})
                h.WriteFile(std::string(dir) + name + ".lrc", "[00:01]device\r\n");
        h.WriteFile("C:\\Lyrics\\AC_DC - Back in Black.lrc", "[00:01]title\r\n");
        h.PlaySong(c.file, c.title, 200);
        h.Init();
        h.Tick();
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty()) << c.title;
        EXPECT_EQ(h.S().DisplayMode, c.shown ? dmLyric : dmVisualization) << c.title;
        EXPECT_EQ(h.S().LyricBaseName, c.baseName) << c.title;
        if (c.shown) {
            ASSERT_EQ(h.S().CurrentLyric.Lines.Count(), 1) << c.title;
            EXPECT_EQ(cantix::EntryText(h.S().CurrentLyric.Lines[0]), "title");
        }
    }
}

// The setting is saved with the others, after the placement keys.
TEST(LyricReading, TheSettingIsSavedLastInTheSection) {
    for (const char* stored : {"0", "1"}) {
        Harness h;
        h.WriteFile(Harness::IniPath,
                    std::string("[Cantorama]\r\nExtendedLyrics=") + stored + "\r\nShowLyric=1\r\n");
        h.Init();
        EXPECT_EQ(h.Config().CheckBox12.Checked(), stored[0] == '1');
        h.Quit();
        const std::string ini = h.ReadFile(Harness::IniPath);
        // The key keeps its place in a file that already had it; in a fresh
        // file it comes last.
        EXPECT_NE(ini.find(std::string("ExtendedLyrics=") + stored + "\r\n"), std::string::npos)
            << ini;
    }
    Harness h;
    h.Init();
    h.Quit();
    const std::string ini = h.ReadFile(Harness::IniPath);
    // The online lookup's two keys, the companion lines, the delay and the
    // desktop lyric's four come after it, later additions.
    const std::string last = std::string("UseSkinSet=1\r\nExtendedLyrics=1\r\nFindOnline=0\r\n"
                                         "LyricServer=") +
                             cantix::DefaultLyricServer +
                             "\r\nShowCompanions=1\r\nLyricDelay=0\r\nDesktopFontSize=32\r\n"
                             "DesktopX=" +
                             std::to_string(cantix::DesktopUnplaced) +
                             "\r\nDesktopY=" + std::to_string(cantix::DesktopUnplaced) +
                             "\r\nDesktopLocked=0\r\n";
    ASSERT_GE(ini.size(), last.size());
    EXPECT_EQ(ini.substr(ini.size() - last.size()), last) << ini;
}

} // namespace
