// Implements: files by Windows path names over the desktop's root directory
// (exists, read-only test, remove, read, atomic write) and module file names.
// A file without its owner's write permission is a read-only file. Devices
// are not simulated: a name that would open one on Windows is never read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/sim/desktop.h"

namespace fs = std::filesystem;

namespace plat {

namespace {
fs::path Mapped(const std::string& path) {
    fs::path real = sim::Desktop::Current().MapPath(path);
    if (real.empty()) throw IoError("Invalid file name: " + path);
    return real;
}
} // namespace

bool FileExists(const std::string& path) noexcept {
    try {
        const fs::path real = sim::Desktop::Current().MapPath(path);
        std::error_code ec;
        return !real.empty() && fs::is_regular_file(real, ec);
    } catch (...) {
        return false;
    }
}

bool IsReadOnlyFile(const std::string& path) noexcept {
    try {
        const fs::path real = sim::Desktop::Current().MapPath(path);
        std::error_code ec;
        const fs::file_status status = fs::status(real, ec);
        return !real.empty() && fs::is_regular_file(status) &&
               (status.permissions() & fs::perms::owner_write) == fs::perms::none;
    } catch (...) {
        return false;
    }
}

void RemoveFile(const std::string& path) {
    std::error_code ec;
    const fs::path real = Mapped(path);
    if (!fs::exists(real, ec)) return;
    if (fs::is_directory(real, ec) || sim::Desktop::Current().IsLocked(path) ||
        !fs::remove(real, ec))
        throw IoError("Cannot delete file " + path);
}

std::string ReadFileBytes(const std::string& path) {
    if (NamesDevice(path)) throw IoError("Cannot open file " + path);
    const fs::path real = Mapped(path);
    std::error_code ec;
    if (!fs::is_regular_file(real, ec)) throw IoError("Cannot open file " + path);
    if (sim::Desktop::Current().IsUnreadable(path)) throw IoError("Read error on file " + path);
    std::ifstream in(real, std::ios::binary);
    if (!in) throw IoError("Cannot open file " + path);
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) throw IoError("Read error on file " + path);
    return s.str();
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const fs::path real = Mapped(path);
    std::error_code ec;
    if (fs::is_directory(real, ec)) throw IoError("Cannot create file " + path);
    if (!fs::is_directory(real.parent_path(), ec)) throw IoError("Cannot create file " + path);
    // rename() alone would replace a read-only file (and reset its mode),
    // and so would anything run as root.
    RefuseReadOnly(path);
    // One fixed name beside the target: the simulation runs one writer at a
    // time, and a name that is the same on every run keeps runs repeatable.
    // A temporary file left over by an interrupted run is simply overwritten.
    const fs::path temp = real.parent_path() / ("~" + real.filename().string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw IoError("Cannot create file " + path);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            throw IoError("Write error on file " + path);
        }
    }
    // rename() replaces the target atomically on POSIX file systems; a
    // locked target cannot be replaced, as on Windows.
    if (sim::Desktop::Current().IsLocked(path)) {
        fs::remove(temp, ec);
        throw IoError("Cannot replace file " + path);
    }
    fs::rename(temp, real, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw IoError("Cannot replace file " + path);
    }
}

std::string ModuleFileName(ModuleHandle module) {
    std::string name = sim::Desktop::Current().ModuleFileName(module);
    if (name.size() > 255) name.resize(255);
    return name;
}

} // namespace plat
