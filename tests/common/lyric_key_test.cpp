// Time keys, entries and the position search of the lyric's line list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "support/lyric_print.h"

namespace {

using cantix::TimeKey;

struct KeyCase {
    int Ms;
    const char* Key;
};

class TimeKeyTable : public ::testing::TestWithParam<KeyCase> {};

// The key is right-aligned in eight places, with a minus sign taking one of them: 12000 gets three
// blanks, -5 gets six. The appended "text" shows that reading back stops after the eighth
// character.
TEST_P(TimeKeyTable, IsBlankPaddedToEightAndReadsBack) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(TimeKey(c.Ms), c.Key);
    EXPECT_EQ(cantix::EntryTime(std::string(c.Key) + "text"), c.Ms);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeKeyTable,
                         ::testing::Values(KeyCase{0, "       0"}, KeyCase{12000, "   12000"},
                                           KeyCase{1234567, " 1234567"},
                                           KeyCase{10000000, "10000000"}, KeyCase{-5, "      -5"},
                                           KeyCase{-1234, "   -1234"}));

// Checks the key alone, without reading it back: a time is taken from the first eight characters,
// so the ninth digit would count as text.
TEST(TimeKey, ValuesOfMoreThanEightDigitsAreNotCut) {
    EXPECT_EQ(TimeKey(123456789), "123456789");
}

struct EntryCase {
    const char* Entry;
    int Time;
    const char* Text;
};

class EntryParts : public ::testing::TestWithParam<EntryCase> {};

// The split is by position, not by where the digits end. In "      4255" six blanks and "42" fill
// the eight places, so the time is 42 and "55" is text. An entry shorter than eight is all time,
// and a time part without a number, "  abc   ", reads as 0.
TEST_P(EntryParts, TimeIsTheFirstEightTextTheRest) {
    const EntryCase& c = GetParam();
    EXPECT_EQ(cantix::EntryTime(c.Entry), c.Time) << c.Entry;
    EXPECT_EQ(cantix::EntryText(c.Entry), c.Text) << c.Entry;
}

INSTANTIATE_TEST_SUITE_P(Table, EntryParts,
                         ::testing::Values(EntryCase{"   12000Hello", 12000, "Hello"},
                                           EntryCase{"   12000", 12000, ""},
                                           EntryCase{"06039000Untagged", 6039000, "Untagged"},
                                           EntryCase{"       0 lead", 0, " lead"},
                                           // The text never feeds the time.
                                           EntryCase{"      4255", 42, "55"},
                                           EntryCase{"  12", 12, ""}, EntryCase{"", 0, ""},
                                           EntryCase{"  abc   x", 0, "x"}));

TEST(UntaggedKey, SortsAfterEveryTaggedEntryWhateverTheTexts) {
    for (const char* untaggedText : {"", "a", "AAA", "\xE9"})
        for (const char* taggedText : {"", "zzz", "ZZZ", "\xFF", "~~~"}) {
            cantix::LineList lines;
            lines.SetSorted(true);
            const std::string untagged = std::string(cantix::UntaggedKey) + untaggedText;
            // Added first, so that it can end up last only by sorting. 6039000 below is 99:99 in
            // milliseconds, (99 * 60 + 99) * 1000.
            lines.Add(untagged);
            lines.Add(TimeKey(83000) + taggedText);
            lines.Add(TimeKey(6039000) + taggedText);
            // Stops here on a wrong count, since the checks below index up to entry 2.
            ASSERT_EQ(lines.Count(), 3);
            EXPECT_EQ(lines[2], untagged)
                << "untagged \"" << untaggedText << "\", tagged \"" << taggedText << '"';
            EXPECT_TRUE(cantix::IsUntagged(lines[2]));
            EXPECT_FALSE(cantix::IsUntagged(lines[1]));
        }
}

TEST(LineIndexAt, EmptyListGivesZero) {
    cantix::LineList lines;
    lines.SetSorted(true);
    for (int ms : {0, 1, 5000, 6039000})
        EXPECT_EQ(cantix::LineIndexAt(lines, ms), 0) << ms;
}

struct PositionCase {
    int Ms;
    int Index;
};

class LineIndexAtTwoLines : public ::testing::TestWithParam<PositionCase> {};

// The position is compared as a bare key. At 5000 the key is a prefix of "    5000Second" and
// sorts before it, so only "First" counts; at 5001 both do. The entries are added latest first to
// involve the sorting.
TEST_P(LineIndexAtTwoLines, CountsEntriesBeforeThePosition) {
    cantix::LineList lines;
    lines.SetSorted(true);
    lines.Add(TimeKey(5000) + "Second");
    lines.Add(TimeKey(0) + "First");
    // A copy of the entries, to show that the search leaves the list as it was.
    const std::vector<std::string> before(lines.begin(), lines.end());
    EXPECT_EQ(cantix::LineIndexAt(lines, GetParam().Ms), GetParam().Index) << GetParam().Ms;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), before);
}

// A line becomes current one millisecond after its tag.
INSTANTIATE_TEST_SUITE_P(Table, LineIndexAtTwoLines,
                         ::testing::Values(PositionCase{0, 0}, PositionCase{1, 1},
                                           PositionCase{4999, 1}, PositionCase{5000, 1},
                                           PositionCase{5001, 2}, PositionCase{6039000, 2}));

// The entry without text equals the key of 12000 exactly, and only entries strictly below the key
// count. At 12001 both entries are below it, so the result goes from 0 to 2.
TEST(LineIndexAt, AnEntryWithoutTextAtThePositionDoesNotCount) {
    cantix::LineList lines;
    lines.SetSorted(true);
    lines.Add(TimeKey(12000));
    lines.Add(TimeKey(12000) + "with text");
    EXPECT_EQ(cantix::LineIndexAt(lines, 12000), 0);
    EXPECT_EQ(cantix::LineIndexAt(lines, 12001), 2);
}

// Both times have seven digits, so their keys still begin with a blank and sort before the
// untagged entry.
TEST(LineIndexAt, UntaggedLinesAreNeverReachedByATaggableTime) {
    cantix::LineList lines;
    lines.SetSorted(true);
    lines.Add(TimeKey(1000) + "tagged");
    lines.Add(std::string(cantix::UntaggedKey) + "untagged");
    EXPECT_EQ(cantix::LineIndexAt(lines, 6039000), 1);
    EXPECT_EQ(cantix::LineIndexAt(lines, 9999999), 1);
}

} // namespace
