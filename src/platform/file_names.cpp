// The rules of Windows file names that both backends share: device names and
// the refusal to replace a read-only file.
#include <array>

#include "platform/ascii.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace plat {

bool IsDeviceName(std::string_view name) {
    // Windows looks at the name up to its first dot (or a colon, as in
    // "COM1:"), less the blanks that end it.
    std::string_view stem = name.substr(0, name.find_first_of(".:"));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    static constexpr std::array<std::string_view, 6> plain{"CON", "PRN",    "AUX",
                                                           "NUL", "CONIN$", "CONOUT$"};
    for (std::string_view d : plain)
        if (EqualsIgnoreCase(stem, d)) return true;
    if (stem.size() != 4) return false;
    if (!EqualsIgnoreCase(stem.substr(0, 3), "COM") && !EqualsIgnoreCase(stem.substr(0, 3), "LPT"))
        return false;
    // "1" to "9", and the superscripts 1, 2 and 3 of the ANSI code page.
    const unsigned char digit = static_cast<unsigned char>(stem[3]);
    return (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

bool NamesDevice(std::string_view path) {
    const std::size_t sep = path.find_last_of("\\/");
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    // "C:COM1" names the device as "COM1" does.
    if (sep == std::string_view::npos && name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
    return IsDeviceName(name);
}

void RefuseReadOnly(const std::string& path) {
    if (IsReadOnlyFile(path)) throw IoError("Cannot replace read-only file " + path);
}

} // namespace plat
