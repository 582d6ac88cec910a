// Runs the setup program against stand-in host folders made in the temporary
// folder and checks what a user and the system see afterwards: the library in
// the host's Plugins folder, the user's files byte for byte, the uninstaller
// and its entry among the installed programs, the host's header offered by the
// installed library. The silent runs are the ones administrators and scripts
// use; one run goes through the pages as a user does.
//
// The stand-in host program is a copy of this test program under the host's
// name: the setup program only looks for the file.
//
// Arguments: the setup program, the built library.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "win32/file_properties.h"

namespace {

std::string setupProgram; // argv[1]
std::string builtLibrary; // argv[2]
std::string versionFile;  // the repository's VERSION
std::string iconFile;     // the product's icon, as drawn by the art tool
std::string thisProgram;

const char* const EntryKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cantorama";
const char* const HostEntryKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Winamp";
const char* const UninstallerName = "Uninstall Cantorama.exe";
const char* const PluginName = "vis_cantix.dll";

// --- files --------------------------------------------------------------------------

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA found;
    const HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = dir + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

// Polls until done() holds; false when it still does not after about 60 s, a
// guard against a setup program that waits for input no test gives it.
bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1200; ++i) {
        if (done()) return true;
        Sleep(50);
    }
    return done();
}

// --- processes ----------------------------------------------------------------------

