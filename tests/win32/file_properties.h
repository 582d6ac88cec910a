// The file properties Explorer shows on a program's Details tab, read back
// from its version resource with the system's own functions, and the release's
// version as the repository's VERSION file states it. Header-only: the DLL and
// setup tests link nothing of the plug-in.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fileprops {

// The first line of the VERSION file, without blanks.
inline std::string ReleaseVersion(const std::string& versionFile) {
    std::ifstream in(versionFile);
    std::string line;
    std::getline(in, line);
    std::string version;
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') version += c;
    return version;
}

// "1.22" as the four numbers of a version resource, "1.22.0.0".
inline std::string FourPartVersion(const std::string& version) {
    std::string out = version;
    int dots = 0;
    for (char c : version)
        dots += c == '.';
    for (; dots < 3; ++dots)
        out += ".0";
    return out;
}

struct Properties {
    bool Found = false;
    std::string Fixed;                        // the binary FILEVERSION, "a.b.c.d"
    std::string FixedProduct;                 // the binary PRODUCTVERSION
    std::map<std::string, std::string> Texts; // the first language's strings
};

inline Properties Read(const std::string& path) {
    Properties p;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0) return p;
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return p;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &len) && fixed &&
        len >= sizeof *fixed) {
        auto four = [](DWORD ms, DWORD ls) {
            char s[64];
            std::snprintf(s, sizeof s, "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(ms)),
                          static_cast<unsigned long>(LOWORD(ms)),
                          static_cast<unsigned long>(HIWORD(ls)),
                          static_cast<unsigned long>(LOWORD(ls)));
            return std::string(s);
        };
        p.Fixed = four(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        p.FixedProduct = four(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    }
    WORD* translation = nullptr;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &len) ||
        len < 2 * sizeof(WORD))
        return p;
    char block[64];
    std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\", translation[0],
                  translation[1]);
    for (const char* name : {"ProductName", "FileDescription", "FileVersion", "ProductVersion",
                             "OriginalFilename", "InternalName", "LegalCopyright"}) {
        char* value = nullptr;
        if (VerQueryValueA(data.data(), (std::string(block) + name).c_str(),
                           reinterpret_cast<void**>(&value), &len) &&
            value)
            p.Texts[name] = std::string(value, len > 0 && value[len - 1] == '\0' ? len - 1 : len);
    }
    p.Found = true;
    return p;
}

// The subsystem field of a 32-bit PE file's optional header; 0 when the file
// is no such image.
inline int Subsystem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string b = s.str();
    IMAGE_DOS_HEADER dos{};
    if (b.size() < sizeof dos) return 0;
    std::memcpy(&dos, b.data(), sizeof dos);
    IMAGE_NT_HEADERS32 nt{};
    const size_t at = static_cast<size_t>(dos.e_lfanew);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || at > b.size() || b.size() - at < sizeof nt) return 0;
    std::memcpy(&nt, b.data() + at, sizeof nt);
    if (nt.Signature != IMAGE_NT_SIGNATURE ||
        nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return 0;
    return nt.OptionalHeader.Subsystem;
}

} // namespace fileprops
