// Saving a nudged timing into the lyric file: the offset header set in place,
// every other byte kept, in the file's own encoding.
#include <gtest/gtest.h>

#include <string>

#include "lyric/lyric.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/test_files.h"

namespace {

// ASCII (with CR, LF) as UTF-16 of the given order, after its mark.
std::string Utf16(std::string_view ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

struct OffsetCase {
    const char* Name;
    std::string Before;
    int Offset;
    std::string After;
};

class OffsetHeader : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetHeader, IsSetByteForByte) {
    const OffsetCase& c = GetParam();
    EXPECT_EQ(cantix::WithOffsetHeader(c.Before, c.Offset), c.After);
    // Read again, the lines carry the offset.
    cantix::TLyric lyric;
    cantix::ParseLyricText(c.After, lyric, cantix::LyricOptions{true});
    EXPECT_EQ(lyric.Offset, c.Offset);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OffsetHeader,
    ::testing::Values(
        // ANSI with a byte above ASCII, CR LF: added after the headers.
        OffsetCase{"ansi_added", "[ar:B\xE4nd]\r\n[ti:Song]\r\n\r\n[00:01]x\r\n", 300,
                   "[ar:B\xE4nd]\r\n[ti:Song]\r\n[offset:300]\r\n\r\n[00:01]x\r\n"},
        OffsetCase{"ansi_replaced", "[ar:A]\r\n[00:01]x\r\n[Offset: +500 ]\r\n[00:02]y", -200,
                   "[ar:A]\r\n[00:01]x\r\n[offset:-200]\r\n[00:02]y"},
        // UTF-8 with its mark and line feeds alone.
        OffsetCase{"utf8_added",
                   "\xEF\xBB\xBF[ti:Gr\xC3\xBC\xC3\x9F"
                   "e]\n[00:01.00]a\n",
                   100,
                   "\xEF\xBB\xBF[ti:Gr\xC3\xBC\xC3\x9F"
                   "e]\n[offset:100]\n[00:01.00]a\n"},
        // No header: at the very start, after the mark.
        OffsetCase{"utf8_no_header", "\xEF\xBB\xBF[00:01.00]a\n", 50,
                   "\xEF\xBB\xBF[offset:50]\n[00:01.00]a\n"},
        // A file of headers alone, its last line unended.
        OffsetCase{"headers_unended", "[ar:A]\r\n[ti:T]", 0, "[ar:A]\r\n[ti:T]\r\n[offset:0]"},
        OffsetCase{"utf16le_added", Utf16("[ar:A]\r\n[00:01.00]a\r\n", false), 700,
                   Utf16("[ar:A]\r\n[offset:700]\r\n[00:01.00]a\r\n", false)},
        OffsetCase{"utf16be_replaced", Utf16("[offset:10]\r\n[00:01.00]a\r\n", true), -1500,
                   Utf16("[offset:-1500]\r\n[00:01.00]a\r\n", true)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SaveLyricOffset, WritesTheFileInPlace) {
    test::TestFiles files;
    files.Write("Song.lrc", "[ar:A]\r\n[00:01]x\r\n");
    cantix::SaveLyricOffset(files.Path("Song.lrc"), 400);
    EXPECT_EQ(plat::ReadFileBytes(files.Path("Song.lrc")),
              "[ar:A]\r\n[offset:400]\r\n[00:01]x\r\n");
    cantix::SaveLyricOffset(files.Path("Song.lrc"), -100);
    EXPECT_EQ(plat::ReadFileBytes(files.Path("Song.lrc")),
              "[ar:A]\r\n[offset:-100]\r\n[00:01]x\r\n");
}

TEST(SaveLyricOffset, AFileRemovedMeanwhileIsAnErrorAndNothingIsWritten) {
    test::TestFiles files;
    const std::string path = files.Path("Gone.lrc");
    EXPECT_THROW(cantix::SaveLyricOffset(path, 100), plat::IoError);
    EXPECT_THROW(plat::ReadFileBytes(path), plat::IoError);
}

} // namespace
