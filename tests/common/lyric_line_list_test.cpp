// The lyric's keyed line list against its definition: a string list of whole
// entries, sorted by the platform's collation of the whole entry, that holds
// no two equal entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/collation.h"
#include "platform/errors.h"
#include "support/lyric_print.h"

namespace {

using Encoding = plat::TextEncoding;

// Writes each entry out as one string, key and text together, so that lists can be compared byte
// for byte with plain vectors.
std::vector<std::string> Items(const cantix::LineList& list) {
    return std::vector<std::string>(list.begin(), list.end());
}

// The definition: each entry inserted before the first entry that does not
// compare below it, unless that one compares equal.
std::vector<std::string> Reference(const std::vector<std::string>& adds, Encoding encoding) {
    std::vector<std::string> list;
    for (const std::string& e : adds) {
        // The binary search needs a sorted list, which holds because each insertion below goes to
        // the place found here.
        auto at = std::partition_point(list.begin(), list.end(), [&](const std::string& held) {
            return plat::CompareText(held, e, encoding) < 0;
        });
        // Looking at one entry is enough: in a sorted list an equal one can stand only at this
        // place. The new entry is dropped, so of several equal ones the first added stays.
        if (at != list.end() && plat::CompareText(*at, e, encoding) == 0) continue;
        list.insert(at, e);
    }
    return list;
}

// Entries as the readers and the editor make them, plus keys the readers
// never make (negative, short, with letters), over texts that differ in case,
// accents, hyphens and apostrophes, where a collation is least like bytes.
std::vector<std::string> RandomEntries(unsigned seed, int count, bool utf8) {
    // "1234" is shorter than a key's eight characters, so the pieces appended to it fill up the
    // key before any text begins.
    const std::vector<std::string> keys = {cantix::TimeKey(0),
                                           cantix::TimeKey(5),
                                           cantix::TimeKey(12000),
                                           cantix::TimeKey(12001),
                                           cantix::TimeKey(120000),
                                           cantix::TimeKey(6039000),
                                           std::string(cantix::UntaggedKey),
                                           cantix::TimeKey(-5),
                                           "1234",
                                           "  ab 120"};
    const std::vector<std::string> pieces =
        utf8 ? std::vector<std::string>{"a", "A", "b", "e", "\xC3\xA9",     "\xC3\x89",
                                        "-", "'", " ", "1", "\xE4\xBD\xA0", "\xE2\x82\xAC",
                                        "z"}
             : std::vector<std::string>{"a", "A", "b", "e",    "\xE9", "\xC9", "-",
                                        "'", " ", "1", "\x80", "\xDF", "z"};
    // The standard fixes the sequence of mt19937 for a seed, and the remainders below use it
    // directly, so a failing seed gives the same entries on each run and platform.
    std::mt19937 rng(seed);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string e = keys[rng() % keys.size()];
        // Adds 0 to 3 pieces. About a quarter of the entries are thus bare keys, and with only ten
        // keys equal entries are frequent, which exercises the dropping of duplicates.
        for (int n = static_cast<int>(rng() % 4); n > 0; --n)
            e += pieces[rng() % pieces.size()];
        out.push_back(e);
    }
    return out;
}

struct ModeCase {
    const char* Name;
    bool Utf8;
};

class LineListOrder : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LineListOrder, AddingOneByOneEqualsTheDefinition) {
    const Encoding encoding = GetParam().Utf8 ? Encoding::Utf8 : Encoding::Ansi;
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::vector<std::string> adds = RandomEntries(seed, 300, GetParam().Utf8);
        cantix::LineList list;
        // The encoding and the sorting are set before the first entry, so each insertion already
        // uses the collation the reference uses.
        list.SetUtf8(GetParam().Utf8);
        list.SetSorted(true);
        for (const std::string& e : adds) {
            // For an entry equal to one already held, Add gives the place of the held one. Its
            // bytes may differ from those of e, hence the check by collation and not by string
            // equality.
            const int at = list.Add(e);
            ASSERT_EQ(plat::CompareText(list[at].Str(), e, encoding), 0) << e;
        }
        ASSERT_EQ(Items(list), Reference(adds, encoding)) << "seed " << seed;
    }
}

