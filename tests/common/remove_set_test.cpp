// RemoveSet on both backends: which lines go, which stay, and that the sets
// file is replaced as a whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/config_form.h"
#include "support/test_files.h"

namespace {

// Every byte that is not removed stays, each line with the line end it had:
// the list ends its reading at a character 26, but the profile reads on past
// it, so the copy does too.
TEST(RemoveSet, RemovesExactlyTheNamedSection) {
    struct Case {
        const char* what;
        std::string before;
        const char* name;
        std::string after;
    };
    const Case cases[] = {
        {"middle set, blank lines kept", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n", "B",
         "[A]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n"},
        {"last set to the end of the file", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n\r\n; note\r\n", "B",
         "[A]\r\nx=1\r\n"},
        {"first set; lines before it stay", "; top\r\n[A]\r\nx=1\r\n[B]\r\n", "A",
         "; top\r\n[B]\r\n"},
        {"the name matches exactly, case counts", "[Rock]\r\nx=1\r\n", "rock", "[Rock]\r\nx=1\r\n"},
        {"every section of that name", "[A]\r\n[B]\r\n[A]\r\nq=1\r\n", "A", "[B]\r\n"},
        {"a header is the line less its first and last character", "[A] \r\n[A]\r\n", "A]",
         "[A]\r\n"},
        {"a last line without a line end gets one", "[A]\r\n[B]\r\nx=1", "A", "[B]\r\nx=1\r\n"},
        {"a line feed alone ends no line", "[A]\nx=1\r\n[B]\r\n", "A", "[A]\nx=1\r\n[B]\r\n"},
        {"removing the only set leaves an empty file", "[A]\r\nx=1\r\n", "A", ""},
        {"sets after a character 26", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n\x1a[C]\r\nz=3\r\n", "A",
         "[B]\r\ny=2\r\n\x1a[C]\r\nz=3\r\n"},
        {"a character 26 on a line of its own", "[A]\r\nx=1\r\n\x1a\r\n[B]\r\ny=2\r\n", "B",
         "[A]\r\nx=1\r\n\x1a\r\n"},
        {"a set after the 26 goes too", "[A]\r\n\x1a\r\n[B]\r\ny=2\r\n[C]\r\n", "B",
         "[A]\r\n\x1a\r\n[C]\r\n"},
        {"a character 26 first", "\x1a[A]\r\nx=1\r\n[B]\r\n", "B", "\x1a[A]\r\nx=1\r\n"},
        {"lone carriage returns stay", "[A]\rx=1\r[B]\r\ny=2\r\n", "B", "[A]\rx=1\r"},
        {"zero bytes and high bytes", std::string("[A]\r\nk=\0\xff\r\n[B]\r\n", 16), "B",
         std::string("[A]\r\nk=\0\xff\r\n", 11)},
    };
    for (const Case& c : cases) {
        test::TestFiles files;
        files.Write("Cantix.set", c.before);
        cantix::RemoveSet(files.Dir(), c.name);
        EXPECT_EQ(files.Read("Cantix.set"), c.after) << c.what;
        EXPECT_EQ(files.List(), std::vector<std::string>{"Cantix.set"})
            << c.what << ": no temporary file is left";
    }
}

TEST(RemoveSet, WithoutASetsFileLeavesAnEmptyOne) {
    test::TestFiles files;
    // Nothing was written before this call, so there is no section to find, and the file must read
    // as empty afterwards.
    cantix::RemoveSet(files.Dir(), "A");
    EXPECT_EQ(files.Read("Cantix.set"), "");
}

} // namespace
