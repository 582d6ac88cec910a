// The decoding of text files, the ANSI code page's conversions, and lyric
// files written in the encoding that holds their text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "lyric_test_support.h"
#include "platform/code_page.h"
#include "support/test_files.h"

namespace {

// Text is UTF-8 when Utf8 is true, and otherwise the input bytes unchanged. Both are std::string
// because UTF-16 input holds zero bytes, at which a plain C string would end.
struct DecodeCase {
    const char* Name;
    std::string Bytes;
    std::string Text;
    bool Utf8;
};

class DecodeText : public ::testing::TestWithParam<DecodeCase> {};

// A byte order mark decides first and is removed, and Utf8 is then true even if only ASCII or
// nothing follows. Without a mark, valid UTF-8 beyond ASCII gives true, while pure ASCII and
// invalid UTF-8 give false. An invalid byte therefore becomes U+FFFD after a mark, but without one
// it leaves the whole text in the ANSI code page.
TEST_P(DecodeText, GivesTheTextAndItsEncoding) {
    const cantix::DecodedText d = cantix::DecodeText(GetParam().Bytes);
    EXPECT_EQ(d.Text, GetParam().Text);
    EXPECT_EQ(d.Utf8, GetParam().Utf8);
}

// The UTF-16 rows pass the length 6, since the zero byte would otherwise cut the literal short. In
// the little-endian row 41 00 is A and 60 4F is U+4F60, which is E4 BD A0 in UTF-8. Literals are
// split before a "b" because a hex escape would take that letter as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeText,
    ::testing::Values(
        DecodeCase{"empty", "", "", false},
        DecodeCase{"ascii", "plain\r\ntext", "plain\r\ntext", false},
        DecodeCase{"utf8_without_mark", "caf\xC3\xA9", "caf\xC3\xA9", true},
        DecodeCase{"utf8_mark_removed", "\xEF\xBB\xBFx\xE4\xBD\xA0", "x\xE4\xBD\xA0", true},
        DecodeCase{"utf8_mark_before_ascii", "\xEF\xBB\xBFplain", "plain", true},
        DecodeCase{"utf8_mark_then_invalid_byte",
                   "\xEF\xBB\xBF"
                   "a\xA3"
                   "b",
                   "a\xEF\xBF\xBD"
                   "b",
                   true},
        DecodeCase{"utf16le",
                   std::string("\xFF\xFE"
                               "A\0\x60\x4F",
                               6),
                   "A\xE4\xBD\xA0", true},
        DecodeCase{"utf16be", std::string("\xFE\xFF\0A\x4F\x60", 6), "A\xE4\xBD\xA0", true},
        DecodeCase{"utf16_mark_alone", "\xFF\xFE", "", true},
        // Bytes that are no valid UTF-8 stay in the ANSI code page unchanged.
        DecodeCase{"ansi_accent", "caf\xE9", "caf\xE9", false},
        DecodeCase{"gbk_like", "\xC4\xE3\xBA\xC3", "\xC4\xE3\xBA\xC3", false}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.Name); });

TEST(DecodeText, TheFixturesDecodeAsTheReaderReadsThem) {
    // Files that only the extended rules read: the decoded text read by them
    // gives the same list, in the same encoding.
    for (const char* name : {"ext/bom_utf8.lrc", "ext/bom_utf16le.lrc", "ext/bom_utf16be.lrc",
                             "ext/utf8_no_bom.lrc", "ext/gbk_like.lrc"}) {
        const std::string bytes = test::LyricFixture(name);
        cantix::TLyric lyric;
        cantix::ParseLyricText(bytes, lyric, cantix::LyricOptions{true});
        const cantix::DecodedText d = cantix::DecodeText(bytes);
        EXPECT_EQ(d.Utf8, lyric.Utf8) << name;
        cantix::TLyric again;
        // The decoded text no longer carries a mark, so the encoding found by DecodeText has to be
        // handed over with it.
        cantix::ParseExtendedLyricText(d.Text, d.Utf8, again);
        EXPECT_EQ(test::Entries(again.Lines), test::Entries(lyric.Lines)) << name;
    }
}

// --- the ANSI code page (Windows-1252 in the simulation and the Wine tests) ---

struct CodePageCase {
    const char* Utf8;
    bool Held;
    const char* Ansi; // when held
};

// One character that the code page lacks makes the whole conversion fail. Replacing it by a
// similar letter would change the text without notice. After a failure the content of the output
// string is left unchecked.
TEST(CodePage, Utf8ToAnsiHoldsOnlyWhatTheCodePageHas) {
    const CodePageCase cases[] = {
        {"", true, ""},
        {"plain", true, "plain"},
        {"caf\xC3\xA9", true, "caf\xE9"},
        {"\xE2\x82\xAC 5", true, "\x80 5"},      // the euro sign
        {"\xC5\x93uvre", true, "\x9Cuvre"},      // oe ligature
        {"\xE4\xBD\xA0\xE5\xA5\xBD", false, ""}, // Chinese
        {"a\xC5\x81"
         "b",
         false, ""},                 // L with stroke: no best fit to L
        {"\xCE\xA9", false, ""},     // Greek omega
        {"bad\xFF", false, ""},      // invalid UTF-8
        {"\xEF\xBF\xBD", false, ""}, // the replacement character itself
    };
    for (const CodePageCase& c : cases) {
        // The old content shows that a successful call replaces the string: the empty row must end
        // with "" and not with "stale".
        std::string ansi = "stale";
        EXPECT_EQ(plat::Utf8ToAnsi(c.Utf8, ansi), c.Held) << c.Utf8;
        if (c.Held) {
            EXPECT_EQ(ansi, c.Ansi) << c.Utf8;
            // A held text must survive the way back, so writing it in the code page loses nothing.
            EXPECT_EQ(plat::AnsiToUtf8(ansi), c.Utf8) << c.Utf8;
        }
    }
}

