// Implements: every file operation of files.h on Win32 (exists, read-only
// test, remove, read, atomic replace, module file name). Reading opens disk
// files only. Relative names resolve against the process's current
// directory, which Windows itself keeps. Nothing is left out.
#include <windows.h>

#include <utility>

#include "platform/errors.h"
#include "platform/files.h"

namespace plat {

namespace {

// Owns a file handle from CreateFileA.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }
    // Closes now; false when closing failed (for a written file, a late write
    // error can surface here).
    bool Close() {
        if (!Valid()) return true;
        const BOOL ok = CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
        return ok != FALSE;
    }

private:
    HANDLE h_;
};

// A temporary file that is deleted unless it was handed on.
class TempFile {
public:
    explicit TempFile(std::string name) : name_(std::move(name)) {}
    ~TempFile() {
        if (!name_.empty()) DeleteFileA(name_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Name() const { return name_; }
    void Release() { name_.clear(); }

private:
    std::string name_;
};

// The directory part of a path, for the temporary file beside the target:
// everything up to the last separator, or "." for a bare file name.
std::string DirectoryOf(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    if (cut == std::string::npos) {
        // "C:name" is relative to the current directory of drive C.
        if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2) + ".";
        return ".";
    }
    if (cut == 0) return path.substr(0, 1);
    if (cut == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, cut);
}

} // namespace

bool FileExists(const std::string& path) noexcept {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsReadOnlyFile(const std::string& path) noexcept {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void RemoveFile(const std::string& path) {
    if (DeleteFileA(path.c_str())) return;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
    throw IoError("Cannot delete file " + path);
}

std::string ReadFileBytes(const std::string& path) {
    // A device is never opened: opening a serial port can already change its
    // lines, and a read from it waits for data that never comes.
    if (NamesDevice(path)) throw IoError("Cannot open file " + path);
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) throw IoError("Cannot open file " + path);
    // Any other way to a device or a pipe (a "\\.\" name, a link) shows
    // after opening; nothing is read from it.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) throw IoError("Cannot open file " + path);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) throw IoError("Read error on file " + path);
    // The plug-in reads small text files; anything beyond 2 GiB cannot be a
    // string of this 32-bit process anyway.
    if (size.QuadPart > 0x7FFFFFFF) throw IoError("Read error on file " + path);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size.QuadPart));
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr))
            throw IoError("Read error on file " + path);
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    return bytes;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    // MoveFileExA refuses a read-only target on Windows but replaces it under
    // Wine; asked first, both keep it.
    RefuseReadOnly(path);
    // GetTempFileNameA creates the uniquely named file, so that no other
    // writer can take the same name between naming and opening it.
    char tempName[MAX_PATH + 1] = {};
    if (!GetTempFileNameA(DirectoryOf(path).c_str(), "cx", 0, tempName))
        throw IoError("Cannot create file " + path);
    TempFile temp(tempName);

    FileHandle out(CreateFileA(temp.Name().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.Valid()) throw IoError("Cannot create file " + path);
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD want =
            static_cast<DWORD>(bytes.size() - done < 0x10000000 ? bytes.size() - done : 0x10000000);
        DWORD written = 0;
        if (!WriteFile(out.Get(), bytes.data() + done, want, &written, nullptr) || written == 0)
            throw IoError("Write error on file " + path);
        done += written;
    }
    if (!FlushFileBuffers(out.Get()) || !out.Close()) throw IoError("Write error on file " + path);

    // The old target stays as it was unless the move succeeds; the temporary
    // file is removed by its guard on every failure.
    if (!MoveFileExA(temp.Name().c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw IoError("Cannot replace file " + path);
    temp.Release();
}

std::string ModuleFileName(ModuleHandle module) {
    // Room for 255 characters and the terminating zero. A longer name comes
    // back cut, as the plug-in's own lookup has always had it.
    char buffer[256] = {};
    const DWORD length =
        GetModuleFileNameA(reinterpret_cast<HMODULE>(module), buffer, sizeof buffer);
    if (length == 0) return {};
    return std::string(buffer, length < sizeof buffer ? length : sizeof buffer - 1);
}

} // namespace plat
