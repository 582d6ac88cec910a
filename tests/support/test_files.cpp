/*
 * Gives a test a directory that it addresses by Windows paths while the helpers work on the real
 * file system. The constructor chooses both names for one directory: dir_ for the code under test
 * and impl_->real for the helpers here. Names passed to the helpers are relative to it.
 * UnreadableFile takes its path from a TestFiles object and blocks reading of that file.
 */
#include "support/test_files.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#if CANTIX_SIM
#include <unistd.h>

#include "platform/sim/desktop.h"
#else
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace test {

namespace {
// Numbers the directories within this process, so that two objects alive together get different
// ones.
std::atomic<int> counter{0};

// On POSIX a backslash is an ordinary character, so "sub\a.txt" would otherwise name one file
// instead of a file in a folder.
std::string Slashed(std::string_view name) {
    std::string s(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}
} // namespace

struct TestFiles::Impl {
    fs::path real; // the directory on the real file system
#if CANTIX_SIM
    // Set only when no desktop existed at construction; otherwise the test's own desktop is used
    // and outlives this object.
    std::unique_ptr<plat::sim::Desktop> ownDesktop;
    fs::path ownRoot;
#endif
};

TestFiles::TestFiles() : impl_(std::make_unique<Impl>()) {
    const int n = counter++;
#if CANTIX_SIM
    if (!plat::sim::Desktop::Exists()) {
        // mkdtemp replaces the six X's in place, so it needs a writable string, which then holds
        // the real name.
        std::string tmpl = (fs::temp_directory_path() / "cantix-files-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        impl_->ownRoot = tmpl;
        impl_->ownDesktop = std::make_unique<plat::sim::Desktop>(impl_->ownRoot);
    }
    dir_ = "C:\\scratch" + std::to_string(n) + "\\";
    auto& desk = plat::sim::Desktop::Current();
    impl_->real = desk.Root() / "c" / ("scratch" + std::to_string(n));
#else
    char tmp[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, tmp);
    dir_ = std::string(tmp) + "cantix-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(n) + "\\";
    impl_->real = fs::path(dir_);
#endif
    // Clears what an earlier run may have left under the same name; process ids, for one, get
    // reused.
    fs::remove_all(impl_->real);
    fs::create_directories(impl_->real);
}

TestFiles::~TestFiles() {
    std::error_code ec;
    // Windows deletes no read-only file.
    try {
        // SetReadOnly joins its name to the directory again, hence the relative path. An exception
        // leaving a destructor would end the program, so the walk is wrapped.
        for (const auto& e : fs::recursive_directory_iterator(impl_->real))
            if (e.is_regular_file())
                SetReadOnly(fs::relative(e.path(), impl_->real).string(), false);
    } catch (const std::exception&) {
        // What cannot be made writable stays behind in the temporary directory.
    }
    fs::remove_all(impl_->real, ec);
#if CANTIX_SIM
    // The desktop ends before the root directory it works in is deleted.
    impl_->ownDesktop.reset();
    if (!impl_->ownRoot.empty()) fs::remove_all(impl_->ownRoot, ec);
#endif
}

std::string TestFiles::Path(std::string_view name) const {
    return dir_ + std::string(name);
}

void TestFiles::MakeDir(std::string_view name) const {
    fs::create_directories(impl_->real / Slashed(name));
}

void TestFiles::Write(std::string_view name, std::string_view bytes) const {
    const fs::path p = impl_->real / Slashed(name);
    fs::create_directories(p.parent_path());
    // Binary mode keeps line ends as given on Windows, and an existing file is replaced.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string TestFiles::Read(std::string_view name) const {
    const fs::path p = impl_->real / Slashed(name);
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    // For an empty file this inserts nothing and sets the failbit of s, but str() still returns an
    // empty string.
    s << in.rdbuf();
    return s.str();
}

bool TestFiles::Exists(std::string_view name) const {
    return fs::is_regular_file(impl_->real / Slashed(name));
}

std::vector<std::string> TestFiles::List(std::string_view subdir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(impl_->real / Slashed(subdir)))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

void TestFiles::SetReadOnly(std::string_view name, bool readOnly) const {
#if CANTIX_SIM
    std::error_code ec;
    fs::permissions(impl_->real / Slashed(name), fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
    if (ec) throw std::runtime_error("cannot change the mode of " + std::string(name));
#else
    const std::string path = Path(name);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throw std::runtime_error("cannot read the attributes of " + path);
    // Changes just the one bit, so that the file's other attributes survive.
    const DWORD wanted = readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                  : attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
    if (!SetFileAttributesA(path.c_str(), wanted))
        throw std::runtime_error("cannot change the attributes of " + path);
#endif
}

// A missing file counts as not read-only on both backends.
bool TestFiles::IsReadOnly(std::string_view name) const {
#if CANTIX_SIM
    const fs::perms mode = fs::status(impl_->real / Slashed(name)).permissions();
    return (mode & fs::perms::owner_write) == fs::perms::none;
#else
    const DWORD attributes = GetFileAttributesA(Path(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
#endif
}

bool TestFiles::ReadOnlyIsEnforced(std::string_view name) const {
#if CANTIX_SIM
    (void)name;
    return true;
#else
    // OPEN_EXISTING leaves the content alone, so this only probes access. A failure for another
    // reason, such as a missing file, also counts as enforced.
    const HANDLE h = CreateFileA(Path(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return true;
    CloseHandle(h);
    return false;
#endif
}

UnreadableFile::UnreadableFile(const TestFiles& files, std::string_view name) {
    const std::string path = files.Path(name);
#if CANTIX_SIM
    plat::sim::Desktop::Current().MakeUnreadable(path);
#else
    // Share mode 0 makes every further open of the file fail until this handle is closed.
    const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path + " open");
    handle_ = h;
#endif
}

UnreadableFile::~UnreadableFile() {
#if !CANTIX_SIM
    CloseHandle(static_cast<HANDLE>(handle_));
#endif
}

} // namespace test
