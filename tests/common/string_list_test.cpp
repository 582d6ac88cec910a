// The platform string list and the collation it sorts by.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "lyric_test_support.h"
#include "platform/collation.h"
#include "platform/errors.h"
#include "support/string_list.h"

namespace {

int Sign(int v) {
    return (v > 0) - (v < 0);
}

int KeySign(std::string_view a, std::string_view b) {
    const std::string ka = plat::CollationKey(a);
    const std::string kb = plat::CollationKey(b);
    return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

std::vector<std::string> Items(const test::StringList& list) {
    return std::vector<std::string>(list.begin(), list.end());
}

// Texts built from the characters whose order the lyric list depends on:
// blanks, digits, letters of both cases, accented letters of Windows-1252 and
// the punctuation of lyric lines.
std::vector<std::string> RandomTexts(unsigned seed, int count, int maxLength) {
    static const std::string alphabet =
        std::string(" 0159aAbBeEzZ") + "\xE9\xC9\xE8\xFC\xDC" + ".,:[]'-!?" + "\xE6\xDF";
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        std::string t;
        for (int n = length(rng); n > 0; --n)
            t += alphabet[pick(rng)];
        texts.push_back(t);
    }
    return texts;
}

struct OrderCase {
    const char* A;
    const char* B;
    int Expected; // sign of the comparison of A with B
};

// Orders that the Windows locale collation and ours share, and that lyric
// lines and their keys rely on.
const OrderCase kOrderCases[] = {
    {" ", "0", -1},               // a blank sorts before a digit,
    {"9", "a", -1},               // a digit before a letter,
    {"   12000", "  120000", -1}, // so blank-padded keys order by value
    {"    5000x", "   12000a", -1},
    {"   12000", "   12000a", -1}, // a key alone before the key with text
    {"a", "B", -1},                // case is ignored, unlike byte order
    {"B", "a", 1},
    {"A", "a", 0},
    {"Chorus", "cHORUS", 0},
    {"\xC9t\xE9", "\xE9T\xC9", 0}, // accented capitals equal their small letters
    {"e", "\xE9", -1},             // an accented letter sorts after its base letter
    {"E", "\xE9", -1},
    {"\xE9", "f", -1}, // and before the next letter
    {"\xC9", "F", -1},
    {"\xFCt", "ut", 1},
    {"\xFCt", "uu", -1}, // the letters decide before the accent
    {"abc", "abcd", -1},
    {"", "a", -1},
};

class CollationOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CollationOrder, CompareTextAndKeysAgree) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(Sign(plat::CompareText(c.A, c.B)), c.Expected) << c.A << " vs " << c.B;
    EXPECT_EQ(Sign(plat::CompareText(c.B, c.A)), -c.Expected) << c.B << " vs " << c.A;
    EXPECT_EQ(KeySign(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
}

INSTANTIATE_TEST_SUITE_P(Table, CollationOrder, ::testing::ValuesIn(kOrderCases));

#if CANTIX_SIM
// The simulation's own collation, as its backend documents it.
const OrderCase kSimOrderCases[] = {
    {"\x01", " ", -1},      // control characters before blanks,
    {"\t", " ", -1},        // the tab among them,
    {" ", "!", -1},         // blanks before other symbols,
    {"~", "0", -1},         // symbols before digits,
    {"\xD7", "0", -1},      // the multiply sign among the symbols,
    {"z", "\xFE", -1},      // the thorn after z,
    {"\xB2", "2", 1},       // a superscript two after the digit two
    {"\xB2", "3", -1},      // and before three,
    {" m", "\xA0m", -1},    // the no-break space a blank after the space
    {"\xA0m", " z", -1},    // that the letters outweigh;
    {"ss", "\xDF", -1},     // sharp s expands to ss,
    {"\xDF", "st", -1},     // between ss and st,
    {"ae", "\xE6", -1},     // and so do the ligatures ae
    {"\xC6", "af", -1},     // in both cases
    {"\x9C", "OE", 1},      // and oe;
    {"\x8A", "\x9A", 0},    // S with caron in both cases,
    {"\xFF", "\x9F", 0},    // y with diaeresis in both cases;
    {"o\xF3", "\xF3o", -1}, // of the accents, the first one decides:
    {"\xE9", "\xE8", -1},   // acute before grave
    {"\xE8", "\xEA", -1},   // before circumflex
    {"\xEA", "\xEB", -1},   // before diaeresis.
};

// UTF-8 texts on the simulation: a character Windows-1252 lacks sorts after
// every one it holds, by code point; an invalid byte counts as U+FFFD.
const OrderCase kSimUtf8Cases[] = {
    {"z", "\xE4\xBD\xA0", -1},                   // a letter before a CJK character,
    {"\xC3\xBE", "\xCE\xB1", -1},                // the thorn before Greek alpha,
    {"\xE2\x82\xAC", "\xC2\xA3", -1},            // the symbols by their byte in the code page,
    {"\xE4\xBD\xA0", "\xE5\xA5\xBD", -1},        // CJK by code point,
    {"\xC3\xA9", "\xC3\x89", 0},                 // accented capitals equal their small letters,
    {"\xE4\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD", 0}, // each byte of a cut sequence is U+FFFD.
};

class Utf8CollationOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(Utf8CollationOrder, CompareTextByCharacters) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(Sign(plat::CompareText(c.A, c.B, plat::TextEncoding::Utf8)), c.Expected)
        << c.A << " vs " << c.B;
    EXPECT_EQ(Sign(plat::CompareText(c.B, c.A, plat::TextEncoding::Utf8)), -c.Expected)
        << c.B << " vs " << c.A;
}

