// Every atomic replace of a file refuses a read-only target with one error on
// both systems, and leaves the file byte for byte: Windows' own move refuses
// it, while Wine's rename (even run as an unprivileged user) replaces it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "settings/config_form.h"
#include "support/test_files.h"

namespace {

// Replace has to act on the file named in File, inside the directory it is handed, and must change
// the bytes the test put there: it runs twice, first to be refused, then to succeed.
struct ReplaceCase {
    const char* What;
    const char* File;
    std::function<void(const test::TestFiles&)> Replace;
};

TEST(ReadOnlyReplace, IsRefusedAndTheFileStaysByteForByte) {
    // Two sections, so that removing set A has something to cut and something to keep:
    // "[B]\r\ny=2\r\n" is left.
    const std::string old = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n";
    const ReplaceCase cases[] = {
        {"the atomic write", "plugin.ini",
         [](const test::TestFiles& f) { plat::WriteFileAtomic(f.Path("plugin.ini"), "new"); }},
        {"removing a set", "Cantix.set",
         [](const test::TestFiles& f) { cantix::RemoveSet(f.Dir(), "A"); }},
        {"saving a lyric's timing", "Timed.lrc",
         [](const test::TestFiles& f) { cantix::SaveLyricOffset(f.Path("Timed.lrc"), 300); }},
        {"saving a lyric", "Band - Song.lrc",
         [](const test::TestFiles& f) {
             cantix::LyricFileContent content;
             content.Memo = {"[00:01]x"};
             cantix::WriteLyricFile(f.Path("Band - Song.lrc"), content);
         }},
    };
    for (const ReplaceCase& c : cases) {
        test::TestFiles files;
        files.Write(c.File, old);
        // The attribute comes after the write, since the file needs its old content before it is
        // locked.
        files.SetReadOnly(c.File, true);
        try {
            c.Replace(files);
            ADD_FAILURE() << c.What << ": the read-only file was replaced";
        } catch (const plat::IoError& e) {
            // The whole message is compared, path included, so the four replaces must share one
            // wording.
            EXPECT_EQ(std::string(e.what()), "Cannot replace read-only file " + files.Path(c.File))
                << c.What;
        }
        EXPECT_EQ(files.Read(c.File), old) << c.What;
        EXPECT_TRUE(files.IsReadOnly(c.File)) << c.What;
        EXPECT_EQ(files.List(), std::vector<std::string>{c.File})
            << c.What << ": no temporary file is left";
        // Writable again, the same replace goes through.
        files.SetReadOnly(c.File, false);
        // Outside the try, so a throw here fails the test. Success shows that the read-only
        // attribute alone caused the refusal.
        c.Replace(files);
        EXPECT_NE(files.Read(c.File), old) << c.What;
    }
}

TEST(ReadOnlyReplace, TellsAReadOnlyFile) {
    test::TestFiles files;
    files.Write("plain.txt", "x");
    files.Write("locked.txt", "x");
    files.MakeDir("sub");
    files.SetReadOnly("locked.txt", true);
    EXPECT_FALSE(plat::IsReadOnlyFile(files.Path("plain.txt")));
    EXPECT_TRUE(plat::IsReadOnlyFile(files.Path("locked.txt")));
    // A missing file gives false, not an error, which fits RefuseReadOnly letting a missing path
    // through below.
    EXPECT_FALSE(plat::IsReadOnlyFile(files.Path("missing.txt")));
    EXPECT_FALSE(plat::IsReadOnlyFile(files.Path("sub")));
    EXPECT_FALSE(plat::IsReadOnlyFile(""));
    EXPECT_NO_THROW(plat::RefuseReadOnly(files.Path("plain.txt")));
    EXPECT_NO_THROW(plat::RefuseReadOnly(files.Path("missing.txt")));
    EXPECT_THROW(plat::RefuseReadOnly(files.Path("locked.txt")), plat::IoError);
}

} // namespace
