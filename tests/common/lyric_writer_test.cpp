// Time tags and the lyric file writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/errors.h"
#include "support/lyric_print.h"
#include "support/test_files.h"
#include "support/timed_entries.h"

#if CANTIX_WIN32
#include <windows.h>
#endif

namespace {

struct TagCase {
    int Ms;
    const char* Tag;
};

class FormatTimeTagTable : public ::testing::TestWithParam<TagCase> {};

// The minute comes from the unrounded time and only the seconds round up, past 800 ms: 83799 stays
// at 23 seconds, 83801 becomes 24, and 59950 gives "[00:60]" instead of moving on to "[01:00]".
TEST_P(FormatTimeTagTable, RoundsUpOnlyInTheLastFifthWithoutCarry) {
    EXPECT_EQ(cantix::FormatTimeTag(GetParam().Ms), GetParam().Tag) << GetParam().Ms;
}

INSTANTIATE_TEST_SUITE_P(Table, FormatTimeTagTable,
                         ::testing::Values(TagCase{0, "[00:00]"}, TagCase{999, "[00:01]"},
                                           TagCase{5000, "[00:05]"}, TagCase{83456, "[01:23]"},
                                           TagCase{83799, "[01:23]"}, TagCase{83801, "[01:24]"},
                                           TagCase{83900, "[01:24]"}, TagCase{59950, "[00:60]"},
                                           TagCase{119900, "[01:60]"},
                                           TagCase{6000000, "[100:00]"}));

// Reads a tag back the way the reader does.
std::vector<int> ReadBack(const std::string& tag) {
    // A tag needs a text line to stand on. The result is a list so that a tag the reader does not
    // accept shows up as an empty one.
    const std::vector<std::string> entries = test::TimedEntries(tag + "text");
    std::vector<int> times;
    for (const std::string& e : entries)
        times.push_back(cantix::EntryTime(e));
    return times;
}

// The missing carry costs nothing on reading: "[00:60]" is 0 minutes plus 60 seconds, 60000 ms,
// the same time "[01:00]" stands for.
TEST(FormatTimeTag, SecondsOfSixtyReadBackAsTheNextMinute) {
    EXPECT_EQ(ReadBack(cantix::FormatTimeTag(59950)), std::vector<int>{60000});
    EXPECT_EQ(ReadBack(cantix::FormatTimeTag(119900)), std::vector<int>{120000});
}

// The loop runs up to 5999 seconds, "[99:59]", the last tag with two-digit minutes. ASSERT_EQ
// stops at the first mismatch, which keeps one broken rule from printing thousands of failures.
TEST(FormatTimeTag, EveryWholeSecondBelowHundredMinutesRoundTrips) {
    for (int s = 0; s < 100 * 60; ++s)
        ASSERT_EQ(ReadBack(cantix::FormatTimeTag(s * 1000)), std::vector<int>{s * 1000}) << s;
    // From 100 minutes on the tag has eight characters and is not read.
    EXPECT_EQ(ReadBack(cantix::FormatTimeTag(6000000)), std::vector<int>{});
}

struct FileCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* Name;
    // Filled by position: artist, title, language, author of the lyric, then the memo lines.
    cantix::LyricFileContent Content;
    std::string Bytes;
};

class WriteLyricFileTable : public ::testing::TestWithParam<FileCase> {};

// The directory listing is checked as well as the bytes, so a temporary file left beside the
// target fails the test.
TEST_P(WriteLyricFileTable, WritesTheLayoutByteForByte) {
    test::TestFiles files;
    const std::string path = files.Path("out.lrc");
    cantix::WriteLyricFile(path, GetParam().Content);
    EXPECT_EQ(files.Read("out.lrc"), GetParam().Bytes);
    EXPECT_EQ(files.List(), std::vector<std::string>{"out.lrc"});
}

// Each memo line ends in CR LF, the last one too, and a blank line closes the header even when the
// memo is empty. The empty third line of "tagged" therefore adds one more bare CR LF at the end.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteLyricFileTable,
    ::testing::Values(FileCase{"tagged",
                               {"Band", "Song", "de", "Me", {"[00:05]First", "[00:12]Second", ""}},
                               "[ar:Band]\r\n[ti:Song]\r\n[la:de]\r\n[by:Me]\r\n\r\n"
                               "[00:05]First\r\n[00:12]Second\r\n\r\n"},
                      FileCase{"empty_memo",
                               {"A", "T", "uk", "B", {}},
                               "[ar:A]\r\n[ti:T]\r\n[la:uk]\r\n[by:B]\r\n\r\n"},
                      FileCase{"no_language_selected",
                               {"A", "T", "", "", {"x"}},
                               "[ar:A]\r\n[ti:T]\r\n[la:]\r\n[by:]\r\n\r\nx\r\n"},
                      // Values go in unchanged: no escaping, no format directives.
                      FileCase{"values_unchanged",
                               {"%s]", "a\r\nb", "\xE9", "100%", {"[100:00]late", "\xFC\x1A"}},
                               "[ar:%s]]\r\n[ti:a\r\nb]\r\n[la:\xE9]\r\n[by:100%]\r\n\r\n"
                               "[100:00]late\r\n\xFC\x1A\r\n"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.Name); });

