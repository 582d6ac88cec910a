#pragma once
// The private-profile ("ini file") operations with the Windows semantics:
// sections and keys match without regard to case; a missing file, section or
// key yields the default; a write creates the file and the section when they
// are missing, replaces an existing key in place and leaves every other line of
// the file as it was. Failures are not reported.
#include <string>

namespace plat {

// Reads the value as a signed decimal integer: leading blanks skipped, an
// optional sign, digits up to the first non-digit (none gives 0). A missing key
// or an empty value gives def.
int ProfileReadInt(const std::string& section, const std::string& key, int def,
                   const std::string& path);

// Reads the value into room for 255 characters, so at most 254 come back.
// Surrounding blanks are trimmed, and one pair of matching quotes around the
// whole value is removed, as Windows does. A missing key gives def (cut to 254).
std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& def, const std::string& path);

// Writes key=value into the section; the result is ignored by the plug-in.
bool ProfileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path);

} // namespace plat
