#pragma once
// The private-profile ("ini file") operations with the Windows semantics:
// sections and keys match without regard to case; a missing file, section or
// key yields the default, and so does a file that exists but cannot be read; a
// write creates the file and the section when they are missing, replaces an
// existing key in place and leaves every other line of the file as it was. A
// write fails, leaving the file as it was, when the file cannot be read or is
// read-only. Failures are not reported otherwise.
#include <memory>
#include <string>

namespace plat {

// One file's private-profile operations taken as one run, such as loading or
// saving every setting: the simulation reads and splits the file once, at
// the first call, and every later read of the run looks the key up in that
// copy, which each write keeps in step with the file. Nothing else is meant
// to change the file while the run lasts. On Win32 each call is the system
// call, which keeps its own copy of the file. The functions below are each a
// run of one call.
class ProfileFile {
public:
    explicit ProfileFile(std::string path);
    ~ProfileFile();
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    int ReadInt(const std::string& section, const std::string& key, int def);
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def);
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);

private:
    // The simulation's copy of the file, read at the first call that needs
    // it; none on Win32.
    struct Copy;
    Copy& Loaded();
    std::string path_;
    std::unique_ptr<Copy> copy_;
};

// Reads the value as a signed integer: blanks and control characters skipped,
// an optional sign, then hexadecimal after "0x", octal after "0o", binary
// after "0b" (lower case only) or else decimal, digits up to the first that
// does not belong (none gives 0), wrapping around in 32 bits. Only the value's
// first 29 characters count. A missing key or an empty value gives def.
int ProfileReadInt(const std::string& section, const std::string& key, int def,
                   const std::string& path);

// Reads the value into room for 255 characters, so at most 254 come back.
// Surrounding white space is trimmed, the value ends at a zero byte, and one
// pair of matching quotes around the whole value is removed, as Windows does.
// Lines end at CR LF, LF or a lone CR. A missing key gives def (cut to 254).
std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& def, const std::string& path);

// Writes key=value into the section; the result is ignored by the plug-in.
bool ProfileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path);

} // namespace plat