// Fills an unsorted list and sorts it once at the end. The result must equal inserting the same
// entries one by one, so among equal entries the one added first has to survive the sort.
TEST_P(LineListOrder, SortingOnceAndSharedTextsEqualTheDefinition) {
    const Encoding encoding = GetParam().Utf8 ? Encoding::Utf8 : Encoding::Ansi;
    for (unsigned seed : {4u, 5u}) {
        // Lines of several tags each, as a file has them: the tags share
        // their line's text.
        std::mt19937 rng(seed);
        const std::vector<std::string> texts = RandomEntries(seed + 10, 200, GetParam().Utf8);
        cantix::LineList list;
        list.SetUtf8(GetParam().Utf8);
        std::vector<std::string> adds;
        for (const std::string& t : texts) {
            // Keeps what follows the eight places of the key. An entry of eight bytes or fewer
            // gives an empty text.
            const std::string text = t.substr(8 < t.size() ? 8 : t.size());
            std::vector<int> times;
            // One to three times out of 0, 1000, 2000 and 3000, so a line can carry the same time
            // twice and yield two equal entries.
            for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n)
                times.push_back(static_cast<int>(rng() % 4) * 1000);
            list.AddTagged(times, text);
            for (int ms : times)
                adds.push_back(cantix::TimeKey(ms) + text);
        }
        // Before sorting, the list keeps the order of adding and the duplicates: a line with the
        // times 1000, 0, 1000 gives three entries in that order.
        EXPECT_EQ(Items(list), adds);
        list.SetSorted(true);
        ASSERT_EQ(Items(list), Reference(adds, encoding)) << "seed " << seed;
    }
}

