// The Win32 file operations: existence, removal, reading, the atomic replace
// and its failures, and module file names.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "support/current_dir.h"
#include "support/test_files.h"

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char above 0x7F can give. The module tests compare names through this, since
// Windows file names ignore case.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The size test must come first: with a tail longer than s, the unsigned subtraction would wrap
// and compare would throw std::out_of_range.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Holds a file open for reading without letting anybody delete or replace
// it, as another program reading the file would.
class OpenWithoutDeleteShare {
public:
    // FILE_SHARE_READ alone lets others read the file, while an open that asks for write or delete
    // access fails with a sharing violation. A failed open does not throw here, so tests assert
    // Valid() before relying on the lock.
    explicit OpenWithoutDeleteShare(const std::string& path)
        : h_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OpenWithoutDeleteShare() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    // A copy would own the same handle and close it a second time.
    OpenWithoutDeleteShare(const OpenWithoutDeleteShare&) = delete;
    OpenWithoutDeleteShare& operator=(const OpenWithoutDeleteShare&) = delete;
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// Runs work, which must throw IoError, and gives the error's text.
template <class Work> std::string IoErrorText(Work work) {
    // Only IoError is caught; any other exception leaves through here and fails the calling test.
    try {
        work();
    } catch (const plat::IoError& e) {
        return e.what();
    }
    // Reached only when work returned normally. The failure is not fatal, so the caller goes on
    // with an empty text, in which its search for a path fails too.
    ADD_FAILURE() << "no IoError";
    return {};
}

// --- exists --------------------------------------------------------------------

struct ExistsCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* Name;
    std::string Path; // relative to the scratch directory; "" is the empty name
    bool Exists;
};

class FileExistsTable : public ::testing::TestWithParam<ExistsCase> {};

TEST_P(FileExistsTable, OnlyPlainFilesExist) {
    test::TestFiles files;
    files.Write("plain.txt", "x");
    files.Write("sub\\inner.lrc", "");
    const auto& c = GetParam();
    // The empty name bypasses files.Path, so that FileExists really receives an empty string and
    // not a path into the scratch directory.
    const std::string path = c.Path.empty() ? std::string() : files.Path(c.Path);
    EXPECT_EQ(plat::FileExists(path), c.Exists) << path;
}