// A started program; terminated if it is still running when it goes out of
// scope, so that a failing test leaves no window behind.
class Process {
public:
    explicit Process(const std::string& commandLine) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                           &info_))
            started_ = true;
        else
            error_ = GetLastError();
    }
    ~Process() {
        if (!started_) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return started_; }
    DWORD StartError() const { return error_; }
    DWORD Id() const { return info_.dwProcessId; }
    bool Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    // The exit code; -1 when the program did not end within about 60 s.
    long Wait() const {
        if (!started_ || WaitForSingleObject(info_.hProcess, 60000) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
    DWORD error_ = 0;
};

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// Runs a program to its end; its exit code, or -1.
long RunToEnd(const std::string& commandLine) {
    Process p(commandLine);
    EXPECT_TRUE(p.Started()) << commandLine << ": error " << p.StartError();
    return p.Wait();
}

// /D takes the rest of the command line as the folder, spaces and all.
long SilentSetup(const std::string& folder) {
    return RunToEnd(Quoted(setupProgram) + " /S /D=" + folder);
}
long SilentSetupWithoutFolder() {
    return RunToEnd(Quoted(setupProgram) + " /S");
}

// _?= makes the uninstaller run in place, so that it ends when its work does.
long SilentUninstallInPlace(const std::string& plugins) {
    return RunToEnd(Quoted(plugins + "\\" + UninstallerName) + " /S _?=" + plugins);
}

// --- registry -------------------------------------------------------------------------

std::string RegString(HKEY root, const char* key, const char* name) {
    char value[1024] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    HKEY h = nullptr;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return {};
    const LONG rc =
        RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

long long RegDword(HKEY root, const char* key, const char* name) {
    DWORD value = 0, size = sizeof value, type = 0;
    HKEY h = nullptr;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return -1;
    const LONG rc =
        RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(h);
    return rc == ERROR_SUCCESS && type == REG_DWORD ? static_cast<long long>(value) : -1;
}

bool KeyExists(HKEY root, const char* key) {
    HKEY h = nullptr;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// The plug-in's entry among the installed programs: machine-wide when the
// setup could write there, else the user's.
struct Entry {
    const char* Hive = nullptr; // nullptr: no entry
    std::map<std::string, std::string> Values;
    long long EstimatedSize = -1; // KiB; -1: no such DWORD value
};

Entry ReadEntry() {
    Entry entry;
    for (auto [root, hive] : {std::pair{HKEY_LOCAL_MACHINE, "HKLM"}, {HKEY_CURRENT_USER, "HKCU"}}) {
        if (!KeyExists(root, EntryKey)) continue;
        EXPECT_EQ(entry.Hive, nullptr) << "an entry in both hives";
        entry.Hive = hive;
        for (const char* name :
             {"DisplayName", "DisplayVersion", "UninstallString", "QuietUninstallString",
              "InstallLocation", "Publisher", "DisplayIcon"})
            entry.Values[name] = RegString(root, EntryKey, name);
        entry.EstimatedSize = RegDword(root, EntryKey, "EstimatedSize");
    }
    return entry;
}

void RemoveEntry() {
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, EntryKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, EntryKey);
}

// The host's own entry, as its setup writes it, for the time of one test.
class HostEntry {
public:
    HostEntry(HKEY root, const std::string& uninstallString) : root_(root) {
        HKEY h = nullptr;
        if (RegCreateKeyExA(root_, HostEntryKey, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) !=
            ERROR_SUCCESS)
            return;
        RegSetValueExA(h, "UninstallString", 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(uninstallString.c_str()),
                       static_cast<DWORD>(uninstallString.size() + 1));
        RegCloseKey(h);
        written_ = true;
    }
    ~HostEntry() {
        if (written_) RegDeleteKeyA(root_, HostEntryKey);
    }
    HostEntry(const HostEntry&) = delete;
    HostEntry& operator=(const HostEntry&) = delete;
    bool Written() const { return written_; }

private:
    HKEY root_;
    bool written_ = false;
};

// --- the host's folder ----------------------------------------------------------------

// The user's files in the Plugins folder that no setup run may change.
const std::map<std::string, std::string> UserFiles = {
    {"plugin.ini",
     "[Cantorama]\r\nVisPerform=4\r\nFont1Name=Arial\r\n[Other Plugin]\r\nKeep=me\r\n"},
    {"Cantix.set", std::string("CSET\0\x01\x02\xff user skin set", 22)},
    {"Artist - Song.lrc", "[00:01.00]First line\r\n[00:02.50]Second line\r\n"},
};

// A host folder "...\Winamp Host" (a space in its name, as under Program
// Files) in a scratch folder of its own, removed with everything in it.
class HostFolder {
public:
    explicit HostFolder(bool withHostProgram = true) {
        char tmp[MAX_PATH + 1] = {};
        GetTempPathA(MAX_PATH, tmp);
        static int counter = 0;
        scratch_ = std::string(tmp) + "cantix-setup-" + std::to_string(GetCurrentProcessId()) +
                   "-" + std::to_string(counter++);
        dir_ = scratch_ + "\\Winamp Host";
        CreateDirectoryA(scratch_.c_str(), nullptr);
        CreateDirectoryA(dir_.c_str(), nullptr);
        CreateDirectoryA(Plugins().c_str(), nullptr);
        if (withHostProgram) CopyFileA(thisProgram.c_str(), HostProgram().c_str(), FALSE);
        for (const auto& [name, bytes] : UserFiles)
            WriteBytes(Plugins() + "\\" + name, bytes);
    }
    ~HostFolder() { RemoveTree(scratch_); }
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string Plugins() const { return dir_ + "\\Plugins"; }
    std::string Plugin() const { return Plugins() + "\\" + PluginName; }
    std::string Uninstaller() const { return Plugins() + "\\" + UninstallerName; }
    std::string HostProgram() const { return dir_ + "\\winamp.exe"; }

private:
    std::string scratch_;
    std::string dir_;
};

// The files of the user's that differ from what they should be, by name.
std::vector<std::string> ChangedUserFiles(const HostFolder& host,
                                          const std::map<std::string, std::string>& expected) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : expected) {
        const std::string path = host.Plugins() + "\\" + name;
        if (!Exists(path) || ReadBytes(path) != bytes) changed.push_back(name);
    }
    return changed;
}

::testing::AssertionResult SameBytes(const std::string& path, const std::string& reference) {
    if (!Exists(path)) return ::testing::AssertionFailure() << path << " does not exist";
    const std::string a = ReadBytes(path);
    const std::string b = ReadBytes(reference);
    if (b.empty()) return ::testing::AssertionFailure() << reference << " is empty";
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " (" << a.size() << " bytes) differs from "
                                         << reference << " (" << b.size() << " bytes)";
}

