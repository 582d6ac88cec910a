// Finding a song's lyric file: directory first, then extension, then base name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "support/current_dir.h"
#include "support/lyric_print.h"
#include "support/test_files.h"

namespace {

// Each case builds a scratch tree with a "cur" and a "lyrics" directory, makes "cur" the current
// directory and asks FindLyricFile for the lyric of one fixed song. The song file and the title
// give the two base names to look for, "Band - Song" and "Song Title". The table rows differ in
// which files exist and how the lyrics path is written, and the test compares the reported name,
// base path and base name with the row.
const char kSongFile[] = "D:\\Music\\Band - Song.mp3";
const char kSongTitle[] = "Song Title";

enum class LyricsPathForm { WithBackslash, WithoutBackslash, Empty };

// One row of the table. Found and BaseName are separate because a failed lookup still changes the
// base name.
struct LookupCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    std::vector<std::string> Files; // under the scratch directory: "cur\..." or "lyrics\..."
    LyricsPathForm PathForm;
    const char* Found;    // "cur\..." (found by its bare name) or "lyrics\..."; null: none
    // Without a match this is "Song Title", the base name from the title, and not the value from
    // before the call.
    const char* BaseName; // LyricBaseName afterwards
};

class FindLyricFileTable : public ::testing::TestWithParam<LookupCase> {};

TEST_P(FindLyricFileTable, FollowsThePrecedence) {
    const LookupCase& c = GetParam();
    test::TestFiles files;
    files.MakeDir("cur");
    files.MakeDir("lyrics");
    // The content is the same everywhere, so cases differ only in file names and places.
    for (const std::string& f : c.Files)
        files.Write(f, "[00:01]x\r\n");
    // Needs "cur" to exist already. Declared after files, so it is destroyed before the scratch
    // directory's owner.
    test::ScopedCurrentDirectory cwd(files.Path("cur"));

    // Stays empty for the Empty form, which matches neither condition below.
    std::string lyricsPath;
    if (c.PathForm == LyricsPathForm::WithBackslash) lyricsPath = files.Path("lyrics\\");
    if (c.PathForm == LyricsPathForm::WithoutBackslash) lyricsPath = files.Path("lyrics");

    // Marker values that no lookup could produce, so an untouched output can be told from a
    // written one.
    std::string basePath = "previous base path";
    std::string baseName = "previous base name";
    cantix::TLyric lyric;
    lyric.FileName = "previous.lrc";
    const bool found =
        cantix::FindLyricFile(kSongFile, kSongTitle, lyricsPath, basePath, baseName, lyric);

    // Checked before the branch because it holds for hits and misses alike.
    EXPECT_EQ(baseName, c.BaseName);
    if (!c.Found) {
        EXPECT_FALSE(found);
        EXPECT_EQ(lyric.FileName, "previous.lrc");
        EXPECT_EQ(basePath, "previous base path");
        return;
    }
    ASSERT_TRUE(found);
    // Safe to build only here, since a null Found has returned above.
    const std::string rel = c.Found;
    // A search limited to position 0 tests for the prefix; the "cur\" it finds is the four
    // characters cut off below.
    const bool inCurrent = rel.rfind("cur\\", 0) == 0;
    // A file in the current directory is named by its bare name.
    const std::string expected = inCurrent ? rel.substr(4) : files.Path(rel);
    EXPECT_EQ(lyric.FileName, expected);
    // Both extensions, ".lrc" and ".txt", have four characters: "cur\Song Title.txt" gives the
    // file name "Song Title.txt" and the base path "Song Title".
    EXPECT_EQ(basePath, expected.substr(0, expected.size() - 4));
}

using F = LyricsPathForm;

// Rows with two files set one rule against another. "Song Title.lrc" wins over "Band - Song.txt",
// so both base names are tried with .lrc before .txt; with equal extensions the song file's name
// wins over the title.
INSTANTIATE_TEST_SUITE_P(
    Table, FindLyricFileTable,
    ::testing::Values(LookupCase{"current_directory_first",
                                 {"cur\\Band - Song.lrc", "lyrics\\Band - Song.lrc"},
                                 F::WithBackslash,
                                 "cur\\Band - Song.lrc",
                                 "Band - Song"},
                      LookupCase{"current_directory_beats_a_better_extension",
                                 {"cur\\Song Title.txt", "lyrics\\Band - Song.lrc"},
                                 F::WithBackslash,
                                 "cur\\Song Title.txt",
                                 "Song Title"},
                      LookupCase{"extension_before_base_name",
                                 {"lyrics\\Song Title.lrc", "lyrics\\Band - Song.txt"},
                                 F::WithBackslash,
                                 "lyrics\\Song Title.lrc",
                                 "Song Title"},
                      LookupCase{"file_before_title",
                                 {"lyrics\\Song Title.lrc", "lyrics\\Band - Song.lrc"},
                                 F::WithoutBackslash,
                                 "lyrics\\Band - Song.lrc",
                                 "Band - Song"},
                      LookupCase{"lyrics_path_without_backslash",
                                 {"lyrics\\Band - Song.txt"},
                                 F::WithoutBackslash,
                                 "lyrics\\Band - Song.txt",
                                 "Band - Song"},
                      LookupCase{"lyrics_path_with_backslash",
                                 {"lyrics\\Band - Song.txt"},
                                 F::WithBackslash,
                                 "lyrics\\Band - Song.txt",
                                 "Band - Song"},
                      LookupCase{"empty_lyrics_path_searches_only_the_current_directory",
                                 {"lyrics\\Band - Song.lrc"},
                                 F::Empty,
                                 nullptr,
                                 "Song Title"},
                      LookupCase{"nothing_found_keeps_earlier_names",
                                 {"lyrics\\Other.lrc", "Band - Song.lrc"},
                                 F::WithBackslash,
                                 nullptr,
                                 "Song Title"},
                      LookupCase{"other_extensions_do_not_count",
                                 {"lyrics\\Band - Song.lrc.bak", "lyrics\\Band - Song.LRC2"},
                                 F::WithBackslash,
                                 nullptr,
                                 "Song Title"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.Name); });

} // namespace
