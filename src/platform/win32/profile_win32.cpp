// Implements: the private-profile operations through the real kernel32 calls,
// one system call per operation: the system keeps its own copy of the file.
// Nothing is left out.
#include <windows.h>

#include <utility>

#include "platform/profile.h"

namespace plat {

struct ProfileFile::Copy {};

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {}
ProfileFile::~ProfileFile() = default;

int ProfileFile::ReadInt(const std::string& section, const std::string& key, int def) {
    // The call parses a signed number but hands it back as UINT; the cast
    // restores negative values the plug-in wrote.
    return static_cast<int>(
        GetPrivateProfileIntA(section.c_str(), key.c_str(), def, path_.c_str()));
}

std::string ProfileFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) {
    // Room for 255 characters including the terminating zero, so at most 254
    // characters of the value come back.
    char buffer[255] = {};
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer,
                                                  sizeof buffer, path_.c_str());
    return std::string(buffer, length < sizeof buffer ? length : sizeof buffer - 1);
}

bool ProfileFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path_.c_str()) !=
           FALSE;
}

} // namespace plat