// Each test starts and ends without an entry of the plug-in's, so that what
// one run writes cannot be taken for another's.
class Setup : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveEntry();
        ASSERT_EQ(ReadEntry().Hive, nullptr);
    }
    void TearDown() override { RemoveEntry(); }

    // Checks the entry names the uninstaller in the host's Plugins folder.
    static void ExpectEntryFor(const HostFolder& host) {
        const Entry entry = ReadEntry();
        ASSERT_NE(entry.Hive, nullptr) << "no entry among the installed programs";
        EXPECT_EQ(entry.Values.at("UninstallString"), Quoted(host.Uninstaller()));
        EXPECT_EQ(entry.Values.at("QuietUninstallString"), Quoted(host.Uninstaller()) + " /S");
        EXPECT_EQ(entry.Values.at("InstallLocation"), host.Plugins());
        EXPECT_EQ(entry.Values.at("DisplayVersion"), CANTIX_VERSION);
        EXPECT_NE(entry.Values.at("DisplayName").find("Cantorama"), std::string::npos)
            << entry.Values.at("DisplayName");
        EXPECT_EQ(entry.Values.at("Publisher"), "The Cantorama authors");
        EXPECT_EQ(entry.Values.at("DisplayIcon"), Quoted(host.Uninstaller()) + ",0");
        // What the setup put there, in KiB (each file's size rounded down).
        const long long kib = static_cast<long long>(ReadBytes(host.Plugin()).size() / 1024 +
                                                     ReadBytes(host.Uninstaller()).size() / 1024);
        EXPECT_GT(kib, 100);
        EXPECT_EQ(entry.EstimatedSize, kib);
    }
};

// --- the host's records, as far as the header check needs them ------------------------

extern "C" {
typedef void*(__cdecl* GetModuleFn)(int index);
}
struct VisHeader {
    int Version;
    const char* Description;
    GetModuleFn GetModule;
};
typedef VisHeader*(__cdecl* GetHeaderFn)();

// --- silent installation -----------------------------------------------------------------

TEST_F(Setup, PutsTheBuiltLibraryIntoThePluginsFolderAndListsItsUninstaller) {
    HostFolder host;
    EXPECT_EQ(SilentSetup(host.Dir()), 0);
    EXPECT_TRUE(SameBytes(host.Plugin(), builtLibrary));
    EXPECT_EQ(ChangedUserFiles(host, UserFiles), std::vector<std::string>{});
    EXPECT_TRUE(Exists(host.Uninstaller())) << host.Uninstaller();
    EXPECT_TRUE(Exists(host.HostProgram())) << "the host's program stays";
    ExpectEntryFor(host);
    EXPECT_EQ(SilentUninstallInPlace(host.Plugins()), 0);
}

TEST_F(Setup, InstalledLibraryOffersTheHostsHeader) {
    HostFolder host;
    ASSERT_EQ(SilentSetup(host.Dir()), 0);
    const HMODULE module = LoadLibraryA(host.Plugin().c_str());
    ASSERT_TRUE(module) << "cannot load " << host.Plugin() << ", error " << GetLastError();
    auto get = reinterpret_cast<GetHeaderFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "winampVisGetHeader")));
    ASSERT_TRUE(get) << "no winampVisGetHeader";
    VisHeader* header = get();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Version, 0x101);
    EXPECT_STREQ(header->Description, "Cantorama v1.22");
    ASSERT_TRUE(header->GetModule);
    EXPECT_NE(header->GetModule(0), nullptr);
    EXPECT_EQ(header->GetModule(1), nullptr);
    FreeLibrary(module);
    EXPECT_EQ(SilentUninstallInPlace(host.Plugins()), 0);
}

