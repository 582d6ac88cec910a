// The sets file on Win32 when it cannot be written: another program holds it
// open without allowing its deletion, or it is read-only. A removal leaves it
// as it was, and so does a store, which says so with the removal's error.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "settings/config_form.h"
#include "support/no_viewer.h"
#include "support/test_files.h"

namespace {

TEST(RemoveSet, AFileThatCannotBeReplacedStaysAsItWas) {
    test::TestFiles files;
    const std::string old = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n";
    files.Write("Cantix.set", old);
    // Sharing only reading lets others still open the file to read it, but an open for writing or
    // deletion fails until this handle is closed.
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
    // Only the lines from [A] up to the next section header go; [B] keeps its bytes, line ends
    // included.
    EXPECT_EQ(files.Read("Cantix.set"), "[B]\r\ny=2\r\n");
}

// Turns the outcome of work into text that two calls can be compared by: the message of an
// IoError, or "no error" when nothing was thrown. An exception of another type passes through to
// the caller.
template <class Work> std::string IoErrorText(Work work) {
    try {
        work();
    } catch (const plat::IoError& e) {
        return e.what();
    }
    return "no error";
}

TEST(StoreSet, AFileThatCannotBeWrittenTakesNoSetAndTheListShowsTheFile) {
    const std::string old = "[A]\r\nx=1\r\n[B]\r\ny=2\r\n";
    // Each round has its own files, settings and form, so the read-only case leaves nothing behind
    // for the held-open one.
    for (bool readOnly : {true, false}) {
        const char* how = readOnly ? "read-only" : "held open";
        test::TestFiles files;
        files.Write("Cantix.set", old);
        const std::string path = files.Path("Cantix.set");
        test::NoViewer viewer;
        cantix::TSettings values;
        cantix::TConfigForm form(viewer, values);
        form.ReadSetList(files.Dir());
        HANDLE reader = INVALID_HANDLE_VALUE;
        if (readOnly) {
            files.SetReadOnly("Cantix.set", true);
        } else {
            reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        }
        form.Edit2.SetText("New");
        // The store, the list and the removal are all taken while the file is still blocked; the
        // handle is closed before the checks, so that a failed one cannot leave it open.
        const std::string stored = IoErrorText([&] { form.Button4Click(); });
        const std::vector<std::string> list = form.ListBox1.Items();
        const std::string removed = IoErrorText([&] { cantix::RemoveSet(files.Dir(), "A"); });
        if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);
        EXPECT_EQ(stored,
                  (readOnly ? "Cannot replace read-only file " : "Cannot replace file ") + path)
            << how;
        // Two calls that both succeeded would also be equal here, as "no error"; the check above
        // rules that out.
        EXPECT_EQ(stored, removed) << how << ": the store fails as the removal does";
        // "New" must not appear, since the file did not take it.
        EXPECT_EQ(list, (std::vector<std::string>{"Actual", "Default", "A", "B"})) << how;
        EXPECT_EQ(files.Read("Cantix.set"), old) << how;
        EXPECT_EQ(files.List(), std::vector<std::string>{"Cantix.set"}) << how;
    }
}

} // namespace
