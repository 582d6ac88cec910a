// RemoveSet on Win32 when the sets file cannot be replaced: another program
// holds it open without allowing its deletion.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "settings/config_form.h"
#include "support/test_files.h"

namespace {

TEST(RemoveSet, AFileThatCannotBeReplacedStaysAsItWas) {
    test::TestFiles files;
    const std::string old = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n";
    files.Write("Cantix.set", old);
    const HANDLE reader =
        CreateFileA(files.Path("Cantix.set").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_THROW(cantix::RemoveSet(files.Dir(), "A"), plat::IoError);
    CloseHandle(reader);
    EXPECT_EQ(files.Read("Cantix.set"), old);
    EXPECT_EQ(files.List(), std::vector<std::string>{"Cantix.set"}) << "no temporary file is left";
    // Released, the same removal succeeds.
    cantix::RemoveSet(files.Dir(), "A");
    EXPECT_EQ(files.Read("Cantix.set"), "[B]\r\ny=2\r\n");
}

} // namespace