// An older installation: another library under the plug-in's name, and the
// user's files as the user has changed them since.
TEST_F(Setup, ReinstallingReplacesOnlyTheLibrary) {
    HostFolder host;
    ASSERT_EQ(SilentSetup(host.Dir()), 0);
    WriteBytes(host.Plugin(), "an older build of the plug-in");
    std::map<std::string, std::string> changed = UserFiles;
    changed["plugin.ini"] += "[Cantorama]\r\nMode=2\r\n";
    for (const auto& [name, bytes] : changed)
        WriteBytes(host.Plugins() + "\\" + name, bytes);

    EXPECT_EQ(SilentSetup(host.Dir()), 0);
    EXPECT_TRUE(SameBytes(host.Plugin(), builtLibrary));
    EXPECT_EQ(ChangedUserFiles(host, changed), std::vector<std::string>{});
    ExpectEntryFor(host);
    EXPECT_EQ(SilentUninstallInPlace(host.Plugins()), 0);
}

// An administrator's explicit folder is taken as it is.
TEST_F(Setup, SilentRunWithAFolderInstallsThereEvenWithoutTheHostProgram) {
    HostFolder folder(false);
    EXPECT_EQ(SilentSetup(folder.Dir()), 0);
    EXPECT_TRUE(SameBytes(folder.Plugin(), builtLibrary));
    ExpectEntryFor(folder);
    EXPECT_EQ(SilentUninstallInPlace(folder.Plugins()), 0);
}

// --- finding the host's folder -------------------------------------------------------------

// The host's setup records its uninstaller in the host's folder; a silent run
// without a folder installs there, or refuses (exit code 2) when the folder
// has no host program.
TEST_F(Setup, SilentRunWithoutAFolderUsesTheFolderTheHostsEntryNames) {
    if (KeyExists(HKEY_LOCAL_MACHINE, HostEntryKey) || KeyExists(HKEY_CURRENT_USER, HostEntryKey))
        GTEST_SKIP() << "the host is installed on this machine";
    struct Case {
        const char* Name;
        HKEY Root;
        bool Quoted;
        bool HostProgram;
        long ExitCode;
    };
    const Case cases[] = {
        {"machine-wide, quoted", HKEY_LOCAL_MACHINE, true, true, 0},
        {"machine-wide, unquoted", HKEY_LOCAL_MACHINE, false, true, 0},
        {"per user, quoted", HKEY_CURRENT_USER, true, true, 0},
        {"folder without the host program", HKEY_LOCAL_MACHINE, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HostFolder host(c.HostProgram);
        const std::string uninstaller = host.Dir() + "\\UninstWA.exe";
        HostEntry hostEntry(c.Root, c.Quoted ? Quoted(uninstaller) : uninstaller);
        ASSERT_TRUE(hostEntry.Written());
        EXPECT_EQ(SilentSetupWithoutFolder(), c.ExitCode);
        if (c.ExitCode == 0) {
            EXPECT_TRUE(SameBytes(host.Plugin(), builtLibrary));
            ExpectEntryFor(host);
            EXPECT_EQ(SilentUninstallInPlace(host.Plugins()), 0);
        } else {
            EXPECT_FALSE(Exists(host.Plugin()));
            EXPECT_FALSE(Exists(host.Uninstaller()));
            EXPECT_EQ(ReadEntry().Hive, nullptr);
        }
        EXPECT_EQ(ChangedUserFiles(host, UserFiles), std::vector<std::string>{});
        RemoveEntry();
    }
}

// Without the host's entry the usual folder under Program Files is taken.
TEST_F(Setup, SilentRunWithoutAFolderFallsBackToProgramFiles) {
    char programFiles[MAX_PATH + 1] = {};
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, programFiles), S_OK);
    const std::string usual = std::string(programFiles) + "\\Winamp";
    if (Exists(usual) || KeyExists(HKEY_LOCAL_MACHINE, HostEntryKey) ||
        KeyExists(HKEY_CURRENT_USER, HostEntryKey))
        GTEST_SKIP() << "the host is installed on this machine";
    struct RemoveAfterwards {
        std::string Dir;
        ~RemoveAfterwards() { RemoveTree(Dir); }
    } cleanup{usual};

    // No host program there: nothing is installed.
    ASSERT_TRUE(CreateDirectoryA(usual.c_str(), nullptr)) << usual;
    EXPECT_EQ(SilentSetupWithoutFolder(), 2);
    EXPECT_FALSE(Exists(usual + "\\Plugins\\" + PluginName));
    EXPECT_EQ(ReadEntry().Hive, nullptr);

    ASSERT_TRUE(CopyFileA(thisProgram.c_str(), (usual + "\\winamp.exe").c_str(), FALSE));
    EXPECT_EQ(SilentSetupWithoutFolder(), 0);
    EXPECT_TRUE(SameBytes(usual + "\\Plugins\\" + PluginName, builtLibrary));
    const Entry entry = ReadEntry();
    ASSERT_NE(entry.Hive, nullptr);
    EXPECT_EQ(entry.Values.at("InstallLocation"), usual + "\\Plugins");
    EXPECT_EQ(SilentUninstallInPlace(usual + "\\Plugins"), 0);
}