INSTANTIATE_TEST_SUITE_P(Sim, Utf8CollationOrder, ::testing::ValuesIn(kSimUtf8Cases));

INSTANTIATE_TEST_SUITE_P(Sim, CollationOrder, ::testing::ValuesIn(kSimOrderCases));
#endif

TEST(Collation, KeyOrderEqualsComparisonOrderOnManyPairs) {
    const std::vector<std::string> texts = RandomTexts(7, 300, 6);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i; j < texts.size(); ++j)
            ASSERT_EQ(KeySign(texts[i], texts[j]), Sign(plat::CompareText(texts[i], texts[j])))
                << '"' << texts[i] << "\" vs \"" << texts[j] << '"';
}

using test::Latin1ToUtf8;

TEST(Collation, Utf8TextsCompareAsTheirAnsiForms) {
    // The alphabet of RandomTexts lies in the Latin-1 range, which the ANSI
    // code page and Unicode share.
    const std::vector<std::string> texts = RandomTexts(13, 150, 5);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i; j < texts.size(); j += 3) {
            const int ansi = Sign(plat::CompareText(texts[i], texts[j]));
            const int utf8 = Sign(plat::CompareText(Latin1ToUtf8(texts[i]), Latin1ToUtf8(texts[j]),
                                                    plat::TextEncoding::Utf8));
            ASSERT_EQ(utf8, ansi) << '"' << texts[i] << "\" vs \"" << texts[j] << '"';
        }
}

TEST(Collation, ComparisonAfterAPrefixEqualsTheWholeComparison) {
    const std::vector<std::string> texts = RandomTexts(17, 120, 4);
    for (const char* prefix : {"   12000", "06039000", ""})
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
            for (auto encoding : {plat::TextEncoding::Ansi, plat::TextEncoding::Utf8}) {
                const std::string a =
                    encoding == plat::TextEncoding::Utf8 ? Latin1ToUtf8(texts[i]) : texts[i];
                const std::string b = encoding == plat::TextEncoding::Utf8
                                          ? Latin1ToUtf8(texts[i + 1])
                                          : texts[i + 1];
                ASSERT_EQ(Sign(plat::CompareAfterPrefix(prefix, a, b, encoding)),
                          Sign(plat::CompareText(prefix + a, prefix + b, encoding)))
                    << prefix << '"' << a << "\" vs \"" << b << '"';
            }
}

TEST(Collation, ComparisonIsATotalOrderOnSamples) {
    // Sorting by CompareText and checking neighbours and a sample of triples
    // catches an inconsistent comparison, which would break binary search.
    std::vector<std::string> texts = RandomTexts(11, 200, 5);
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return plat::CompareText(a, b) < 0;
    });
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); j += 7)
            ASSERT_LE(plat::CompareText(texts[i], texts[j]), 0)
                << '"' << texts[i] << "\" vs \"" << texts[j] << '"';
}

TEST(Collation, KeysOfBlankPaddedTimesOrderByValue) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> ms(0, 9'999'999);
    std::vector<int> times = {0, 1, 9, 10, 999, 1000, 5000, 12000, 83000, 6'039'000};
    for (int i = 0; i < 200; ++i)
        times.push_back(ms(rng));
    for (int a : times)
        for (int b : {times[0], times[5], times[7], times[9], times[50]}) {
            std::string ka(8, ' ');
            std::string kb(8, ' ');
            const std::string da = std::to_string(a);
            const std::string db = std::to_string(b);
            ka.replace(8 - da.size(), da.size(), da);
            kb.replace(8 - db.size(), db.size(), db);
            EXPECT_EQ(KeySign(ka, kb), Sign(a - b)) << '"' << ka << "\" vs \"" << kb << '"';
        }
}

// --- sorted and unsorted modes -------------------------------------------------

struct AddCase {
    const char* Name;
    bool Sorted;
    std::vector<std::string> Adds;
    std::vector<int> Indices;        // what each Add returned
    std::vector<std::string> Result; // the list afterwards
};

class StringListAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(StringListAdd, KeepsOrderAndDuplicateRule) {
    const AddCase& c = GetParam();
    test::StringList list;
    list.SetSorted(c.Sorted);
    std::vector<int> indices;
    for (const std::string& s : c.Adds)
        indices.push_back(list.Add(s));
    EXPECT_EQ(indices, c.Indices);
    EXPECT_EQ(Items(list), c.Result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringListAdd,
    ::testing::Values(
        // The later "a" equals the held "A" and is not added; "A" sorts before "b".
        AddCase{"b_A_a",
                true,
                {"   12000b", "   12000A", "   12000a"},
                {0, 0, 0},
                {"   12000A", "   12000b"}},
        AddCase{
            "equal_yields_held_index", true, {"x", "m", "a", "M"}, {0, 0, 0, 1}, {"a", "m", "x"}},
        AddCase{"keys_by_time",
                true,
                {"   83000z", "    5000y", "06039000a", "       0x"},
                {0, 0, 2, 0},
                {"       0x", "    5000y", "   83000z", "06039000a"}},
        AddCase{"unsorted_appends_equal",
                false,
                {"b", "A", "a", "b"},
                {0, 1, 2, 3},
                {"b", "A", "a", "b"}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.Name); });

TEST(StringList, IndexOutsideTheListThrows) {
    test::StringList list;
    list.Add("one");
    list.Add("two");
    for (int bad : {-1, 2, 1000}) {
        EXPECT_THROW((void)list[bad], plat::ListIndexError) << bad;
        EXPECT_THROW((void)list.Strings(bad), plat::ListIndexError) << bad;
        EXPECT_THROW(list.Put(bad, "x"), plat::ListIndexError) << bad;
    }
    EXPECT_EQ(list[1], "two");
}

TEST(StringList, PutReplacesInPlaceOnUnsortedListsOnly) {
    test::StringList list;
    for (const char* s : {"c", "b", "a"})
        list.Add(s);
    list.Put(1, "z");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"c", "z", "a"}));
    list.SetSorted(true);
    EXPECT_THROW(list.Put(0, "q"), std::logic_error);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "c", "z"}));
}

TEST(StringList, ClearEmptiesAndKeepsTheMode) {
    test::StringList list;
    list.SetSorted(true);
    list.Add("b");
    list.Add("a");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("a"), 0);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"a", "b"}));
}

// Adding one by one is the reference every bulk operation must match.
std::vector<std::string> OneByOne(const std::vector<std::string>& held,
                                  const std::vector<std::string>& added) {
    test::StringList list;
    list.SetSorted(true);
    for (const std::string& s : held)
        list.Add(s);
    for (const std::string& s : added)
        list.Add(s);
    return Items(list);
}

TEST(StringList, BatchAddEqualsAddingOneByOne) {
    // Short texts over a small alphabet give many texts that differ only in
    // case, which is where the first-of-equals rule shows.
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::vector<std::string> held = RandomTexts(seed, 150, 3);
        const std::vector<std::string> added = RandomTexts(seed + 100, 400, 3);
        for (bool startEmpty : {true, false}) {
            test::StringList list;
            list.SetSorted(true);
            if (!startEmpty)
                for (const std::string& s : held)
                    list.Add(s);
            list.AddSortedBatch(added);
            const std::vector<std::string> expected =
                OneByOne(startEmpty ? std::vector<std::string>{} : held, added);
            ASSERT_EQ(Items(list), expected) << "seed " << seed << " empty " << startEmpty;
        }
    }
}

TEST(StringList, BatchAddOnUnsortedListAppendsAll) {
    test::StringList list;
    list.Add("b");
    list.AddSortedBatch({"a", "B", "a"});
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "a", "B", "a"}));
}

TEST(StringList, TurningSortingOnEqualsAddingOneByOne) {
    const std::vector<std::string> texts = RandomTexts(5, 300, 3);
    test::StringList list;
    for (const std::string& s : texts)
        list.Add(s);
    ASSERT_EQ(list.Count(), static_cast<int>(texts.size()));
    list.SetSorted(true);
    EXPECT_EQ(Items(list), OneByOne({}, texts));
    // Turning it off again keeps the order; later adds append.
    list.SetSorted(false);
    const std::vector<std::string> before = Items(list);
    list.Add(before.front());
    EXPECT_EQ(list.Count(), static_cast<int>(before.size()) + 1);
    EXPECT_EQ(list[list.Count() - 1], before.front());
}

TEST(StringList, InsertionPointCountsEntriesStrictlyBefore) {
    test::StringList list;
    list.SetSorted(true);
    for (const std::string& s : RandomTexts(9, 120, 3))
        list.Add(s);
    for (const std::string& probe : RandomTexts(10, 200, 3)) {
        int before = 0;
        for (const std::string& s : list)
            before += plat::CompareText(s, probe) < 0;
        ASSERT_EQ(list.InsertionPoint(probe), before) << '"' << probe << '"';
    }
    EXPECT_EQ(test::StringList().InsertionPoint("x"), 0);
}

} // namespace