// A directory counts as not existing, with or without a trailing separator, although the file
// system has an entry for it. The '<' case is a name Windows can't hold.
INSTANTIATE_TEST_SUITE_P(
    Table, FileExistsTable,
    ::testing::Values(
        ExistsCase{"Plain", "plain.txt", true}, ExistsCase{"OtherCase", "PLAIN.TXT", true},
        ExistsCase{"EmptyFileInSubfolder", "sub\\inner.lrc", true},
        ExistsCase{"ForwardSlash", "sub/inner.lrc", true},
        ExistsCase{"Missing", "missing.txt", false}, ExistsCase{"Directory", "sub", false},
        ExistsCase{"DirectoryWithSeparator", "sub\\", false},
        ExistsCase{"InMissingDirectory", "nodir\\plain.txt", false},
        ExistsCase{"ReservedCharacter", "pla<n.txt", false}, ExistsCase{"EmptyName", "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FileExists, RelativeNamesUseTheCurrentDirectory) {
    test::TestFiles files;
    files.Write("cur\\song.lrc", "x");
    // Declared after files and so destroyed before it; Windows does not remove a directory that is
    // still a process's current one.
    test::ScopedCurrentDirectory cd(files.Path("cur"));
    EXPECT_TRUE(plat::FileExists("song.lrc"));
    EXPECT_TRUE(plat::FileExists(".\\song.lrc"));
    EXPECT_FALSE(plat::FileExists("other.lrc"));
}

// --- remove ----------------------------------------------------------------------

TEST(RemoveFile, DeletesAFileAndIgnoresAMissingOne) {
    test::TestFiles files;
    files.Write("a.txt", "x");
    files.Write("b.txt", "y");
    plat::RemoveFile(files.Path("a.txt"));
    EXPECT_EQ(files.List(), std::vector<std::string>{"b.txt"});
    // Windows reports a missing file and a missing directory on the way to it as two different
    // errors; both must be ignored.
    EXPECT_NO_THROW(plat::RemoveFile(files.Path("a.txt")));
    EXPECT_NO_THROW(plat::RemoveFile(files.Path("nodir\\a.txt")));
}

TEST(RemoveFile, ThrowsForADirectoryOrAFileInUse) {
    test::TestFiles files;
    files.MakeDir("sub");
    files.Write("busy.txt", "x");
    EXPECT_NE(IoErrorText([&] { plat::RemoveFile(files.Path("sub")); }).find(files.Path("sub")),
              std::string::npos);
    // Held until the test ends, so the removal meets an open file that does not share deletion.
    OpenWithoutDeleteShare busy(files.Path("busy.txt"));
    ASSERT_TRUE(busy.Valid());
    EXPECT_NE(IoErrorText([&] { plat::RemoveFile(files.Path("busy.txt")); }).find("busy.txt"),
              std::string::npos);
    EXPECT_TRUE(files.Exists("busy.txt"));
}

// --- read ------------------------------------------------------------------------

TEST(ReadFileBytes, GivesEveryByte) {
    test::TestFiles files;
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // These bytes would expose a text-mode read, which turns CR LF into LF and takes 0x1A as the
    // end of the file. The space after \x1a ends the hex escape.
    bytes += "\r\n\n\r\x1a tail";
    files.Write("all.bin", bytes);
    files.Write("empty.txt", "");
    EXPECT_EQ(plat::ReadFileBytes(files.Path("all.bin")), bytes);
    EXPECT_EQ(plat::ReadFileBytes(files.Path("empty.txt")), "");
}

TEST(ReadFileBytes, ReadsFilesLargerThanOneChunk) {
    test::TestFiles files;
    std::string big;
    // The 26-letter pattern shows lost or shifted blocks: dropping 65536 bytes, for example, moves
    // the letters by 16, as 65536 = 26 * 2520 + 16.
    for (int i = 0; i < 300000; ++i)
        big += static_cast<char>('a' + i % 26);
    files.Write("big.txt", big);
    const std::string read = plat::ReadFileBytes(files.Path("big.txt"));
    EXPECT_EQ(read.size(), big.size());
    // Compared as a bool so that a failure does not print both 300000-byte strings.
    EXPECT_TRUE(read == big);
}

TEST(ReadFileBytes, FileInUseByAWriterCanStillBeRead) {
    test::TestFiles files;
    files.Write("shared.txt", "content");
    // As this handle has write access, a reader's open succeeds only if it shares writing as well;
    // sharing just reads would be a violation.
    const HANDLE writer = CreateFileA(files.Path("shared.txt").c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(plat::ReadFileBytes(files.Path("shared.txt")), "content");
    CloseHandle(writer);
}

TEST(ReadFileBytes, ErrorsNameTheFile) {
    test::TestFiles files;
    files.MakeDir("sub");
    for (const std::string name : {"missing.txt", "sub", "nodir\\x.txt"}) {
        const std::string path = files.Path(name);
        const std::string text = IoErrorText([&] { plat::ReadFileBytes(path); });
        EXPECT_NE(text.find(path), std::string::npos) << text;
    }
}

// A pipe (or a device reached by a name that is not a device name) opens, but
// is no disk file: nothing is read from it, so no read waits for a writer
// that never writes.
TEST(ReadFileBytes, ReadsNothingButDiskFiles) {
    // The process id keeps test runs going on at the same time from using the same pipe name.
    const std::string name = "\\\\.\\pipe\\cantix-read-" + std::to_string(GetCurrentProcessId());
    // Outbound means the server writes and the client reads. The test never writes, so a blocking
    // read on the client's end would hang here.
    const HANDLE server = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const std::string text = IoErrorText([&] { plat::ReadFileBytes(name); });
    EXPECT_EQ(text, "Cannot open file " + name);
    CloseHandle(server);
}

// --- atomic write ----------------------------------------------------------------

TEST(WriteFileAtomic, CreatesAndReplacesWithoutLeavingATemporaryFile) {
    test::TestFiles files;
    const std::string path = files.Path("plugin.ini");
    plat::WriteFileAtomic(path, "first content, long\r\n");
    EXPECT_EQ(files.Read("plugin.ini"), "first content, long\r\n");
    // Shorter than the content before it, so leftover bytes of the old text would show.
    plat::WriteFileAtomic(path, "short");
    EXPECT_EQ(files.Read("plugin.ini"), "short");
    // The explicit length is needed because the first byte is NUL, at which a plain literal would
    // end.
    plat::WriteFileAtomic(path, std::string("\0\x1a\xff", 3));
    EXPECT_EQ(files.Read("plugin.ini"), std::string("\0\x1a\xff", 3));
    plat::WriteFileAtomic(path, "");
    EXPECT_EQ(files.Read("plugin.ini"), "");
    EXPECT_EQ(files.List(), std::vector<std::string>{"plugin.ini"});
}

TEST(WriteFileAtomic, RelativeNameGoesToTheCurrentDirectory) {
    test::TestFiles files;
    files.MakeDir("cur");
    test::ScopedCurrentDirectory cd(files.Path("cur"));
    plat::WriteFileAtomic("song.lrc", "[00:01]x\r\n");
    EXPECT_EQ(files.Read("cur\\song.lrc"), "[00:01]x\r\n");
    EXPECT_EQ(files.List("cur"), std::vector<std::string>{"song.lrc"});
    // Nothing may land beside cur, and the directory itself is not expected in the list.
    EXPECT_EQ(files.List(), std::vector<std::string>{});
}

struct FailureCase {
    const char* Name;
    const char* Target; // inside the scratch directory
};

class WriteFileAtomicFailure : public ::testing::TestWithParam<FailureCase> {};

// The scratch directory holds old.txt (held open by a reader that does not
// allow deleting it), a directory sub, and nothing else.
TEST_P(WriteFileAtomicFailure, LeavesEverythingAsItWas) {
    const auto& c = GetParam();
    test::TestFiles files;
    files.Write("old.txt", "old content");
    files.Write("sub\\keep.txt", "kept");
    // Stays open through the checks below, in every case of the table, and shares reading so that
    // old.txt can still be compared.
    OpenWithoutDeleteShare reader(files.Path("old.txt"));
    ASSERT_TRUE(reader.Valid());

    const std::string path = files.Path(c.Target);
    const std::string text = IoErrorText([&] { plat::WriteFileAtomic(path, "new content"); });
    EXPECT_NE(text.find(path), std::string::npos) << text;

    EXPECT_EQ(files.Read("old.txt"), "old content");
    // A temporary file left behind by the failed write would appear in one of these two lists.
    EXPECT_EQ(files.List(), std::vector<std::string>{"old.txt"});
    EXPECT_EQ(files.List("sub"), std::vector<std::string>{"keep.txt"});
}

// The four targets fail for different reasons: a reader that blocks replacement, a directory in
// the file's place, no parent directory, and a name Windows refuses.
INSTANTIATE_TEST_SUITE_P(Table, WriteFileAtomicFailure,
                         ::testing::Values(FailureCase{"TargetInUse", "old.txt"},
                                           FailureCase{"TargetIsADirectory", "sub"},
                                           FailureCase{"MissingDirectory", "nodir\\new.txt"},
                                           FailureCase{"ReservedCharacter", "new<.txt"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- module file name -----------------------------------------------------------

TEST(ModuleFileName, NamesTheModulesFile) {
    // Handle 0 stands for the running program itself.
    const std::string program = plat::ModuleFileName(0);
    EXPECT_TRUE(EndsWith(Lower(program), "cantix_win32_tests.exe")) << program;
    EXPECT_TRUE(plat::FileExists(program)) << program;
    EXPECT_EQ(program.find('/'), std::string::npos) << "a Windows path: " << program;

    // GetModuleHandleA adds no reference, so there is nothing to free afterwards.
    const auto kernel = reinterpret_cast<plat::ModuleHandle>(GetModuleHandleA("kernel32.dll"));
    const std::string kernelName = plat::ModuleFileName(kernel);
    // The leading backslash demands a directory before the name, not just the bare file name.
    EXPECT_TRUE(EndsWith(Lower(kernelName), "\\kernel32.dll")) << kernelName;
}

TEST(ModuleFileName, UnknownModuleGivesAnEmptyName) {
    // Windows loads modules at multiples of 64 KB, so 0x1234 can't be a module's handle. The
    // failure shows as an empty string, not as an exception.
    EXPECT_EQ(plat::ModuleFileName(0x1234), "");
}

} // namespace