// --- uninstalling ---------------------------------------------------------------------------

TEST_F(Setup, SilentUninstallRemovesTheLibraryAndItsEntryAndKeepsTheUsersFiles) {
    HostFolder host;
    ASSERT_EQ(SilentSetup(host.Dir()), 0);
    ASSERT_TRUE(Exists(host.Uninstaller()));
    EXPECT_EQ(SilentUninstallInPlace(host.Plugins()), 0);
    EXPECT_FALSE(Exists(host.Plugin()));
    EXPECT_EQ(ChangedUserFiles(host, UserFiles), std::vector<std::string>{});
    EXPECT_EQ(ReadEntry().Hive, nullptr);
    EXPECT_TRUE(Exists(host.HostProgram()));
}

// Run as the installed-programs list runs it, the uninstaller hands over to
// a copy of itself in the temporary folder and returns at once; that copy
// removes the original too.
TEST_F(Setup, UninstallerRunFromTheListRemovesItselfToo) {
    HostFolder host;
    ASSERT_EQ(SilentSetup(host.Dir()), 0);
    const std::string quiet = ReadEntry().Values["QuietUninstallString"];
    ASSERT_FALSE(quiet.empty());
    EXPECT_EQ(RunToEnd(quiet), 0);
    EXPECT_TRUE(WaitUntil([&] {
        return !Exists(host.Uninstaller()) && !Exists(host.Plugin()) && ReadEntry().Hive == nullptr;
    })) << "uninstaller "
        << Exists(host.Uninstaller()) << ", library " << Exists(host.Plugin());
    EXPECT_EQ(ChangedUserFiles(host, UserFiles), std::vector<std::string>{});
}

// An older entry names another installation: uninstalling this one leaves it.
TEST_F(Setup, UninstallingAnotherCopyKeepsTheEntryOfTheNewerOne) {
    HostFolder older;
    HostFolder newer;
    ASSERT_EQ(SilentSetup(older.Dir()), 0);
    ASSERT_EQ(SilentSetup(newer.Dir()), 0);
    EXPECT_EQ(SilentUninstallInPlace(older.Plugins()), 0);
    EXPECT_FALSE(Exists(older.Plugin()));
    ExpectEntryFor(newer);
    EXPECT_EQ(SilentUninstallInPlace(newer.Plugins()), 0);
    EXPECT_EQ(ReadEntry().Hive, nullptr);
}

// --- the setup's file -------------------------------------------------------------------