TEST(CodePage, AnsiToUtf8MapsEveryByte) {
    EXPECT_EQ(plat::AnsiToUtf8(""), "");
    EXPECT_EQ(plat::AnsiToUtf8("K\xFCnstler \x93x\x94"),
              "K\xC3\xBCnstler \xE2\x80\x9Cx\xE2\x80\x9D");
    // Every byte gives one character, and every one of them comes back.
    for (int b = 1; b < 256; ++b) {
        // The range includes bytes to which Windows-1252 assigns no character, such as 0x81. They
        // must come back too, or a text holding one would change on its way through UTF-8.
        const std::string ansi(1, static_cast<char>(b));
        const std::string utf8 = plat::AnsiToUtf8(ansi);
        std::string back;
        ASSERT_TRUE(plat::Utf8ToAnsi(utf8, back)) << b;
        EXPECT_EQ(back, ansi) << b;
        // From 0xA0 on the code page agrees with Latin-1. Below that it differs: 0x80 is the euro
        // sign U+20AC, not U+0080.
        if (b >= 0xA0) {
            EXPECT_EQ(utf8, test::Latin1ToUtf8(ansi)) << b;
        }
    }
}

// --- writing in the encoding that holds the text -------------------------------

struct EncodingCase {
    const char* Name;
    // The last member of the content tells whether its strings are UTF-8 (true) or in the ANSI
    // code page (false).
    cantix::LyricFileContent Content;
    std::string Bytes;
};

class LyricFileEncoding : public ::testing::TestWithParam<EncodingCase> {};

// UTF-8 content is written in the code page, without a mark, if every character fits: C3 A9 goes
// out as E9 and E2 82 AC as 80. Otherwise the whole file is UTF-8 behind a mark, so C3 A9 stays as
// it is when another line holds U+4F60. A file never mixes the two.
TEST_P(LyricFileEncoding, WritesTheBytes) {
    test::TestFiles files;
    cantix::WriteLyricFile(files.Path("out.lrc"), GetParam().Content);
    EXPECT_EQ(files.Read("out.lrc"), GetParam().Bytes);
}

// Empty fields still get their header line, and a blank line parts the header from the lyric
// lines.
const char* const kHeadBand = "[ar:Band]\r\n[ti:Song]\r\n[la:]\r\n[by:]\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, LyricFileEncoding,
    ::testing::Values(
        // ANSI content goes out as it is, bytes above 127 included.
        EncodingCase{"ansi",
                     {"Band", "Song", "", "", {"[00:01]Caf\xE9"}, false},
                     std::string(kHeadBand) + "[00:01]Caf\xE9\r\n"},
        EncodingCase{"utf8_ascii_only",
                     {"Band", "Song", "", "", {"[00:01]plain"}, true},
                     std::string(kHeadBand) + "[00:01]plain\r\n"},
        EncodingCase{"utf8_the_code_page_holds",
                     {"Band", "Song", "", "", {"[00:01]Caf\xC3\xA9 \xE2\x82\xAC"}, true},
                     std::string(kHeadBand) + "[00:01]Caf\xE9 \x80\r\n"},
        EncodingCase{"utf8_beyond_the_code_page",
                     {"Band", "Song", "", "", {"[00:01]Caf\xC3\xA9", "[00:02]\xE4\xBD\xA0"}, true},
                     std::string("\xEF\xBB\xBF") + kHeadBand +
                         "[00:01]Caf\xC3\xA9\r\n[00:02]\xE4\xBD\xA0\r\n"},
        // One header field beyond the code page is enough.
        EncodingCase{"utf8_artist_beyond",
                     {"\xD0\x96", "Song", "", "", {"[00:01]x"}, true},
                     "\xEF\xBB\xBF[ar:\xD0\x96]\r\n[ti:Song]\r\n[la:]\r\n[by:]\r\n\r\n"
                     "[00:01]x\r\n"}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) {
        // The names become part of the test names, so they must be unique and use only letters,
        // digits and underscores.
        return std::string(info.param.Name);
    });

TEST(LyricFileEncoding, AUtf8FileReadsBackWithItsCharacters) {
    test::TestFiles files;
    // The artist lies beyond the code page, which forces UTF-8 with a mark; the title alone would
    // fit. The lines are deliberately out of time order.
    const cantix::LyricFileContent content{"\xE5\xBC\xA0",
                                           "S\xC3\xB8ng",
                                           "",
                                           "Me",
                                           {"[00:02]\xE4\xBD\xA0\xE5\xA5\xBD", "[00:01]a"},
                                           true};
    cantix::WriteLyricFile(files.Path("song.lrc"), content);
    cantix::TLyric lyric;
    // ReadLyricFile takes the path from the lyric itself, so the name must be set before the call.
    lyric.FileName = files.Path("song.lrc");
    cantix::ReadLyricFile(lyric, cantix::LyricOptions{true});
    EXPECT_TRUE(lyric.Utf8);
    EXPECT_EQ(lyric.Artist, "\xE5\xBC\xA0");
    EXPECT_EQ(lyric.Title, "S\xC3\xB8ng");
    EXPECT_EQ(lyric.By, "Me");
    // Reading sorts by time in milliseconds: [00:01] becomes 1000 and moves ahead of [00:02],
    // which was written first.
    EXPECT_EQ(test::Entries(lyric.Lines),
              (std::vector<test::LyricEntry>{{1000, "a"}, {2000, "\xE4\xBD\xA0\xE5\xA5\xBD"}}));
}

} // namespace
