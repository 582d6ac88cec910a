// Extended reading of the lyric files published today: lines given twice or
// three times under one time (the line, then its translations), word tags,
// the offset, headers by their full names and empty timed lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "lyric_test_support.h"

namespace {

using Entry = test::LyricEntry;
using cantix::WordTime;
using test::Entries;

const cantix::LyricOptions kExtended{true};

cantix::TLyric Read(const std::string& text, bool extended = true) {
    cantix::TLyric lyric;
    cantix::ParseLyricText(text, lyric, cantix::LyricOptions{extended});
    return lyric;
}

struct CompanionCase {
    const char* Name;
    const char* Text;
    std::vector<Entry> Expected;
};

class Companions : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(Companions, KeepTheOrderOfTheFile) {
    const CompanionCase& c = GetParam();
    const cantix::TLyric lyric = Read(c.Text);
    EXPECT_TRUE(lyric.Lines.Sorted());
    EXPECT_TRUE(lyric.Lines.FileOrder());
    EXPECT_EQ(Entries(lyric.Lines), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, Companions,
    ::testing::Values(
        // "Zebra" sorts after "apple": the order of the file stands.
        CompanionCase{"two_extended",
                      "[00:01.00]Zebra\n[00:01.00]apple\n[00:02.00]next\n",
                      {{1000, "Zebra"}, {1000, "apple"}, {2000, "next"}}},
        CompanionCase{"three_extended",
                      "[00:01.00]zz original\n[00:01.00]mm romanised\n[00:01.00]aa translated\n",
                      {{1000, "zz original"}, {1000, "mm romanised"}, {1000, "aa translated"}}},
        // The classic rules read it: the same order.
        CompanionCase{"two_classic",
                      "[00:02]b\r\n[00:01]Zebra\r\n[00:01]apple\r\n",
                      {{1000, "Zebra"}, {1000, "apple"}, {2000, "b"}}},
        // Tags in any order, and equal times in lines far apart: the file's
        // order within each time.
        CompanionCase{
            "tags_any_order",
            "[00:03.00][00:01.00]zulu\n[00:02.00]mid\n[00:01.00][00:03.00]alpha\n",
            {{1000, "zulu"}, {1000, "alpha"}, {2000, "mid"}, {3000, "zulu"}, {3000, "alpha"}}},
        CompanionCase{"equal_times_apart",
                      "[00:05.00]yes\n[00:01.00]one\n[00:09.00]x\n[00:05.00]ja\n[00:05.00]oui\n",
                      {{1000, "one"}, {5000, "yes"}, {5000, "ja"}, {5000, "oui"}, {9000, "x"}}},
        // A line given twice under one time is held once, the first place
        // kept; equal but for case counts as the same line.
        CompanionCase{"duplicates",
                      "[00:01.00]b\n[00:01.00]a\n[00:01.00]B\n[00:01.00]a\n",
                      {{1000, "b"}, {1000, "a"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Companions, ClassicReadingStillSortsByText) {
    const cantix::TLyric lyric = Read("[00:01]Zebra\r\n[00:01]apple\r\n", false);
    EXPECT_FALSE(lyric.Lines.FileOrder());
    EXPECT_EQ(Entries(lyric.Lines), (std::vector<Entry>{{1000, "apple"}, {1000, "Zebra"}}));
}

TEST(Companions, AddingToAListInFileOrderPutsEntriesBehindTheirTime) {
    cantix::LineList lines;
    lines.SetFileOrder(true);
    lines.SetSorted(true);
    EXPECT_EQ(lines.Add(cantix::TimeKey(2000) + "z"), 0);
    EXPECT_EQ(lines.Add(cantix::TimeKey(1000) + "y"), 0);
    EXPECT_EQ(lines.Add(cantix::TimeKey(2000) + "a"), 2);
    EXPECT_EQ(lines.Add(cantix::TimeKey(2000) + "Z"), 1); // equal to "z"
    EXPECT_EQ(Entries(lines), (std::vector<Entry>{{1000, "y"}, {2000, "z"}, {2000, "a"}}));
    // Back to text order, then to file order: the order held is kept.
    lines.SetFileOrder(false);
    EXPECT_EQ(Entries(lines), (std::vector<Entry>{{1000, "y"}, {2000, "a"}, {2000, "z"}}));
}

TEST(Companions, ALargeRunOfOneTimeKeepsItsOrderAndDropsRepeats) {
    std::string text;
    for (int i = 40; i > 0; --i)
        text += "[00:01.00]line " + std::to_string(i % 20) + "\n";
    const cantix::TLyric lyric = Read(text);
    ASSERT_EQ(lyric.Lines.Count(), 20);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(cantix::EntryText(lyric.Lines[k]), "line " + std::to_string((40 - k) % 20));
}

// --- word tags --------------------------------------------------------------------

struct WordCase {
    const char* Name;
    const char* Text;
    int Time;
    const char* Line;
    std::vector<WordTime> Words; // relative to the line's time
};

class WordTags : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordTags, BecomeWordTimes) {
    const WordCase& c = GetParam();
    const cantix::TLyric lyric = Read(c.Text);
    ASSERT_EQ(lyric.Lines.Count(), 1);
    EXPECT_EQ(cantix::EntryTime(lyric.Lines[0]), c.Time);
    EXPECT_EQ(cantix::EntryText(lyric.Lines[0]), c.Line);
    const auto words = lyric.Lines.Words(0);
    EXPECT_EQ(std::vector<WordTime>(words.begin(), words.end()), c.Words);
    EXPECT_EQ(lyric.Lines.AnyWords(), !c.Words.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reader, WordTags,
    ::testing::Values(
        WordCase{"between_words",
                 "[00:01.00]<00:01.00>Hello <00:01.50>big <00:02.25>world\n",
                 1000,
                 "Hello big world",
                 {{0, 0}, {6, 500}, {10, 1250}}},
        // Blanks on both sides of a tag, and a tag inside a word.
        WordCase{"blanks_and_inside",
                 "[00:01.00]Hel<00:01.20>lo <00:01.50> you\n",
                 1000,
                 "Hello you",
                 {{3, 200}, {6, 500}}},
        // The tag at the line's end tells when its last word ends.
        WordCase{"at_line_end",
                 "[00:02.00]<00:02.00>one <00:02.40>two <00:03.00>\n",
                 2000,
                 "one two",
                 {{0, 0}, {4, 400}, {7, 1000}}},
        // No line tag: the first word tag times the line.
        WordCase{"without_line_tag",
                 "<00:04.00>sung <00:04.50>alone\n",
                 4000,
                 "sung alone",
                 {{0, 0}, {5, 500}}},
        // Malformed tags stay text; the good one is still a word.
        WordCase{"malformed",
                 "[00:01.00]<0:1.0>a <00:01.50>b <00:02.5x>c\n",
                 1000,
                 "<0:1.0>a b <00:02.5x>c",
                 {{9, 500}}},
        WordCase{"none", "[00:01.00]plain words\n", 1000, "plain words", {}},
        // The classic rules read the line; its word tags still become times.
        WordCase{
            "classic_line", "[00:01]<00:01.00>a <00:01.75>b\r\n", 1000, "a b", {{0, 0}, {2, 750}}},
        // An offset moves the line and its words alike.
        WordCase{"with_offset",
                 "[offset:500]\n[00:03.00]<00:03.00>x <00:03.30>y\n",
                 2500,
                 "x y",
                 {{0, 0}, {2, 300}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WordTags, ARepeatedLineRepeatsItsWordTiming) {
    const cantix::TLyric lyric = Read("[00:01.00][00:10.00]<00:01.00>a <00:01.40>b\n");
    ASSERT_EQ(lyric.Lines.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto words = lyric.Lines.Words(i);
        EXPECT_EQ(std::vector<WordTime>(words.begin(), words.end()),
                  (std::vector<WordTime>{{0, 0}, {2, 400}}));
    }
}

TEST(WordTags, ClassicReadingKeepsThemAsText) {
    const cantix::TLyric lyric = Read("[00:01]<00:01.00>a <00:01.75>b\r\n", false);
    ASSERT_EQ(lyric.Lines.Count(), 1);
    EXPECT_EQ(cantix::EntryText(lyric.Lines[0]), "<00:01.00>a <00:01.75>b");
    EXPECT_FALSE(lyric.Lines.AnyWords());
}

// --- offset, headers, empty lines -------------------------------------------------

struct OffsetCase {
    const char* Text;
    int Offset;
    std::vector<Entry> Expected;
};

class Offsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(Offsets, ApplyUnderBothRules) {
    const OffsetCase& c = GetParam();
    const cantix::TLyric lyric = Read(c.Text);
    EXPECT_EQ(lyric.Offset, c.Offset);
    EXPECT_EQ(Entries(lyric.Lines), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, Offsets,
    ::testing::Values(
        OffsetCase{"[offset:300]\r\n[00:02]a\r\n", 300, {{1700, "a"}}},
        OffsetCase{"[00:02]a\r\n[OFFSET:-250]\r\n", -250, {{2250, "a"}}},
        OffsetCase{"[offset:+1500]\n[00:01.00]a\n[00:03.00]b\n", 1500, {{0, "a"}, {1500, "b"}}},
        OffsetCase{"[offset:x]\n[00:01.00]a\n", 0, {{1000, "a"}}}));

TEST(Headers, FullNamesAndShortOnesIgnoringCase) {
    const std::string text = "[Artist:Band]\n[TITLE:Song]\n[album:Disc]\n[Author:Writer]\n"
                             "[length: 03:25]\n[lang:fi]\n[BY:Me]\n[00:01.00]x\n";
    const cantix::TLyric lyric = Read(text);
    EXPECT_EQ(lyric.Artist, "Band");
    EXPECT_EQ(lyric.Title, "Song");
    EXPECT_EQ(lyric.Album, "Disc");
    EXPECT_EQ(lyric.Author, "Writer");
    EXPECT_EQ(lyric.Length, "03:25");
    EXPECT_EQ(lyric.Language, "fi");
    EXPECT_EQ(lyric.By, "Me");
    const cantix::TLyric shortNames = Read("[ar:A]\n[ti:T]\n[al:L]\n[au:U]\n[00:01.00]x\n");
    EXPECT_EQ(shortNames.Artist, "A");
    EXPECT_EQ(shortNames.Title, "T");
    EXPECT_EQ(shortNames.Album, "L");
    EXPECT_EQ(shortNames.Author, "U");
}

TEST(Headers, ClassicFilesReadFullNamesToo) {
    // "[al:" and "[artist:" no longer pass for the artist's two letters.
    const cantix::TLyric lyric = Read("[ar:Band]\r\n[al:Disc]\r\n[title:Song]\r\n[00:01]x\r\n");
    EXPECT_EQ(lyric.Artist, "Band");
    EXPECT_EQ(lyric.Album, "Disc");
    EXPECT_EQ(lyric.Title, "Song");
    // Without extended reading the classic rules alone: "[al:" is the artist.
    const cantix::TLyric classic =
        Read("[ar:Band]\r\n[al:Disc]\r\n[title:Song]\r\n[00:01]x\r\n", false);
    EXPECT_EQ(classic.Artist, "Disc");
    EXPECT_EQ(classic.Album, "");
}

TEST(EmptyLines, StayAsLineEnds) {
    for (const char* text :
         {"[00:01.00]a\n[00:02.00]\n[00:03.00]b\n", "[00:01]a\r\n[00:02]\r\n[00:03]b\r\n",
          "[00:01.00]a\n[00:02.00]   \n[00:03.00]b\n"}) {
        const cantix::TLyric lyric = Read(text);
        EXPECT_EQ(Entries(lyric.Lines), (std::vector<Entry>{{1000, "a"}, {2000, ""}, {3000, "b"}}))
            << text;
        // The empty line ends "a": at 2.5 s it is current, not "a".
        EXPECT_EQ(cantix::LineIndexAt(lyric.Lines, 2500) - 1, 1) << text;
    }
}

} // namespace

namespace {

TEST(Companions, CountedAsTheDemoPrintsThem) {
    const cantix::TLyric lyric = Read("[00:01.00]a\n[00:01.00]A2\n[00:01.00]A3\n"
                                      "[00:02.00]<00:02.00>b <00:02.50>c\n[00:02.00]B2\n"
                                      "[00:03.00]d\n");
    ASSERT_EQ(lyric.Lines.Count(), 6);
    const bool expected[] = {false, true, true, false, true, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cantix::IsCompanion(lyric.Lines, i), expected[i]) << i;
    EXPECT_EQ(cantix::CompanionCount(lyric.Lines), 3);
    EXPECT_EQ(cantix::WordTimedCount(lyric.Lines), 1);
    // Text order has no companions: each line stands alone.
    const cantix::TLyric classic = Read("[00:01]a\r\n[00:01]b\r\n", false);
    EXPECT_EQ(cantix::CompanionCount(classic.Lines), 0);
}

} // namespace