TEST(SetupProgram, CarriesTheFilePropertiesOfTheRelease) {
    const std::string version = fileprops::ReleaseVersion(versionFile);
    ASSERT_FALSE(version.empty()) << "cannot read " << versionFile;
    const fileprops::Properties p = fileprops::Read(setupProgram);
    ASSERT_TRUE(p.Found) << setupProgram << " has no version resource";
    EXPECT_EQ(p.Fixed, fileprops::FourPartVersion(version));
    EXPECT_EQ(p.FixedProduct, fileprops::FourPartVersion(version));
    const std::map<std::string, std::string> expected = {
        {"ProductName", "Cantorama"},
        {"FileDescription", "Cantorama lyrics and visualisation plug-in setup"},
        {"FileVersion", version},
        {"ProductVersion", version},
        {"OriginalFilename", "Cantorama-" + version + "-setup.exe"},
        {"InternalName", "Cantorama-setup"},
        {"LegalCopyright", "Copyright the Cantorama authors"},
    };
    EXPECT_EQ(p.Texts, expected);
    EXPECT_EQ(fileprops::Subsystem(setupProgram), IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

struct FoundGroup {
    HMODULE Module;
    HRSRC Group = nullptr;
};

// The first icon group is the program's icon.
BOOL CALLBACK FirstIconGroup(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
    reinterpret_cast<FoundGroup*>(param)->Group = FindResourceA(module, name, type);
    return FALSE;
}

// The images of an icon group resource of a program, by their width (0 for
// 256), each as the bytes of its icon resource.
std::map<int, std::string> IconImages(const std::string& program) {
    std::map<int, std::string> images;
    const HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return images;
    FoundGroup found{module};
    EnumResourceNamesA(module, MAKEINTRESOURCEA(14), &FirstIconGroup, // RT_GROUP_ICON
                       reinterpret_cast<LONG_PTR>(&found));
    if (found.Group) {
        const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(module, found.Group)));
        const DWORD size = SizeofResource(module, found.Group);
        const WORD count = size >= 6 ? *reinterpret_cast<const WORD*>(dir + 4) : 0;
        // Each entry: width, height, colours, reserved, planes, bits, bytes
        // (4), the icon resource's id (2): 14 bytes.
        for (WORD i = 0; i < count && 6u + 14u * (i + 1u) <= size; ++i) {
            const BYTE* e = dir + 6 + 14 * i;
            const WORD id = *reinterpret_cast<const WORD*>(e + 12);
            const HRSRC icon = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
            if (!icon) continue;
            const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, icon)));
            images[e[0]] = std::string(bytes, SizeofResource(module, icon));
        }
    }
    FreeLibrary(module);
    return images;
}

// The images of an .ico file, by their width (0 for 256).
std::map<int, std::string> IcoFileImages(const std::string& path) {
    const std::string ico = ReadBytes(path);
    std::map<int, std::string> images;
    if (ico.size() < 6) return images;
    auto u16 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(ico[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(ico[at + 1])) << 8;
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    for (unsigned i = 0; i < u16(4) && 6 + 16 * (i + 1) <= ico.size(); ++i) {
        const size_t e = 6 + 16 * i;
        const size_t bytes = u32(e + 8), offset = u32(e + 12);
        if (offset <= ico.size() && bytes <= ico.size() - offset)
            images[static_cast<unsigned char>(ico[e])] = ico.substr(offset, bytes);
    }
    return images;
}

// The setup, the uninstaller it writes (which the programs list shows) carry
// the product's icon at every size, image for image as the art tool drew it.
TEST_F(Setup, SetupAndUninstallerShowTheProductsIcon) {
    const std::map<int, std::string> drawn = IcoFileImages(iconFile);
    std::vector<int> sizes;
    for (const auto& [width, bytes] : drawn)
        sizes.push_back(width);
    ASSERT_EQ(sizes, (std::vector<int>{0, 16, 32, 48})) << iconFile;
    EXPECT_TRUE(IconImages(setupProgram) == drawn) << "the setup's icon";
    HostFolder host;
    ASSERT_EQ(SilentSetup(host.Dir()), 0);
    EXPECT_TRUE(IconImages(host.Uninstaller()) == drawn) << "the uninstaller's icon";
    EXPECT_EQ(SilentUninstallInPlace(host.Plugins()), 0);
}

// --- the pages -------------------------------------------------------------------------------

struct Windows {
    DWORD Process;
    HWND Main = nullptr; // the setup's own window
    HWND Box = nullptr;  // a message box it owns
};

BOOL CALLBACK FindSetupWindow(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<Windows*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid != found->Process || std::strcmp(cls, "#32770") != 0 || !IsWindowVisible(hwnd))
        return TRUE;
    (GetWindow(hwnd, GW_OWNER) ? found->Box : found->Main) = hwnd;
    return TRUE;
}