// The old file is far longer than the new one, so writing over it without cutting it off would
// leave a tail of "o" bytes. The expected bytes come from LyricFileBytes; the table above pins the
// layout itself.
TEST(WriteLyricFile, ReplacesALongerOldFileWhole) {
    test::TestFiles files;
    files.Write("song.lrc", std::string(10000, 'o'));
    const cantix::LyricFileContent content{"A", "T", "uk", "B", {"[00:01]new"}};
    cantix::WriteLyricFile(files.Path("song.lrc"), content);
    EXPECT_EQ(files.Read("song.lrc"), cantix::LyricFileBytes(content));
    EXPECT_EQ(files.List(), std::vector<std::string>{"song.lrc"});
}

// The memo is out of time order on purpose. Reading splits the line with two tags into an entry at
// 12000 and one at 47000, sorts "First" at 5000 ahead of both, and drops the untagged line.
TEST(WriteLyricFile, WhatIsWrittenReadsBack) {
    test::TestFiles files;
    const cantix::LyricFileContent content{
        "Band", "Song", "fr", "Me", {"[00:12][00:47]Chorus", "[00:05]First", "untagged"}};
    cantix::WriteLyricFile(files.Path("song.lrc"), content);
    cantix::TLyric lyric;
    lyric.FileName = files.Path("song.lrc");
    cantix::ReadLyricFile(lyric);
    EXPECT_EQ(lyric.Artist, "Band");
    EXPECT_EQ(lyric.Title, "Song");
    EXPECT_EQ(lyric.Language, "fr");
    EXPECT_EQ(lyric.By, "Me");
    const std::vector<std::string> lines(lyric.Lines.begin(), lyric.Lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{cantix::TimeKey(5000) + "First",
                                               cantix::TimeKey(12000) + "Chorus",
                                               cantix::TimeKey(47000) + "Chorus"}));
}

TEST(WriteLyricFile, FailureThrowsAndLeavesNothingBehind) {
    test::TestFiles files;
    files.Write("keep.lrc", "old lyric");
    files.MakeDir("folder.lrc");
    const cantix::LyricFileContent content{"A", "T", "uk", "B", {"[00:01]new"}};
    // Taken after the setup, so that the listing must match exactly after each failed write, with
    // no temporary file added.
    const std::vector<std::string> before = files.List();
    // A missing directory, and a target that is a directory.
    for (const std::string& name : {std::string("missing\\song.lrc"), std::string("folder.lrc")}) {
        EXPECT_THROW(cantix::WriteLyricFile(files.Path(name), content), plat::IoError) << name;
        EXPECT_EQ(files.List(), before) << name;
        // For "folder.lrc" this holds although the directory is still there: Exists has to count
        // files only.
        EXPECT_FALSE(files.Exists(name)) << name;
    }
    EXPECT_EQ(files.Read("keep.lrc"), "old lyric");
    // The target directory must stay empty too, in case the new bytes were put inside it.
    EXPECT_TRUE(files.List("folder.lrc").empty());
}

#if CANTIX_WIN32
TEST(WriteLyricFile, AFailedReplacementKeepsTheOldLyric) {
    // While another program holds the old file open without letting it be
    // deleted, Windows refuses to replace it: the write fails after the new
    // bytes went to the temporary file in full.
    test::TestFiles files;
    files.Write("song.lrc", "old lyric");
    const std::string path = files.Path("song.lrc");
    // Sharing is limited to reading: FILE_SHARE_DELETE is left out, and that is what makes Windows
    // refuse the replacement.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without the open handle the write would succeed and the checks below would fail for the
    // wrong reason, so the test stops here.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const cantix::LyricFileContent content{"A", "T", "uk", "B", {"[00:01]new"}};
    // EXPECT_THROW lets the test go on after a failure, so the handle is still closed below.
    EXPECT_THROW(cantix::WriteLyricFile(path, content), plat::IoError);
    CloseHandle(held);
    EXPECT_EQ(files.Read("song.lrc"), "old lyric");
    // The temporary file must be gone after the refused replacement, not just the old lyric kept.
    EXPECT_EQ(files.List(), std::vector<std::string>{"song.lrc"});
}
#endif

} // namespace
