// Extended reading of lyric files: decoding, the classic rules first, then the
// extended rules; and the search of the song's own directory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lyric/lyric.h"
#include "lyric_test_support.h"
#include "support/current_dir.h"
#include "support/lyric_print.h"
#include "support/test_files.h"

namespace {

using Entry = test::LyricEntry;
using test::Entries;
using test::Latin1ToUtf8;

std::string Fixture(const std::string& name) {
    return test::LyricFixture(name);
}

const cantix::LyricOptions kExtended{true};

struct ExtendedCase {
    const char* File; // under tests/data/lyric/ext/
    std::vector<Entry> Expected;
    bool Utf8 = false;
    // Header fields afterwards; the lyric held Language "uk" and By "old".
    const char* Artist = "";
    const char* Title = "";
    const char* Language = "uk";
    const char* By = "old";
    bool NeedsExtended = true; // the classic rules alone find no timed line
};

class ExtendedReading : public ::testing::TestWithParam<ExtendedCase> {};

TEST_P(ExtendedReading, ReadsTheFixture) {
    const ExtendedCase& c = GetParam();
    const std::string bytes = Fixture(std::string("ext/") + c.File);
    cantix::TLyric lyric;
    lyric.Artist = "old artist";
    lyric.Language = "uk";
    lyric.By = "old";
    cantix::ParseLyricText(bytes, lyric, kExtended);
    EXPECT_TRUE(lyric.Lines.Sorted());
    EXPECT_EQ(Entries(lyric.Lines), c.Expected);
    EXPECT_EQ(lyric.Utf8, c.Utf8);
    EXPECT_EQ(lyric.Lines.Utf8(), c.Utf8);
    EXPECT_EQ(lyric.Artist, c.Artist);
    EXPECT_EQ(lyric.Title, c.Title);
    EXPECT_EQ(lyric.Language, c.Language);
    EXPECT_EQ(lyric.By, c.By);

    // With extended reading off the file reads as the classic rules say.
    cantix::TLyric classic;
    cantix::ParseLyricText(bytes, classic, cantix::LyricOptions{false});
    EXPECT_FALSE(classic.Utf8);
    if (c.NeedsExtended)
        EXPECT_EQ(classic.Lines.Count(), 0);
    else
        EXPECT_GT(classic.Lines.Count(), 0);
}

const std::string kGrusse = "Gr\xC3\xBC\xC3\x9F"
                            "e";
const std::string kNiHao = "\xE4\xBD\xA0\xE5\xA5\xBD";
const std::string kSong = "\xE6\xAD\x8C";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ExtendedReading,
    ::testing::Values(
        ExtendedCase{"fraction_widths.lrc",
                     {{1500, "one digit"},
                      {2500, "two digits"},
                      {3500, "three digits"},
                      {4250, "colon fraction"}}},
        ExtendedCase{"one_digit_minutes.lrc",
                     {{62000, "one minute"}, {600000, "ten"}, {6000000, "hundred"}}},
        ExtendedCase{"mixed_line_ends.lrc",
                     {{1000, "lf"}, {2000, "crlf"}, {3000, "cr"}, {4000, "last"}}},
        ExtendedCase{"bom_utf8.lrc", {{1000, kGrusse}}, true, "K\xC3\xBCnstler"},
        // After a UTF-8 mark, a byte that is not UTF-8 stands for U+FFFD.
        ExtendedCase{"bom_utf8_invalid.lrc",
                     {{1000, "a\xEF\xBF\xBD"
                             "b"}},
                     true},
        ExtendedCase{"bom_utf16le.lrc", {{1000, kNiHao}}, true, "", kSong.c_str()},
        ExtendedCase{"bom_utf16be.lrc", {{1000, kNiHao}}, true, "", kSong.c_str()},
        ExtendedCase{"utf8_no_bom.lrc",
                     {{1000, "caf\xC3\xA9"}, {2000, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"}},
                     true},
        // Not valid UTF-8: the bytes stay as they are, for the ANSI code page.
        ExtendedCase{"gbk_like.lrc", {{1000, "\xC4\xE3\xBA\xC3"}}, false, "", "\xB8\xE8"},
        ExtendedCase{"headers.lrc", {{1000, "x"}}, false, "Band", "Song", "de", "Maker", true},
        ExtendedCase{"header_la.lrc", {{1000, "x"}}, false, "", "", "fr", "old", true},
        // A positive offset shows the lines earlier, never before 0.
        ExtendedCase{"offset_positive.lrc", {{0, "b"}, {500, "a"}}},
        ExtendedCase{"offset_negative.lrc", {{1250, "a"}}},
        ExtendedCase{"word_tags.lrc", {{1000, "Hello world"}, {3000, "mid tag"}}},
        ExtendedCase{"negative_time.lrc", {{1000, "[-1:00.00]kept"}}},
        ExtendedCase{"blanks.lrc",
                     {{1000, "spaced out"}, {2000, "spaced out"}, {3000, "indented"}}},
        ExtendedCase{"malformed_tags.lrc", {{1000, "good"}}},
        ExtendedCase{"ctrl_z.lrc", {{1000, "a"}}},
        // The classic rules read it, so their list stands: nothing trimmed,
        // the fraction line skipped; the word tag becomes a word time.
        ExtendedCase{"classic_ansi.lrc",
                     {{1000, "a x"}, {2000, "b  "}},
                     false,
                     "Band",
                     "",
                     "uk",
                     "old",
                     false},
        // Classic tags in UTF-8: the classic list, with the real characters;
        // the second line at 1 s equals the first but for case.
        ExtendedCase{"classic_utf8.lrc",
                     {{1000, "\xC3\xA9in"}, {2000, "zwei"}},
                     true,
                     "B\xC3\xA4nd",
                     "",
                     "uk",
                     "old",
                     false}),
    [](const ::testing::TestParamInfo<ExtendedCase>& info) {
        std::string name = info.param.File;
        return name.substr(0, name.find('.'));
    });

TEST(ExtendedReading, Utf8FileGivesTheListOfItsAnsiForm) {
    // The same lines in Windows-1252, read by the classic rules, give the
    // same entries once their texts are written in UTF-8.
    const std::string ansi = "[ar:B\xE4nd]\r\n[00:02]zwei\r\n[00:01]\xE9in\r\n[00:01]\xC9IN\r\n"
                             "[00:01]\xE9inz\r\n[00:01]Ein\r\n";
    cantix::TLyric fromAnsi;
    cantix::ParseLyricText(ansi, fromAnsi, kExtended);
    ASSERT_FALSE(fromAnsi.Utf8);
    cantix::TLyric fromUtf8;
    cantix::ParseLyricText(Latin1ToUtf8(ansi), fromUtf8, kExtended);
    ASSERT_TRUE(fromUtf8.Utf8);
    std::vector<Entry> expected;
    for (const Entry& e : Entries(fromAnsi.Lines))
        expected.emplace_back(e.first, Latin1ToUtf8(e.second));
    EXPECT_EQ(Entries(fromUtf8.Lines), expected);
    EXPECT_EQ(fromUtf8.Artist, Latin1ToUtf8(fromAnsi.Artist));
}

TEST(ExtendedReading, ClassicRulesCountCharactersNotBytes) {
    // "[0\xC3\xA9:12]x" is a seven-character tag in UTF-8 (the minutes field
    // stops at the accent), and a header's last character is a whole one.
    cantix::TLyric lyric;
    cantix::ParseLyricText("[0\xC3\xA9:12]x\r\n[ar:ab\xC3\xA9]\xC3\xA9\r\n", lyric, kExtended);
    ASSERT_TRUE(lyric.Utf8);
    EXPECT_EQ(Entries(lyric.Lines), (std::vector<Entry>{{12000, "x"}}));
    EXPECT_EQ(lyric.Artist, "ab\xC3\xA9]");
}

TEST(ExtendedReading, LargeOffsetsStayWithinTheKeys) {
    cantix::TLyric lyric;
    cantix::ParseLyricText("[offset:-99999999999]\n[999:99.999]a\n[00:00]b\n[0:01]c\n", lyric,
                           kExtended);
    for (const cantix::LineEntry e : lyric.Lines)
        EXPECT_EQ(e.Key(), cantix::TimeKey(99'999'999)) << e;
    EXPECT_EQ(lyric.Lines.Count(), 3);
}

// --- the song's own directory --------------------------------------------------

struct SongDirCase {
    const char* Name;
    std::vector<std::string> Files; // under the scratch directory
    bool Extended;
    const char* Found; // relative to the scratch directory; null: none
    // The song file relative to the scratch directory.
    const char* Song = "music\\Band - Song.mp3";
};

class SongDirectoryLookup : public ::testing::TestWithParam<SongDirCase> {};

TEST_P(SongDirectoryLookup, IsSearchedLastAndOnlyWhenExtended) {
    // Current directory, LyricsPath, then the song's own; in each ".lrc"
    // before ".txt", and for each the file's base name before the title's.
    // What was found is then read, each file telling its own name.
    const SongDirCase& c = GetParam();
    test::TestFiles files;
    files.MakeDir("cur");
    files.MakeDir("lyrics");
    files.MakeDir("music");
    for (const std::string& f : c.Files)
        files.Write(f, "[00:01]" + f + "\r\n");
    test::ScopedCurrentDirectory cwd(files.Path("cur"));
    std::string basePath = "previous";
    std::string baseName = "previous";
    cantix::TLyric lyric;
    lyric.FileName = "previous.lrc";
    const cantix::LyricOptions options{c.Extended};
    const bool found =
        cantix::FindLyricFile(files.Path(c.Song), "Band: Title.ogg", files.Path("lyrics"), basePath,
                              baseName, lyric, options);
    if (!c.Found) {
        EXPECT_FALSE(found);
        EXPECT_EQ(baseName, " Title");
        EXPECT_EQ(basePath, "previous");
        EXPECT_EQ(lyric.FileName, "previous.lrc");
        return;
    }
    ASSERT_TRUE(found);
    const std::string rel(c.Found);
    // A file in the current directory is named by its bare name, one beside
    // the song by the song's directory as the host gave it.
    const std::string song = files.Path(c.Song);
    std::string name = files.Path(rel);
    if (rel.starts_with("cur\\")) name = rel.substr(4);
    if (rel.starts_with("music\\"))
        name = song.substr(0, song.find_last_of("\\/") + 1) + rel.substr(6);
    EXPECT_EQ(lyric.FileName, name);
    EXPECT_EQ(basePath, name.substr(0, name.size() - 4));
    const std::size_t sep = rel.find_last_of('\\');
    EXPECT_EQ(baseName, rel.substr(sep + 1, rel.size() - sep - 5));
    cantix::ReadLyricFile(lyric, options);
    EXPECT_EQ(Entries(lyric.Lines), (std::vector<Entry>{{1000, rel}}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SongDirectoryLookup,
    ::testing::Values(
        SongDirCase{"beside_the_song", {"music\\Band - Song.lrc"}, true, "music\\Band - Song.lrc"},
        SongDirCase{
            "txt_beside_the_song", {"music\\Band - Song.txt"}, true, "music\\Band - Song.txt"},
        SongDirCase{"by_title_beside_the_song", {"music\\ Title.txt"}, true, "music\\ Title.txt"},
        SongDirCase{"lrc_by_title_before_txt_by_file",
                    {"music\\Band - Song.txt", "music\\ Title.lrc"},
                    true,
                    "music\\ Title.lrc"},
        SongDirCase{"file_name_before_title",
                    {"music\\ Title.lrc", "music\\Band - Song.lrc"},
                    true,
                    "music\\Band - Song.lrc"},
        SongDirCase{"lyrics_path_before_the_song_directory",
                    {"music\\Band - Song.lrc", "lyrics\\ Title.txt"},
                    true,
                    "lyrics\\ Title.txt"},
        SongDirCase{"current_directory_first",
                    {"music\\Band - Song.lrc", "lyrics\\Band - Song.lrc", "cur\\ Title.txt"},
                    true,
                    "cur\\ Title.txt"},
        SongDirCase{"song_path_with_slashes",
                    {"music\\Band - Song.lrc"},
                    true,
                    "music\\Band - Song.lrc",
                    "music/Band - Song.mp3"},
        SongDirCase{"nowhere", {"other\\Band - Song.lrc"}, true, nullptr},
        SongDirCase{
            "classic_directories_when_off", {"lyrics\\ Title.lrc"}, false, "lyrics\\ Title.lrc"},
        SongDirCase{"not_searched_when_off", {"music\\Band - Song.lrc"}, false, nullptr}),
    [](const ::testing::TestParamInfo<SongDirCase>& info) { return std::string(info.param.Name); });

TEST(SongDirectoryLookup, NameWithoutDirectoryAddsNone) {
    // A bare song name has no directory of its own beyond the current one,
    // and a title with separators cannot lead the lookup anywhere.
    test::TestFiles files;
    files.Write("cur\\x.lrc", "[00:01]x\r\n");
    test::ScopedCurrentDirectory cwd(files.Path("cur"));
    std::string basePath;
    std::string baseName;
    cantix::TLyric lyric;
    EXPECT_TRUE(
        cantix::FindLyricFile("x.mp3", "a\\..\\y", "", basePath, baseName, lyric, kExtended));
    EXPECT_EQ(lyric.FileName, "x.lrc");
    EXPECT_TRUE(
        cantix::FindLyricFile("song.mp3", "..\\..\\x", "", basePath, baseName, lyric, kExtended));
    EXPECT_EQ(lyric.FileName, "x.lrc");
}

TEST(ReadLyricFileExtended, ReadsThroughThePlatform) {
    test::TestFiles files;
    files.Write("a.lrc", Fixture("ext/bom_utf16le.lrc"));
    cantix::TLyric lyric;
    lyric.FileName = files.Path("a.lrc");
    cantix::ReadLyricFile(lyric, kExtended);
    EXPECT_TRUE(lyric.Utf8);
    EXPECT_EQ(Entries(lyric.Lines), (std::vector<Entry>{{1000, kNiHao}}));
    cantix::ReadLyricFile(lyric);
    EXPECT_FALSE(lyric.Utf8);
    EXPECT_EQ(lyric.Lines.Count(), 0);
}

} // namespace
