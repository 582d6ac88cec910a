// Old lyric files in the code page they were written in, read on a system of
// another: the page detected, the real characters kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "lyric_test_support.h"
#include "platform/code_page.h"

namespace {

// Checks how lyric files in legacy code pages come out as text. Each sample's raw bytes go first
// to the page detector and then to the extended parser, and the lines and title are compared as
// UTF-8. Results depend on the machine's own ANSI page, so several checks hold only under a
// condition on that page. The remaining tests cover the decoder used by the import, input with too
// little evidence for a guess, and the conversion routine by itself.
struct EncodingCase {
    const char* File; // under tests/data/lyric/encodings/
    // Must equal the number the detector returns, so the GBK sample carries 54936 and not 936.
    int CodePage;     // the page it was written in
    const char* Title;
    std::vector<test::LyricEntry> Expected; // as UTF-8
};

class CodePageDetection : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(CodePageDetection, ReadsTheRealCharacters) {
    const EncodingCase& c = GetParam();
    const std::string bytes = test::LyricFixture(std::string("encodings/") + c.File);
    EXPECT_EQ(plat::DetectCodePage(bytes), c.CodePage);
    cantix::TLyric lyric;
    cantix::ParseLyricText(bytes, lyric, cantix::LyricOptions{true});
    // The system's own page is read as ANSI, as it always was; any other is
    // converted, where the system's page is single-byte.
    const bool own = c.CodePage == plat::AnsiCodePage();
    // On a system with a multi-byte page the flag is left unchecked; the text comparisons below
    // still run there. With 1252 as the system page, windows_1252.lrc must leave Utf8 false and
    // big5.lrc must set it.
    if (plat::AnsiCodePageIsSingleByte()) {
        EXPECT_EQ(lyric.Utf8, !own);
    }
    // Brings both outcomes to one encoding: converted text passes through, while text left in the
    // system's page is converted here. Without it the sample in the system's own page could not
    // match the UTF-8 expectations.
    const auto utf8 = [&](const std::string& s) { return lyric.Utf8 ? s : plat::AnsiToUtf8(s); };
    std::vector<test::LyricEntry> got;
    for (const auto& [time, text] : test::Entries(lyric.Lines))
        got.emplace_back(time, utf8(text));
    // Compares times and order as well as text, so a lost or moved line fails too.
    EXPECT_EQ(got, c.Expected);
    EXPECT_EQ(utf8(lyric.Title), c.Title);

    // Without extended reading the bytes stay as they are.
    cantix::TLyric classic;
    // Uses a fresh lyric, so the flag seen below cannot be left over from the extended read.
    cantix::ParseLyricText(bytes, classic, cantix::LyricOptions{false});
    EXPECT_FALSE(classic.Utf8);
}

INSTANTIATE_TEST_SUITE_P(Samples, CodePageDetection,
                         ::testing::Values(
                             // uchardet names GB18030, the superset of GBK.
                             EncodingCase{"gbk.lrc",
                                          54936,
                                          "月光小路",
                                          {{1000, "月亮升起来了，照亮了回家的小路"},
                                           {5000, "我一个人慢慢地走，心里想着远方的你"},
                                           {9000, "风儿轻轻地吹过，带来了春天的消息"}}},
                             EncodingCase{"big5.lrc",
                                          950,
                                          "月光小路",
                                          {{1000, "月亮升起來了，照亮了回家的小路"},
                                           {5000, "我一個人慢慢地走，心裡想著遠方的你"},
                                           {9000, "風兒輕輕地吹過，帶來了春天的消息"}}},
                             EncodingCase{"shift_jis.lrc",
                                          932,
                                          "夜の歌",
                                          {{1000, "静かな夜に月が昇って、帰り道を照らしている"},
                                           {5000, "ひとりでゆっくり歩きながら、遠くの君を思う"},
                                           {9000, "やさしい風が吹いて、春の知らせを運んでくる"}}},
                             EncodingCase{"euc_kr.lrc",
                                          949,
                                          "달빛 길",
                                          {{1000, "달이 떠올라 집으로 가는 길을 비추네"},
                                           {5000, "나 혼자 천천히 걸으며 먼 곳의 너를 생각해"},
                                           {9000, "바람이 살며시 불어와 봄 소식을 전해 주네"}}},
                             EncodingCase{"windows_1251.lrc",
                                          1251,
                                          "Лунная дорога",
                                          {{1000, "Луна поднялась и осветила дорогу домой"},
                                           {5000, "Я иду один и медленно думаю о тебе"},
                                           {9000, "Тихий ветер приносит весточку весны"}}},
                             EncodingCase{"windows_1252.lrc",
                                          1252,
                                          "Chanson d’été",
                                          {{1000, "Où est passé l’été, où sont les rêves ?"},
                                           {5000, "Déjà la mer s’éloigne, ça déçoit un peu"},
                                           {9000, "Señora, ¿dónde está el niño de la canción?"},
                                           {13000, "Würde, Mädchen, schön, Grüße und Öl"}}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is cut at the dot: "shift_jis.lrc" becomes "shift_jis".
                             std::string name = info.param.File;
                             return name.substr(0, name.find('.'));
                         });

TEST(CodePageDetection, TheImportDecodesAsTheReaderDoes) {
    // The editor's import takes a file's text through DecodeText.
    const cantix::DecodedText text = cantix::DecodeText(test::LyricFixture("encodings/big5.lrc"));
    // Where 950 is the system's page, or that page is multi-byte, the test asserts nothing, since
    // the text need not be converted there.
    if (plat::AnsiCodePageIsSingleByte() && plat::AnsiCodePage() != 950) {
        EXPECT_TRUE(text.Utf8);
        EXPECT_NE(text.Text.find("心裡想著遠方的你"), std::string::npos);
    }
}

TEST(CodePageDetection, NamesNothingForPlainOrShortText) {
    // 0 is the answer for "no page detected", here for empty input and for pure ASCII.
    EXPECT_EQ(plat::DetectCodePage(""), 0);
    EXPECT_EQ(plat::DetectCodePage("[00:01]plain ascii\r\n"), 0);
}

TEST(CodePageDetection, AFewBytesStayInTheAnsiCodePage) {
    // Too little to go on: read as before.
    cantix::TLyric lyric;
    // The same four bytes are valid GBK for two characters, as the conversion test below shows,
    // yet they are too few to settle on a page.
    cantix::ParseLyricText("[00:01.00]\xC4\xE3\xBA\xC3\n", lyric, cantix::LyricOptions{true});
    EXPECT_FALSE(lyric.Utf8);
    // The expected text is the raw bytes, which proves that nothing was converted.
    EXPECT_EQ(test::Entries(lyric.Lines),
              (std::vector<test::LyricEntry>{{1000, "\xC4\xE3\xBA\xC3"}}));
}

TEST(CodePageToUtf8, ConvertsAndRefusesUnknownPages) {
    std::string out;
    // ASSERT stops the test on failure, as out is worth comparing only after a successful
    // conversion. Here two bytes make one character, so four bytes give two.
    ASSERT_TRUE(plat::CodePageToUtf8("\xC4\xE3\xBA\xC3", 936, out));
    EXPECT_EQ(out, "你好");
    // out still holds the previous result, so the comparison also shows that it is replaced and
    // not appended to. In this page one byte is one letter: six bytes, six letters.
    ASSERT_TRUE(plat::CodePageToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2", 1251, out));
    EXPECT_EQ(out, "Привет");
    // The text is plain ASCII, so only the page number can be the cause of the refusal.
    EXPECT_FALSE(plat::CodePageToUtf8("x", 12345, out));
}

} // namespace