Windows SetupWindows(const Process& p) {
    Windows found{p.Id()};
    EnumWindows(&FindSetupWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The page's edit field (the folder), a descendant of the setup's window.
BOOL CALLBACK FindEdit(HWND hwnd, LPARAM param) {
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (std::strcmp(cls, "Edit") == 0 && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FolderField(HWND main) {
    HWND edit = nullptr;
    EnumChildWindows(main, &FindEdit, reinterpret_cast<LPARAM>(&edit));
    return edit;
}

std::string TextOf(HWND hwnd) {
    char text[1024] = {};
    SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// Posted, not sent: the click may open a modal message box, which a sent
// message would wait for.
void Click(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void ClickNext(HWND main) {
    Click(main, IDOK);
}

// A user whose host entry names a folder that no longer holds the host: the
// directory page shows that folder, refuses it with a message naming the
// folder and the missing program, and takes the folder the user types.
TEST_F(Setup, DirectoryPageRefusesAFolderWithoutTheHostAndTakesTheUsersChoice) {
    if (KeyExists(HKEY_LOCAL_MACHINE, HostEntryKey) || KeyExists(HKEY_CURRENT_USER, HostEntryKey))
        GTEST_SKIP() << "the host is installed on this machine";
    HostFolder gone(false);
    HostFolder host;
    HostEntry hostEntry(HKEY_LOCAL_MACHINE, Quoted(gone.Dir() + "\\UninstWA.exe"));
    ASSERT_TRUE(hostEntry.Written());

    Process setup(Quoted(setupProgram));
    ASSERT_TRUE(setup.Started());
    Windows w;
    ASSERT_TRUE(WaitUntil([&] { return (w = SetupWindows(setup)).Main != nullptr; }))
        << "no setup window";
    const HWND main = w.Main;
    ClickNext(main); // the welcome page
    HWND field = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (field = FolderField(main)) != nullptr; }))
        << "no directory page";
    EXPECT_EQ(TextOf(field), gone.Dir());

    ClickNext(main);
    ASSERT_TRUE(WaitUntil([&] { return (w = SetupWindows(setup)).Box != nullptr; }))
        << "no message for a folder without the host";
    const std::string message = TextOf(GetDlgItem(w.Box, 0xFFFF));
    EXPECT_NE(message.find(gone.Dir()), std::string::npos) << message;
    EXPECT_NE(message.find("winamp.exe"), std::string::npos) << message;
    Click(w.Box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return SetupWindows(setup).Box == nullptr; }));
    EXPECT_EQ(FolderField(main), field) << "still on the directory page";
    EXPECT_FALSE(Exists(gone.Plugin()));

    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(host.Dir().c_str()));
    ClickNext(main);
    // Next on each later page once it can go on, until the setup ends.
    ASSERT_TRUE(WaitUntil([&] {
        if (!setup.Running()) return true;
        if (!FolderField(main) && IsWindowEnabled(GetDlgItem(main, IDOK))) ClickNext(main);
        return false;
    })) << "the setup did not end";
    EXPECT_EQ(setup.Wait(), 0);
    EXPECT_TRUE(SameBytes(host.Plugin(), builtLibrary));
    EXPECT_FALSE(Exists(gone.Plugin()));
    EXPECT_EQ(ChangedUserFiles(host, UserFiles), std::vector<std::string>{});
    ExpectEntryFor(host);
    EXPECT_EQ(SilentUninstallInPlace(host.Plugins()), 0);
}

std::string FullPath(const char* path) {
    char full[MAX_PATH + 1] = {};
    return GetFullPathNameA(path, MAX_PATH, full, nullptr) ? full : path;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: cantix_installer_test SETUP.exe PATH-OF-Cantix.dll\n");
        return 2;
    }
    // CTest hands over the build tree's paths; under Wine a Unix path
    // resolves through the drive that maps the Unix root.
    setupProgram = FullPath(argv[1]);
    builtLibrary = FullPath(argv[2]);
    versionFile = FullPath(CANTIX_VERSION_FILE);
    iconFile = FullPath(CANTIX_ICON_FILE);
    char self[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    thisProgram = self;
    return RUN_ALL_TESTS();
}
