#pragma once
// A scratch directory for one test, named by a Windows path so that the same
// test runs on both backends. On the simulation it lives inside the current
// Desktop's root (a Desktop is made for the test when none is current); on
// Win32 it is a fresh folder under the temporary directory. Removed at the end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class TestFiles {
public:
    TestFiles();
    ~TestFiles();
    TestFiles(const TestFiles&) = delete;
    TestFiles& operator=(const TestFiles&) = delete;

    // The directory, a Windows path ending in a backslash.
    const std::string& Dir() const { return dir_; }
    // Dir() + name; name may contain backslashes for subfolders.
    std::string Path(std::string_view name) const;
    // Writes bytes to Dir() + name, creating folders on the way.
    void Write(std::string_view name, std::string_view bytes) const;
    void MakeDir(std::string_view name) const;
    // Whole file content; throws when missing.
    std::string Read(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // Names of the plain files directly in the directory (or a subfolder), sorted.
    std::vector<std::string> List(std::string_view subdir = {}) const;
    // Sets or clears the file's read-only attribute (on the simulation: its
    // owner's write permission). The directory is removed at the end either way.
    void SetReadOnly(std::string_view name, bool readOnly) const;
    bool IsReadOnly(std::string_view name) const;
    // Whether opening the read-only file for writing fails, as on Windows.
    // Wine run as root opens it all the same: root may write any file.
    bool ReadOnlyIsEnforced(std::string_view name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string dir_;
};

// Makes reading one existing file fail while the object lives, as when another
// program holds the file open without sharing it: on Win32 a handle opened
// without sharing does it, on the simulation the desktop's read fault (which
// stays until the desktop ends). TestFiles::Read works again afterwards.
class UnreadableFile {
public:
    UnreadableFile(const TestFiles& files, std::string_view name);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

private:
    void* handle_ = nullptr;
};

} // namespace test
