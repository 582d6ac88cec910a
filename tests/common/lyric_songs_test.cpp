// Whole lyric files in the shapes people publish them (header blocks, fraction
// tags, every line end and encoding, word tags, offsets), read through the
// platform as the plug-in reads them, with extended reading on and off. Each
// expected list is worked out by hand from the reading rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lyric/lyric.h"
#include "lyric_test_support.h"
#include "support/lyric_print.h"
#include "support/test_files.h"

namespace {

// An expected entry as its exact key and text.
using KeyedEntry = std::pair<std::string, std::string>;

// The key of a time: decimal, right-aligned in 8 characters, blank-padded.
std::string Key(int ms) {
    const std::string digits = std::to_string(ms);
    return std::string(8 - digits.size(), ' ') + digits;
}

std::vector<KeyedEntry> Keyed(std::vector<std::pair<int, std::string>> entries) {
    std::vector<KeyedEntry> out;
    for (auto& [ms, text] : entries)
        out.emplace_back(Key(ms), std::move(text));
    return out;
}

std::vector<KeyedEntry> KeyedEntries(const cantix::LineList& lines) {
    std::vector<KeyedEntry> out;
    for (const cantix::LineEntry e : lines)
        out.emplace_back(std::string(e.Key()), std::string(e.Text()));
    return out;
}

struct Fields {
    std::string Artist;
    std::string Title;
    std::string Language;
    std::string By;
    bool operator==(const Fields&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << "{" << f.Artist << " | " << f.Title << " | " << f.Language << " | " << f.By
               << "}";
}

Fields FieldsOf(const cantix::TLyric& lyric) {
    return {lyric.Artist, lyric.Title, lyric.Language, lyric.By};
}

struct SongCase {
    SongCase(const char* file, std::vector<KeyedEntry> expected, Fields after, bool utf8 = false,
             std::vector<KeyedEntry> classic = {}, bool classicStands = false)
        : File(file), Expected(std::move(expected)), After(std::move(after)), Utf8(utf8),
          Classic(std::move(classic)), ClassicStands(classicStands) {}
    const char* File; // under tests/data/lyric/songs/
    std::vector<KeyedEntry> Expected;
    Fields After; // the lyric held "old artist", "old title", "uk", "old" before
    bool Utf8;
    // With extended reading off: the classic list (the same as Expected when
    // the classic rules read the file, and then the fields agree too).
    std::vector<KeyedEntry> Classic;
    bool ClassicStands;
};

void PrintTo(const SongCase& c, std::ostream* out) {
    *out << c.File;
}

// Reads the fixture from a file, as the plug-in does after a lookup.
cantix::TLyric ReadSong(const std::string& file, bool extended) {
    test::TestFiles files;
    files.Write("song.lrc", test::LyricFixture("songs/" + file));
    cantix::TLyric lyric;
    lyric.Artist = "old artist";
    lyric.Title = "old title";
    lyric.Language = "uk";
    lyric.By = "old";
    lyric.FileName = files.Path("song.lrc");
    cantix::ReadLyricFile(lyric, cantix::LyricOptions{extended});
    return lyric;
}

class PublishedShapes : public ::testing::TestWithParam<SongCase> {};

TEST_P(PublishedShapes, ReadAsTheRulesSay) {
    const SongCase& c = GetParam();
    const cantix::TLyric lyric = ReadSong(c.File, true);
    EXPECT_TRUE(lyric.Lines.Sorted());
    EXPECT_EQ(KeyedEntries(lyric.Lines), c.Expected);
    EXPECT_EQ(FieldsOf(lyric), c.After);
    EXPECT_EQ(lyric.Utf8, c.Utf8);

    const cantix::TLyric classic = ReadSong(c.File, false);
    EXPECT_FALSE(classic.Utf8);
    EXPECT_EQ(KeyedEntries(classic.Lines), c.ClassicStands ? c.Expected : c.Classic);
    if (c.ClassicStands) {
        EXPECT_EQ(FieldsOf(classic), c.After);
    }
}

const std::string kLongAscii = [] {
    std::string s;
    for (int i = 0; i < 37; ++i)
        s += "encore, ";
    return s + "fin!";
}();
const std::string kLongAccented = [] {
    std::string s = "ça";
    for (int i = 1; i < 100; ++i)
        s += " ça";
    return s;
}();

const std::string kChorus = "Paper lanterns, carry me";
const std::string kOver = "over water, out to sea";
const std::string kCaVa = "Ça va, ça vient, l'été s'en va";
const std::string kRestons = "et nous restons là";
const std::string kWind = "风啊 请你轻一点";

INSTANTIATE_TEST_SUITE_P(
    Songs, PublishedShapes,
    ::testing::Values(
        // LF alone; a header block with every common name, of which only ar,
        // ti and by count ([al:] is not the artist); a chorus under three
        // tags; blanks trimmed; an empty tag line inside and at the end.
        SongCase{"lf_header_block.lrc",
                 Keyed({{0, "The Quiet Harbour - Paper Lanterns"},
                        {12400, "We folded light from yesterday"},
                        {17850, "and set it on the stream"},
                        {23100, kChorus},
                        {28900, kOver},
                        {34000, ""},
                        {51200, "The harbour lamps were burning low"},
                        {56750, "the gulls had gone to sleep"},
                        {78600, kChorus},
                        {84350, kOver},
                        {150050, kChorus},
                        {155800, kOver},
                        {170000, "Carry me"},
                        {192000, ""}}),
                 {"The Quiet Harbour", "Paper Lanterns", "uk", "lrcfan"}},
        // UTF-8 with a mark and CR LF, milliseconds, "[offset:+500]": every
        // time 500 ms earlier, the title line held at 0. The bracketed
        // "[sign:]" is a seven-character tag to the classic rules, at 0 ms
        // with no text; it is no time, so the extended rules read the file.
        SongCase{"bom_utf8_crlf_offset.lrc",
                 Keyed({{0, "Les Voisins - Été indien"},
                        {8980, "Le café fume encore"},
                        {13520, "sur la fenêtre ouverte"},
                        {18800, kCaVa},
                        {24260, kRestons},
                        {61610, kCaVa},
                        {67090, kRestons},
                        {89500, "Fin"}}),
                 {"Les Voisins", "Été indien", "fr", "mélodie"},
                 true,
                 Keyed({{0, ""}})},
        // CR alone, one-digit minutes, a "#" comment, "[offset:-250]".
        SongCase{"cr_only_one_digit_minutes.lrc",
                 Keyed({{5500, "Rails are humming under me"},
                        {10750, "counting every sleeper"},
                        {62255, "one and two and three"},
                        {600250, "last stop"}}),
                 {"Night Train Orchestra", "Sleeper Car", "uk", "old"}},
        // CR LF and LF mixed; "[offset: +500 ]" with blanks; a blank between
        // two tags; a tab after a tag; a tag followed by blanks alone.
        SongCase{"mixed_ends_offset_blanks.lrc",
                 Keyed({{0, "Copper Wire - Static"},
                        {2500, "Static on the line"},
                        {7250, "and nobody answers"},
                        {11500, ""},
                        {40000, "Static on the line"},
                        {43750, "hello, hello"}}),
                 {"Copper Wire", "Static", "uk", "old"}},
        SongCase{"utf16le_bom_crlf.lrc",
                 Keyed({{1000, "夜の電車に揺られて"},
                        {5500, "창밖의 불빛"},
                        {9000, "ラララ"},
                        {20000, "ラララ"}}),
                 {"ミナト", "夜の電車", "ja", "old"},
                 true},
        // The last line has no line end; a line repeated with other case at
        // the same time is held once (the first); one tag twice on a line
        // gives one entry.
        SongCase{"no_final_line_end.lrc",
                 Keyed({{0, "Tin Roof - Rain Again"},
                        {6300, "rain again, rain again"},
                        {10000, "drip"},
                        {15100, "and the gutters sing"}}),
                 {"Tin Roof", "Rain Again", "uk", "old"}},
        SongCase{"ends_in_ctrl_z.lrc",
                 Keyed({{1100, "saved on a disk"}, {4200, "in nineteen ninety"}}),
                 {"", "Old Floppy", "uk", "old"}},
        // Word tags between words (blanks on both sides, one side, none):
        // the words keep one blank between them, syllables none; blanks
        // that stand away from a tag stay as they are.
        SongCase{"enhanced_word_tags.lrc",
                 Keyed({{10000, "Ring the glass bells"},
                        {12000, "Syllables too"},
                        {14000, "end"},
                        {16000, "a  b c"}}),
                 {"Glass Bells", "Chime", "uk", "old"}},
        SongCase{"colon_fractions.lrc",
                 Keyed({{1500, "tick"}, {2050, "tock"}, {60999, "wind it up"}}),
                 {"Clockwork", "", "uk", "old"}},
        // Windows-1252 is not UTF-8: its bytes stay for the ANSI code page.
        SongCase{"cp1252_accents.lrc",
                 Keyed({{2000, "\xBF"
                               "D\xF3nde est\xE1 el ni\xF1o?"},
                        {6500, "\xC7"
                               "a ira, d\xE9j\xE0 vu"}}),
                 {"Se\xF1ora Caf\xE9",
                  "Canci\xF3n de la ma\xF1"
                  "ana",
                  "uk", "old"}},
        // GBK with ASCII tags, on a system of a single-byte code page: the
        // code page detected, so the real characters as UTF-8.
        SongCase{"gbk_ascii_tags.lrc",
                 Keyed({{3200, "\u6708\u5149\u7167\u5728\u5C0F\u8DEF\u4E0A"},
                        {8700, "\u6211\u4E00\u4E2A\u4EBA\u6162\u6162\u8D70"},
                        {14100, "\u98CE\u554A \u8BF7\u4F60\u8F7B\u4E00\u70B9"},
                        {40600, "\u98CE\u554A \u8BF7\u4F60\u8F7B\u4E00\u70B9"}}),
                 {"\u6797\u5C0F\u96E8", "\u6708\u5149\u5C0F\u8DEF", "uk", "\u6B4C\u8BCD\u541B"},
                 true},
        SongCase{"three_digit_minutes.lrc",
                 Keyed({{0, "Opening"},
                        {3599990, "almost an hour"},
                        {6000000, "past the hour"},
                        {7425670, "encore"}}),
                 {"", "Live at the Long Hall (full set)", "uk", "old"}},
        // ANSI, "[mm:ss]", CR LF: the classic lines. Nothing trimmed, seconds
        // above 59 as they are, the fraction line skipped; with extended
        // reading the offset applies and the word tag becomes a word time,
        // without it the classic list exactly.
        SongCase{"classic_crlf.lrc",
                 Keyed({{4500, "Light the lamps along the lane"},
                        {8500, "  one by one  "},
                        {12500, "word tags stay"},
                        {40500, "  one by one  "},
                        {134500, "seconds above fifty-nine"}}),
                 {"The Lamplighters", "Evening Round", "de", ""},
                 false,
                 Keyed({{5000, "Light the lamps along the lane"},
                        {9000, "  one by one  "},
                        {13000, "<00:13.50>word tags stay"},
                        {41000, "  one by one  "},
                        {135000, "seconds above fifty-nine"}})},
        // "[mm:ss]" with LF alone: the classic rules see one line, its text
        // running over all the others; extended reading reads the lines.
        SongCase{"classic_lf.lrc",
                 Keyed({{0, "Tape Hiss - Side B"},
                        {4000, "press play"},
                        {9000, "and wait"},
                        {15000, "the tape hiss"}}),
                 {"", "", "uk", "old"},
                 false,
                 Keyed({{0, "Tape Hiss - Side B\n[00:04]press play\n[00:09]and wait\n"
                            "[00:09]And Wait\n[00:15]  the tape hiss  \n"}})},
        // Text lines of 300 characters (the second 299, with "ç" in two bytes).
        SongCase{"long_lines.lrc",
                 Keyed({{21000, kLongAscii}, {30000, kLongAccented}}),
                 {"", "Loop", "uk", "old"},
                 true}),
    [](const ::testing::TestParamInfo<SongCase>& info) {
        std::string name = info.param.File;
        return name.substr(0, name.find('.'));
    });

} // namespace
