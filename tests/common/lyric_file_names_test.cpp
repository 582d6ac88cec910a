// Song titles and file names that are not file names: a slash in a title, a
// device name such as COM1. The lookup tries the name a lyric is saved
// under, nothing leads out of the searched directory, and no device is ever
// looked up or read: on Win32 a read from COM1 waits for ever.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/current_dir.h"
#include "support/test_files.h"

namespace {

constexpr const char* NoSuchSong = "D:\\Music\\Nothing Here.mp3";

// --- a slash in a title ------------------------------------------------------------

struct SlashCase {
    const char* Name;
    const char* Title;
    std::vector<std::string> Files; // under the scratch directory's "lyrics"
    const char* Found;              // the file found there; null: none
    const char* BaseName;           // LyricBaseName afterwards
};

class TitleWithSlash : public ::testing::TestWithParam<SlashCase> {};

TEST_P(TitleWithSlash, IsLookedUpByItsWholeName) {
    const SlashCase& c = GetParam();
    test::TestFiles files;
    files.MakeDir("cur");
    files.MakeDir("lyrics");
    for (const std::string& f : c.Files)
        files.Write("lyrics\\" + f, "[00:01]x\r\n");
    test::ScopedCurrentDirectory cwd(files.Path("cur"));
    std::string basePath = "previous";
    std::string baseName;
    cantix::TLyric lyric;
    lyric.FileName = "previous.lrc";
    const bool found =
        cantix::FindLyricFile(NoSuchSong, c.Title, files.Path("lyrics"), basePath, baseName, lyric);
    EXPECT_EQ(baseName, c.BaseName);
    if (!c.Found) {
        EXPECT_FALSE(found) << lyric.FileName;
        EXPECT_EQ(lyric.FileName, "previous.lrc");
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(lyric.FileName, files.Path("lyrics\\" + std::string(c.Found)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TitleWithSlash,
    ::testing::Values(
        SlashCase{"whole_title",
                  "AC/DC - Back in Black",
                  {"AC_DC - Back in Black.lrc"},
                  "AC_DC - Back in Black.lrc",
                  "AC_DC - Back in Black"},
        SlashCase{"not_its_end",
                  "AC/DC - Back in Black",
                  {"DC - Back in Black.lrc"},
                  nullptr,
                  "AC_DC - Back in Black"},
        SlashCase{"with_an_extension",
                  "AC/DC - Back in Black.mp3",
                  {"DC - Back in Black.txt", "AC_DC - Back in Black.txt"},
                  "AC_DC - Back in Black.txt",
                  "AC_DC - Back in Black"},
        SlashCase{"dots_and_slashes_lead_nowhere",
                  "x/../../lyrics/evil",
                  {"evil.lrc", "x_.._.._lyrics_evil.lrc"},
                  "x_.._.._lyrics_evil.lrc",
                  "x_.._.._lyrics_evil"},
        SlashCase{"a_backslash_still_cuts", "Live\\AC/DC", {"AC_DC.lrc"}, "AC_DC.lrc", "AC_DC"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A lyric saved for a title is what the lookup finds at the next song change.
TEST(LyricNames, ALyricSavedForATitleIsFoundAgain) {
    for (const char* title : {"AC/DC - Back in Black", "What? *Now*", "<Live> | \"Best\"", "COM1",
                              "con.mp3", "x/y", "Band: AC/DC", "nul .ogg"}) {
        test::TestFiles files;
        files.MakeDir("cur");
        files.MakeDir("lyrics");
        test::ScopedCurrentDirectory cwd(files.Path("cur"));
        const std::string saved = cantix::LyricSaveBasePath(files.Path("lyrics"), title) + ".lrc";
        plat::WriteFileAtomic(saved, "[00:01]x\r\n");
        EXPECT_EQ(files.List("lyrics").size(), 1u) << title << " saved as " << saved;
        std::string basePath;
        std::string baseName;
        cantix::TLyric lyric;
        ASSERT_TRUE(cantix::FindLyricFile(NoSuchSong, title, files.Path("lyrics"), basePath,
                                          baseName, lyric))
            << title << " saved as " << saved;
        EXPECT_EQ(lyric.FileName, saved) << title;
    }
}

// --- device names ------------------------------------------------------------------

std::string InCase(const std::string& name, int form) {
    std::string s = name;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (form == 1 || (form == 2 && i % 2 == 1)) s[i] = static_cast<char>(std::tolower(c));
    }
    return s;
}

const char* const Devices[] = {"COM1", "COM9", "LPT1",   "LPT9",    "AUX",     "CON",
                               "NUL",  "PRN",  "CONIN$", "CONOUT$", "COM\xB9", "LPT\xB3"};
const char* const Tails[] = {"", ".mp3", ".lrc", " .ogg", ".tar.gz"};

// Neither a title nor a file named like a device, in any case and with any
// extension, is a lyric file: FindLyricFile never asks for one, so nothing
// is opened and no box is shown. On the simulation a real file of that name
// waits in both directories; on Win32 the device itself answers the
// exists-check.
TEST(LyricNames, ADeviceNameIsNeverALyricFile) {
    for (const char* device : Devices) {
        for (int form = 0; form < 3; ++form) {
            for (const char* tail : Tails) {
                const std::string title = InCase(device, form) + tail;
                test::TestFiles files;
                files.MakeDir("cur");
                files.MakeDir("lyrics");
#if CANTIX_SIM
                const std::string base = cantix::SongBaseName(title);
                for (const char* ext : {".lrc", ".txt"}) {
                    files.Write("cur\\" + base + ext, "[00:01]x\r\n");
                    files.Write("lyrics\\" + base + ext, "[00:01]x\r\n");
                }
#endif
                test::ScopedCurrentDirectory cwd(files.Path("cur"));
                std::string basePath = "previous";
                std::string baseName;
                cantix::TLyric lyric;
                lyric.FileName = "previous.lrc";
                EXPECT_FALSE(cantix::FindLyricFile("D:\\Music\\" + title, title,
                                                   files.Path("lyrics"), basePath, baseName, lyric))
                    << title << " gave " << lyric.FileName;
                EXPECT_EQ(lyric.FileName, "previous.lrc") << title;
                std::string saved = cantix::SongBaseName(title);
                saved.insert(saved.begin(), '_');
                EXPECT_EQ(baseName, saved) << title;
            }
        }
    }
}

TEST(LyricNames, NamesLikeDevicesThatAreNone) {
    for (const char* name : {"COM", "COM10", "COM0", "LPT", "CONSOLE", "NULL", "AUX1", "PRNX",
                             "CONIN", "xCON", "COM1x", "CON_"})
        EXPECT_FALSE(plat::IsDeviceName(name)) << name;
    for (const char* path :
         {"C:\\x\\COM1.lrc", "com1:", "C:con", "\\\\.\\COM1", "a/nul.txt", "CON   ", "lpt1 .x.y"})
        EXPECT_TRUE(plat::NamesDevice(path)) << path;
    for (const char* path : {"C:\\COM1\\x.lrc", "C:\\x\\COM10.lrc", "C:\\x\\", ""})
        EXPECT_FALSE(plat::NamesDevice(path)) << path;
}

// A path that names a device is refused before anything is opened; on Win32
// a read from COM1 would wait for ever and NUL would read as an empty file.
TEST(ReadFileBytes, NeverOpensADevice) {
    test::TestFiles files;
    test::ScopedCurrentDirectory cwd(files.Dir());
    for (const std::string& path :
         {std::string("COM1"), std::string("com1.lrc"), std::string("NUL"), std::string("nul.lrc"),
          std::string("CON.lrc"), std::string("LPT1.txt"), std::string("CONIN$"),
          std::string("AUX .lrc"), files.Path("COM1.lrc"), files.Path("nul.txt"),
          std::string("\\\\.\\COM1"), std::string("\\\\.\\NUL")}) {
        try {
            const std::string bytes = plat::ReadFileBytes(path);
            ADD_FAILURE() << path << " was read: " << bytes.size() << " bytes";
        } catch (const plat::IoError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
        }
    }
}

} // namespace
