// The name a new lyric is saved under.
#include "lyric/lyric.h"

namespace cantix {

std::string LyricSaveBasePath(const std::string& lyricsPath, std::string_view songTitle) {
    std::string name = LyricName(SongBaseName(songTitle));
    // Windows drops trailing dots and blanks from a name; nothing else left
    // means no name of its own.
    if (name.find_first_not_of(". ") == std::string::npos) name = "Untitled";
    std::string path = lyricsPath;
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + name;
}

} // namespace cantix
