// The single-call private-profile operations: each is a run of one call on
// the backend's ProfileFile.
#include "platform/profile.h"

namespace plat {

int ProfileReadInt(const std::string& section, const std::string& key, int def,
                   const std::string& path) {
    return ProfileFile(path).ReadInt(section, key, def);
}

std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& def, const std::string& path) {
    return ProfileFile(path).ReadString(section, key, def);
}

bool ProfileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path) {
    return ProfileFile(path).WriteString(section, key, value);
}

} // namespace plat
