// The name a new lyric is saved under.
#include <array>
#include <cctype>

#include "lyric/lyric.h"

namespace cantix {

namespace {

bool RefusedInFileName(unsigned char c) {
    return c < 32 ||
           std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

// Windows opens these as devices whatever extension follows, in any case.
bool IsDeviceName(std::string_view name) {
    const std::size_t dot = name.find('.');
    std::string stem(name.substr(0, dot));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 4> plain{"CON", "PRN", "AUX", "NUL"};
    for (std::string_view d : plain)
        if (stem == d) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

} // namespace

std::string LyricSaveBasePath(const std::string& lyricsPath, std::string_view songTitle) {
    std::string name = SongBaseName(songTitle);
    for (char& c : name)
        if (RefusedInFileName(static_cast<unsigned char>(c))) c = '_';
    // Windows drops trailing dots and blanks from a name; nothing else left
    // means no name of its own.
    if (name.find_first_not_of(". ") == std::string::npos) name = "Untitled";
    std::string path = lyricsPath;
    if (!path.empty() && path.back() != '\\') path += '\\';
    if (IsDeviceName(name)) path += '_';
    return path + name;
}

} // namespace cantix
