// Implements: the private-profile operations through the real kernel32 calls.
// Nothing is left out.
#include <windows.h>

#include "platform/profile.h"

namespace plat {

int ProfileReadInt(const std::string& section, const std::string& key, int def,
                   const std::string& path) {
    // The call parses a signed number but hands it back as UINT; the cast
    // restores negative values the plug-in wrote.
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), def, path.c_str()));
}

std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& def, const std::string& path) {
    // Room for 255 characters including the terminating zero, so at most 254
    // characters of the value come back.
    char buffer[255] = {};
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer,
                                                  sizeof buffer, path.c_str());
    return std::string(buffer, length < sizeof buffer ? length : sizeof buffer - 1);
}

bool ProfileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) !=
           FALSE;
}

} // namespace plat