TEST_P(LineListOrder, InsertionPointCountsEntriesStrictlyBefore) {
    const Encoding encoding = GetParam().Utf8 ? Encoding::Utf8 : Encoding::Ansi;
    cantix::LineList list;
    list.SetUtf8(GetParam().Utf8);
    list.SetSorted(true);
    for (const std::string& e : RandomEntries(7, 200, GetParam().Utf8))
        list.Add(e);
    std::vector<std::string> probes = RandomEntries(8, 100, GetParam().Utf8);
    // Times just below, at and just above the held keys 5 and 12000, where a comparison off by one
    // would show, and one whose key has nine digits.
    for (int ms : {-1, 0, 4, 5, 6, 11999, 12000, 12001, 6039000, 99'999'999, 123'456'789})
        probes.push_back(cantix::TimeKey(ms));
    for (const std::string& probe : probes) {
        // Counts over the whole list without relying on its order, so it is independent of the
        // search it checks. Entries equal to the probe do not count.
        int before = 0;
        for (const cantix::LineEntry e : list)
            before += plat::CompareText(e.Str(), probe, encoding) < 0;
        ASSERT_EQ(list.InsertionPoint(probe), before) << '"' << probe << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LineListOrder,
                         ::testing::Values(ModeCase{"Ansi", false}, ModeCase{"Utf8", true}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names.
                             return std::string(info.param.Name);
                         });

// A position given as a number must lead to the same place as its key given as a string, also
// among keys that are short or hold letters. The last two times are the largest with eight digits
// and the smallest with nine.
TEST(LineList, LineIndexAtMatchesTheInsertionPointOfTheKey) {
    cantix::LineList list;
    list.SetSorted(true);
    for (const std::string& e : RandomEntries(9, 200, false))
        list.Add(e);
    for (int ms :
         {-5, -1, 0, 1, 5, 6, 12000, 12001, 120001, 6039000, 6039001, 99'999'999, 100'000'000})
        EXPECT_EQ(cantix::LineIndexAt(list, ms), list.InsertionPoint(cantix::TimeKey(ms))) << ms;
}

// The time search remembers its last answer; whatever came before, every
// answer is the one a fresh search gives: playback moving on in small steps,
// standing, seeking back and far ahead, entries sharing a time, the list
// changed or copied between two searches.
TEST(LineList, LineIndexAtAnswersAlikeWhateverWasAskedBefore) {
    // Time keys alone, as read lyrics have them: the search of every frame.
    std::mt19937 rng(7);
    cantix::LineList list;
    list.SetSorted(true);
    for (int i = 0; i < 300; ++i)
        list.Add(cantix::TimeKey(static_cast<int>(rng() % 200000)) + "line " + std::to_string(i));
    for (int i = 0; i < 5; ++i)
        list.Add(cantix::TimeKey(60000) + "same time " + std::to_string(i));
    list.Add(std::string(cantix::UntaggedKey) + "untagged");
    std::vector<int> walk;
    for (int ms = 0; ms < 200000; ms += 37)
        walk.push_back(ms);
    for (int ms : {59999, 60000, 60001, 60000, 1000, 999'999, 0, -1, 60001, 100'000'000, 5})
        walk.push_back(ms);
    const auto expect = [](const cantix::LineList& l, int ms) {
        return l.InsertionPoint(cantix::TimeKey(ms));
    };
    for (int ms : walk)
        ASSERT_EQ(cantix::LineIndexAt(list, ms), expect(list, ms)) << ms;
    // Changed under a remembered answer: entries added just before and at it.
    ASSERT_GT(cantix::LineIndexAt(list, 150000), 0);
    list.Add(cantix::TimeKey(149999) + "added");
    list.Add(cantix::TimeKey(149998) + "added too");
    for (int ms : {150000, 149999, 149998, 150001, 0})
        EXPECT_EQ(cantix::LineIndexAt(list, ms), expect(list, ms)) << ms;
    const cantix::LineList copy = list;
    cantix::LineList fewer;
    fewer.SetSorted(true);
    fewer.Add(cantix::TimeKey(10) + "one");
    for (int ms : {150000, 20, 5})
        EXPECT_EQ(cantix::LineIndexAt(fewer, ms), expect(fewer, ms)) << ms;
    for (int ms : {150001, 10, 11, 9})
        EXPECT_EQ(cantix::LineIndexAt(copy, ms), expect(copy, ms)) << ms;
    list.Clear();
    EXPECT_EQ(cantix::LineIndexAt(list, 150000), 0);
}

TEST(LineList, PutReplacesTheKeyAndKeepsTheText) {
    cantix::LineList list;
    for (const char* t : {"first", "second"})
        list.Add(std::string(cantix::UntaggedKey) + t);
    // Taken after both texts are stored. Storing "second" anew in each of the 100 rounds would add
    // 600 bytes.
    const std::size_t held = list.HeldBytes();
    for (int round = 0; round < 100; ++round)
        list.Put(1, cantix::TimeKey(round * 10) + "second");
    EXPECT_EQ(list[1], cantix::TimeKey(990) + "second");
    EXPECT_EQ(list[0], std::string(cantix::UntaggedKey) + "first");
    // Tagging the same line again and again stores its text once.
    EXPECT_EQ(list.HeldBytes(), held);
    // Five characters do not fill the key, so all of them are key and the entry's text becomes
    // empty.
    list.Put(0, "short");
    EXPECT_EQ(list[0].Key(), "short");
    EXPECT_EQ(list[0].Text(), "");
    EXPECT_EQ(cantix::EntryText(list[0]), "");
}

TEST(LineList, ManyTagsBeforeALongTextHoldTheTextOnce) {
    // One line of 5,000 tags followed by 100 KB of text, made here rather
    // than stored: every tag gives an entry, and the text is held once.
    std::string file;
    // 7919 and 5000 have no common factor, so the product modulo 5000 takes each value from 0 to
    // 4999 once. The tags come in mixed order, and after sorting entry i has the time i * 1000.
    for (int i = 0; i < 5000; ++i)
        file += cantix::FormatTimeTag((i * 7919 % 5000) * 1000);
    std::string text;
    for (int i = 0; text.size() < 100'000; ++i)
        text += "word " + std::to_string(i) + " ";
    file += text + "\r\n";
    cantix::TLyric lyric;
    cantix::ParseLyricText(file, lyric);
    ASSERT_EQ(lyric.Lines.Count(), 5000);
    // Samples eleven entries, 0, 499 and so on up to 4990. The text ends in a blank, so the
    // comparison also shows that nothing is trimmed.
    for (int i = 0; i < lyric.Lines.Count(); i += 499) {
        EXPECT_EQ(cantix::EntryTime(lyric.Lines[i]), i * 1000);
        EXPECT_EQ(cantix::EntryText(lyric.Lines[i]), text);
    }
    // A copy of the text for each tag would come to about 500 MB; the bound is twice the size of
    // the file.
    EXPECT_LE(lyric.Lines.HeldBytes(), 2 * file.size()) << file.size();
}

TEST(LineList, EntriesThatShareATextShareItsId) {
    cantix::LineList list;
    list.SetSorted(true);
    const std::vector<int> chorus = {9000, 1000, 5000};
    list.AddTagged(chorus, "Chorus");
    list.Add(cantix::TimeKey(3000) + "Verse");
    list.Add(cantix::TimeKey(7000) + "Chorus"); // a line of its own, the same words
    ASSERT_EQ(list.Count(), 5);
    // Sorted: 1000, 3000, 5000, 7000, 9000.
    const std::uint32_t shared = list.TextId(0);
    EXPECT_EQ(list.TextId(2), shared);
    EXPECT_EQ(list.TextId(4), shared);
    EXPECT_NE(list.TextId(1), shared);
    EXPECT_NE(list.TextId(3), shared);
    EXPECT_NE(list.TextId(3), list.TextId(1));
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_LT(list.TextId(i), list.TextCount()) << i;
    EXPECT_THROW(list.TextId(5), plat::ListIndexError);
    EXPECT_THROW(list.TextId(-1), plat::ListIndexError);
}

// An entry compares with a string as key and text joined, so the key alone is not equal to an
// entry that has a text.
TEST(LineList, EntriesPrintAndCompareAsWholeTexts) {
    cantix::LineList list;
    list.Add(cantix::TimeKey(1000) + "x");
    list.Add("abc");
    EXPECT_EQ(list[0], "    1000x");
    EXPECT_FALSE(list[0] == "    1000y");
    EXPECT_FALSE(list[0] == "    1000");
    EXPECT_EQ(list[1], "abc");
    EXPECT_EQ(list[1].Key(), "abc");
    std::ostringstream out;
    out << list[0];
    EXPECT_EQ(out.str(), "    1000x");
    EXPECT_EQ(std::string(list[0]), "    1000x");
}

// The stamp of the entries: every change gives a new one, a copy shares the
// original's (its entries are equal), a list moved from takes a new one.
TEST(LineListStamp, ChangesWithEveryChangeOfTheEntries) {
    struct Change {
        const char* Name;
        std::function<void(cantix::LineList&)> Apply;
    };
    const Change changes[] = {
        {"Add", [](cantix::LineList& l) { l.Add(cantix::TimeKey(5000) + "Five"); }},
        {"AddTagged",
         [](cantix::LineList& l) {
             const int times[] = {6000, 7000};
             l.AddTagged(times, "Six");
         }},
        {"SetSorted", [](cantix::LineList& l) { l.SetSorted(!l.Sorted()); }},
        {"SetUtf8", [](cantix::LineList& l) { l.SetUtf8(!l.Utf8()); }},
        {"Put",
         [](cantix::LineList& l) {
             // The list arrives sorted from the loop below. Put names its entry by index, and here
             // it works on an unsorted list, as in the test of Put above.
             l.SetSorted(false);
             l.Put(0, cantix::TimeKey(1) + "Changed");
         }},
        {"Clear", [](cantix::LineList& l) { l.Clear(); }},
    };
    for (const Change& c : changes) {
        cantix::LineList list;
        list.SetSorted(true);
        // One entry to begin with, so that Put has something to replace and Clear something to
        // remove.
        list.Add(cantix::TimeKey(1000) + "One");
        const std::uint64_t before = list.Stamp();
        c.Apply(list);
        EXPECT_NE(list.Stamp(), before) << c.Name;
    }
    cantix::LineList list;
    list.Add(cantix::TimeKey(1000) + "One");
    const cantix::LineList copy = list;
    EXPECT_EQ(copy.Stamp(), list.Stamp());
    // Read before the move, because afterwards the list has another stamp.
    const std::uint64_t held = list.Stamp();
    const cantix::LineList moved = std::move(list);
    EXPECT_EQ(moved.Stamp(), held);
    // Reads the list after the move on purpose, which is why the lint check is turned off for this
    // line.
    EXPECT_NE(list.Stamp(), held) << "the list moved from holds other entries"; // NOLINT
}

} // namespace
