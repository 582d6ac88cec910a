// Base names, the line rules of the lyric reader, and its robustness.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lyric/lyric.h"
#include "lyric_test_support.h"
#include "platform/collation.h"
#include "platform/errors.h"
#include "support/lyric_print.h"
#include "support/test_files.h"
#include "support/timed_entries.h"

namespace {

using cantix::TimeKey;

using Entry = test::LyricEntry;
using test::Entries;

std::string Fixture(const std::string& name) {
    return test::LyricFixture(name);
}

// --- base names ----------------------------------------------------------------

struct BaseNameCase {
    const char* Text;
    const char* Base;
};

class SongBaseNameTable : public ::testing::TestWithParam<BaseNameCase> {};

// The directory ends at the last backslash or colon, so "Live: Intro" keeps " Intro" with its
// leading blank. The end is cut at the first dot among the last five characters; without a dot
// there the name stays whole.
TEST_P(SongBaseNameTable, CutsDirectoryAndShortExtension) {
    EXPECT_EQ(cantix::SongBaseName(GetParam().Text), GetParam().Base) << GetParam().Text;
}

// Worked for the dot: "track.ogg.mp3" ends in "g.mp3", so the cut falls at its last dot and
// "track.ogg" stays. "a.b.c" is five characters in all, so both dots are in reach and the first
// one cuts, giving "a". "name.webm6" ends in "webm6", which holds no dot.
INSTANTIATE_TEST_SUITE_P(
    Table, SongBaseNameTable,
    ::testing::Values(BaseNameCase{"D:\\Music\\Band - Song.mp3", "Band - Song"},
                      BaseNameCase{"song.flac", "song"}, BaseNameCase{"track.ogg.mp3", "track.ogg"},
                      BaseNameCase{"Live: Intro", " Intro"}, BaseNameCase{"Vol. 2", "Vol"},
                      BaseNameCase{"", ""}, BaseNameCase{"C:", ""}, BaseNameCase{"C:\\dir\\", ""},
                      // A dot before the last five characters is not an extension.
                      BaseNameCase{"name.webm6", "name.webm6"}, BaseNameCase{"a.b.c", "a"},
                      BaseNameCase{".mp3", ""}, BaseNameCase{"x:y\\z.mp3", "z"},
                      // A slash is a character of a title.
                      BaseNameCase{"AC/DC - Thunder", "AC/DC - Thunder"},
                      BaseNameCase{"AC/DC - Back in Black.mp3", "AC/DC - Back in Black"},
                      BaseNameCase{"x/../../Windows/win", "x/../../Windows/win"},
                      BaseNameCase{"a\\b/c", "b/c"}, BaseNameCase{"..", ""}));

// A fixture class of its own, although the case type is shared: a value table is bound to its
// fixture, so one class for both would run each table against both functions.
class SongFileBaseNameTable : public ::testing::TestWithParam<BaseNameCase> {};

// Here a slash ends the directory too, which is right for a path but not for a title:
// "x/../../Windows/win" gives "win", where SongBaseName keeps all of it.
TEST_P(SongFileBaseNameTable, CutsAtEitherSeparator) {
    EXPECT_EQ(cantix::SongFileBaseName(GetParam().Text), GetParam().Base) << GetParam().Text;
}

// The price of cutting at a slash shows in "D:\\Music/AC/DC - Thunder.mp3": the last slash lies
// inside the band's name, so "DC - Thunder" is left.
INSTANTIATE_TEST_SUITE_P(
    Table, SongFileBaseNameTable,
    ::testing::Values(BaseNameCase{"D:\\Music\\Band - Song.mp3", "Band - Song"},
                      BaseNameCase{"C:/Music/Band - Song.mp3", "Band - Song"},
                      BaseNameCase{"D:\\Music/AC/DC - Thunder.mp3", "DC - Thunder"},
                      BaseNameCase{"x/../../Windows/win", "win"}, BaseNameCase{"song.flac", "song"},
                      BaseNameCase{"C:", ""}, BaseNameCase{"http://radio.invalid/a.mp3", "a"}));

// --- lyric names -------------------------------------------------------------------

struct LyricNameCase {
    const char* Base;
    const char* Name;
};

class LyricNameTable : public ::testing::TestWithParam<LyricNameCase> {};

// Characters are replaced one for one by underscores, so two different base names can give the
// same lyric name. A device name gets an underscore in front instead.
TEST_P(LyricNameTable, HoldsNoSeparatorAndNamesNoDevice) {
    EXPECT_EQ(cantix::LyricName(GetParam().Base), GetParam().Name) << GetParam().Base;
}

// A device name counts only when it is the whole name, in either case: "con" becomes "_con", while
// "Console" stays. Dots are kept, but without separators around them the ".." in
// "x_.._.._Windows_win" no longer leads to a parent directory.
INSTANTIATE_TEST_SUITE_P(
    Table, LyricNameTable,
    ::testing::Values(LyricNameCase{"AC/DC - Back in Black", "AC_DC - Back in Black"},
                      LyricNameCase{"Band - Song", "Band - Song"},
                      LyricNameCase{"x/../../Windows/win", "x_.._.._Windows_win"},
                      LyricNameCase{"What? *Now* \"q\" <a|b>", "What_ _Now_ _q_ _a_b_"},
                      LyricNameCase{"tab\there", "tab_here"}, LyricNameCase{"COM1", "_COM1"},
                      LyricNameCase{"con", "_con"}, LyricNameCase{"Console", "Console"},
                      LyricNameCase{"COM0", "COM0"}, LyricNameCase{"", ""}));

// --- header and timed lines ------------------------------------------------------

struct HeaderCase {
    const char* Line;
    const char* Value;
};

class HeaderTagValueTable : public ::testing::TestWithParam<HeaderCase> {};

// The value is cut by position alone. The last character is dropped whatever it is, so a line
// ending in ")" reads like one ending in "]", and nothing checks the letters or the colon.
TEST_P(HeaderTagValueTable, TakesFifthToBeforeLast) {
    EXPECT_EQ(cantix::HeaderTagValue(GetParam().Line), GetParam().Value) << GetParam().Line;
}

// In "[ar:]" the fifth character is also the last, so the value is empty; shorter lines give an
// empty value as well. A bracket inside the value stays: "[ti:a]b]" gives "a]b".
INSTANTIATE_TEST_SUITE_P(Table, HeaderTagValueTable,
                         ::testing::Values(HeaderCase{"[ar:Someone]", "Someone"},
                                           HeaderCase{"[ar:Someone)", "Someone"},
                                           HeaderCase{"[ar:X]", "X"}, HeaderCase{"[ar:]", ""},
                                           HeaderCase{"[a", ""}, HeaderCase{"", ""},
                                           HeaderCase{"[al:Album]", "Album"},
                                           HeaderCase{"[ti:a]b]", "a]b"}));

struct TimedCase {
    const char* Line;
    // Listed in the order of the tags, repeats included, as the batch form returns them. The
    // sorted list is compared with a version of this made distinct and ordered.
    std::vector<Entry> Expected;
};

class ParseTimedLineTable : public ::testing::TestWithParam<TimedCase> {};

TEST_P(ParseTimedLineTable, OneEntryPerLeadingTag) {
    const TimedCase& c = GetParam();
    const std::vector<std::string> batch = test::TimedEntries(c.Line);
    std::vector<Entry> got;
    for (const std::string& e : batch) {
        // Stops the test before an entry too short to hold the eight-character key is split into
        // time and text.
        ASSERT_GE(e.size(), 8u);
        got.emplace_back(cantix::EntryTime(e), std::string(cantix::EntryText(e)));
    }
    EXPECT_EQ(got, c.Expected) << c.Line;
    // The list form adds the same entries to a sorted list.
    // The list form adds the same entries to a sorted list, which holds
    // equal ones once.
    cantix::LineList lines;
    // Must come before parsing: the list drops equal entries and finds their places while it is
    // sorted, which is what the comparison below expects.
    lines.SetSorted(true);
    cantix::ParseTimedLine(c.Line, lines);
    // The set orders by time, then by plain text, while the list orders by collation. Both agree
    // here because the entries of one line share their text, so only the time decides. For
    // "[00:03][00:01][00:03]a" both hold 1000 and 3000.
    const std::set<Entry> distinct(c.Expected.begin(), c.Expected.end());
    EXPECT_EQ(Entries(lines), std::vector<Entry>(distinct.begin(), distinct.end())) << c.Line;
}

// A tag is exactly seven characters, with "]" as the seventh; "[1:02]" and "[00:12.50]" therefore
// give no entry. The time is (minutes * 60 + seconds) * 1000, so "[99:99]" gives (5940 + 99) *
// 1000 = 6039000, the largest a tag can express. A field without a leading number counts as 0, as
// in "[-1:00]".
INSTANTIATE_TEST_SUITE_P(
    Table, ParseTimedLineTable,
    ::testing::Values(
        TimedCase{"[00:12][00:47]Chorus", {{12000, "Chorus"}, {47000, "Chorus"}}},
        TimedCase{"[00:12]", {{12000, ""}}}, TimedCase{"[00:12]I", {{12000, "I"}}},
        TimedCase{"[00:12.50]Hello", {}}, TimedCase{"[1:02]Hello", {}}, TimedCase{"Hello", {}},
        TimedCase{"", {}}, TimedCase{"[", {}}, TimedCase{"[00:12", {}},
        // Seconds above 59 count as they are.
        TimedCase{"[01:75]", {{135000, ""}}}, TimedCase{"[99:99]max", {{6039000, "max"}}},
        // Fields: blanks skipped, reading stops at a non-digit;
        // the fourth character is never looked at.
        TimedCase{"[ 1: 5]x", {{65000, "x"}}}, TimedCase{"[1a:2b]x", {{62000, "x"}}},
        TimedCase{"[ab-cd]x", {{0, "x"}}}, TimedCase{"[01x02]x", {{62000, "x"}}},
        TimedCase{"[-1:00]x", {{0, "x"}}},
        // Tags only at the start, one right behind the other.
        TimedCase{"[00:01] [00:02]x", {{1000, " [00:02]x"}}},
        TimedCase{"[00:01][00:0", {{1000, "[00:0"}}}, TimedCase{"[00:01]]", {{1000, "]"}}},
        TimedCase{"[00:03][00:01][00:03]a", {{3000, "a"}, {1000, "a"}, {3000, "a"}}}));

// --- whole files -----------------------------------------------------------------

struct TextCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* Name;
    // A std::string rather than a char pointer, so that a text can hold NUL bytes. Such a case
    // must pass its length, 12 for "nul_bytes_kept", or the literal would end at the NUL.
    std::string Bytes;
    std::vector<Entry> Expected;
};

class ParseLyricTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(ParseLyricTextTable, AppliesTheLineRules) {
    cantix::TLyric lyric;
    cantix::ParseLyricText(GetParam().Bytes, lyric);
    // Holds for an empty text too: reading leaves the list sorted even when it adds nothing.
    EXPECT_TRUE(lyric.Lines.Sorted());
    EXPECT_EQ(Entries(lyric.Lines), GetParam().Expected);
}

// In "same_time_orders_by_text" the later "a" compares equal to the "A" already held and is
// dropped, so the first spelling wins. In "lf_cr_is_two_ends" the line feed stays in the text and
// the carriage return ends the line. "[AR:xx]" has no digits in either field, hence time 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseLyricTextTable,
    ::testing::Values(
        TextCase{"crlf", "[00:02]b\r\n[00:01]a\r\n", {{1000, "a"}, {2000, "b"}}},
        TextCase{"cr_alone", "[00:02]b\r[00:01]a\r", {{1000, "a"}, {2000, "b"}}},
        TextCase{"lone_lf_stays", "[00:01]a\nb\r\n", {{1000, "a\nb"}}},
        TextCase{"lf_cr_is_two_ends", "[00:01]a\n\r[00:02]b", {{1000, "a\n"}, {2000, "b"}}},
        TextCase{"last_line_without_end", "[00:01]a\r\n[00:02]b", {{1000, "a"}, {2000, "b"}}},
        TextCase{"ctrl_z_ends_text", std::string("[00:01]a\x1A\r\n[00:02]b\r\n"), {{1000, "a"}}},
        TextCase{"empty", "", {}}, TextCase{"plain_lines", "Hello\r\nWorld\r\n\r\n", {}},
        TextCase{"same_time_orders_by_text",
                 "[00:05]b\r\n[00:05]A\r\n[00:05]a\r\n[00:01]z",
                 {{1000, "z"}, {5000, "A"}, {5000, "b"}}},
        TextCase{
            "nul_bytes_kept", std::string("[00:01]a\0b\r\n", 12), {{1000, std::string("a\0b", 3)}}},
        // Header letters are lower case; "[AR:xx]" has the shape of a time tag.
        TextCase{"upper_case_header_is_a_timed_line", "[Ar:Name]\r\n[AR:xx]\r\n", {{0, ""}}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

struct HeaderFileCase {
    const char* Bytes;
    const char* Artist;
    const char* Title;
    const char* Language;
    const char* By;
};

class HeaderTags : public ::testing::TestWithParam<HeaderFileCase> {};

// The character after the bracket picks the field: "a" the artist, "t" the title, "l" the
// language, "b" the maker. The rest of the tag's name is not looked at, so "[al:Album]" sets the
// artist as well.
TEST_P(HeaderTags, SetTheRecordByTheSecondCharacter) {
    const HeaderFileCase& c = GetParam();
    cantix::TLyric lyric;
    // Values a previous lyric left: Artist and Title are cleared by reading,
    // Language and By only replaced when the file has them.
    lyric.Artist = "old artist";
    lyric.Title = "old title";
    lyric.Language = "uk";
    lyric.By = "old maker";
    cantix::ParseLyricText(c.Bytes, lyric);
    EXPECT_EQ(lyric.Artist, c.Artist);
    EXPECT_EQ(lyric.Title, c.Title);
    EXPECT_EQ(lyric.Language, c.Language);
    EXPECT_EQ(lyric.By, c.By);
    // "[la:de]" and "[by:Me]" are seven characters long and have the shape of a time tag. They add
    // no entry only because header lines are recognised before timed ones; in the other order each
    // would give an entry at time 0.
    EXPECT_EQ(lyric.Lines.Count(), 0);
}

// Lines apply in file order and the last one wins, even with an empty value, as "[ar:]" after
// "[ar:Band]" shows. Since the value starts at the fifth character, "[tool:x]" gives the title
// "l:x" and "[length:03:10]" the language "gth:03:10". "[b]" is too short for a value and empties
// the maker.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderTags,
    ::testing::Values(HeaderFileCase{"[ar:Band]\r\n[ti:Song]\r\n[la:de]\r\n[by:Me]\r\n", "Band",
                                     "Song", "de", "Me"},
                      HeaderFileCase{"[ar:Band]\r\n[al:Album]\r\n", "Album", "", "uk", "old maker"},
                      HeaderFileCase{"[ar:Band]\r\n[ar:]\r\n", "", "", "uk", "old maker"},
                      HeaderFileCase{"[tool:x]\r\n[length:03:10]\r\n[b]\r\n", "", "l:x",
                                     "gth:03:10", ""},
                      HeaderFileCase{"", "", "", "uk", "old maker"}));

TEST(ReadLyricFile, ReadsFixturesThroughThePlatform) {
    struct Case {
        const char* Name;
        std::vector<Entry> Expected;
        const char* Artist;
    };
    // A tag with no text behind it is still an entry, as at 62000.
    const Case cases[] = {
        {"band_song.lrc",
         {{5000, "First line"},
          {12000, "Chorus"},
          {30000, "second verse"},
          {47000, "Chorus"},
          {62000, ""},
          {135000, "Late"}},
         "Band"},
        {"mixed_endings.lrc",
         {{1000, "cr only"}, {2000, "crlf"}, {3000, "lone\nlf"}, {4000, "no end"}},
         "Mixed"},
        // Line feeds alone end no line: the whole file is one line.
        {"lf_only.lrc", {{1000, "one\n[00:02]two\n[00:03]three\n"}}, ""},
    };
    test::TestFiles files;
    for (const Case& c : cases) {
        files.Write(c.Name, Fixture(c.Name));
        cantix::TLyric lyric;
        // The record carries its own path: ReadLyricFile takes it from here and fills the same
        // record.
        lyric.FileName = files.Path(c.Name);
        cantix::ReadLyricFile(lyric);
        EXPECT_EQ(Entries(lyric.Lines), c.Expected) << c.Name;
        EXPECT_EQ(lyric.Artist, c.Artist) << c.Name;
    }
}

// The record is reset before the file is read, so a caller that catches the error holds an empty
// lyric and not the lines of the song before.
TEST(ReadLyricFile, MissingFileThrowsWithTheListAlreadyCleared) {
    test::TestFiles files;
    cantix::TLyric lyric;
    lyric.Lines.Add(TimeKey(1000) + "stale");
    lyric.Artist = "stale";
    lyric.FileName = files.Path("missing.lrc");
    EXPECT_THROW(cantix::ReadLyricFile(lyric), plat::IoError);
    EXPECT_EQ(lyric.Lines.Count(), 0);
    EXPECT_TRUE(lyric.Lines.Sorted());
    EXPECT_EQ(lyric.Artist, "");
}

// --- bad input and scale ---------------------------------------------------------

// What every reader result must satisfy, whatever the input: each entry has a
// key that reads back as a time a tag can express, and the list is strictly
// ordered by the collation.
void ExpectWellFormed(const cantix::LineList& lines) {
    for (int i = 0; i < lines.Count(); ++i) {
        ASSERT_GE(lines[i].size(), 8u);
        const int t = cantix::EntryTime(lines[i]);
        // Comparing the key with one made afresh from the time catches keys that merely read as a
        // number, such as one with letters or other padding.
        ASSERT_EQ(lines[i].Key(), TimeKey(t));
        ASSERT_GE(t, 0);
        ASSERT_LE(t, 6039000);
        if (i > 0) {
            // Strictly below, so two entries that compare equal fail here, as well as two in the
            // wrong order.
            ASSERT_LT(plat::CompareText(lines[i - 1].Str(), lines[i].Str()), 0) << i;
        }
    }
}

// The seed is fixed, so every run reads the same bytes and a failure can be repeated.
TEST(ReaderRobustness, RandomBinaryBytes) {
    std::mt19937 rng(42);
    for (int round = 0; round < 20; ++round) {
        std::string bytes(4096, '\0');
        // Many brackets and line ends, so that tags and header lines occur.
        const char common[] = {'[', ']', ':', '0', '5', '\r', '\n', 'a', 'b', 'l', 't'};
        // Two bytes in three come from the common set; the rest take any value, among them NUL and
        // the 0x1A that ends a text.
        for (char& b : bytes)
            b = rng() % 3 ? common[rng() % sizeof common] : static_cast<char>(rng() % 256);
        cantix::TLyric lyric;
        cantix::ParseLyricText(bytes, lyric);
        ExpectWellFormed(lyric.Lines);
    }
}

// One long line of each kind: timed, plain and header. The plain one must vanish, which leaves a
// single entry, and the other two must keep their full length.
TEST(ReaderRobustness, OneMegabyteLines) {
    const std::string big(1 << 20, 'x');
    cantix::TLyric lyric;
    cantix::ParseLyricText("[00:01]" + big + "\r\n" + big + "\r\n[ar:" + big + "]", lyric);
    ASSERT_EQ(lyric.Lines.Count(), 1);
    EXPECT_EQ(cantix::EntryText(lyric.Lines[0]).size(), big.size());
    EXPECT_EQ(lyric.Artist.size(), big.size());
}

TEST(ReaderRobustness, NothingButOpeningBrackets) {
    // The first text is a single line of 1,048,576 brackets, where every position looks like the
    // start of a tag. The second has short runs of them, each too short for a tag, at different
    // line ends.
    for (const std::string& bytes : {std::string(1 << 20, '['), std::string("[\r[[\r\n[[[\r\n[")}) {
        cantix::TLyric lyric;
        cantix::ParseLyricText(bytes, lyric);
        EXPECT_EQ(lyric.Lines.Count(), 0) << bytes.size();
        EXPECT_EQ(lyric.Artist, "");
    }
}

// The time this takes is measured by bench_lyric_bench (BM_Read/100000, a
// file of the same shape), beside the first way of reading.
TEST(ReaderScale, HundredThousandLinesKeepEveryDistinctEntry) {
    // Times and texts spread so that all lines are distinct and arrive out of
    // order; every tenth line is a duplicate in another case and is dropped.
    const int n = 100000;
    std::string bytes = "[ar:Scale]\r\n";
    std::mt19937 rng(1);
    int distinct = 0;
    // Lives outside the loop because a duplicate line reuses the tag written in the round before
    // it.
    char tag[16] = {};
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 9) {
            bytes += std::string(tag) + "LINE " + std::to_string(i - 1) + "\r\n";
            continue;
        }
        // Below 6000 seconds the minutes stay at 99 or less, so both fields have two digits and
        // the tag keeps its seven characters.
        const int seconds = static_cast<int>(rng() % 6000);
        std::snprintf(tag, sizeof tag, "[%02d:%02d]", seconds / 60, seconds % 60);
        bytes += std::string(tag) + "line " + std::to_string(i) + "\r\n";
        // Counts the lines that must survive, nine in every ten: 90,000 of 100,000. Lines that
        // share a time still differ in their number.
        ++distinct;
    }
    test::TestFiles files;
    files.Write("big.lrc", bytes);
    cantix::TLyric lyric;
    lyric.FileName = files.Path("big.lrc");
    cantix::ReadLyricFile(lyric);
    EXPECT_EQ(lyric.Lines.Count(), distinct);
    EXPECT_EQ(lyric.Artist, "Scale");
    ExpectWellFormed(lyric.Lines);
}

} // namespace
