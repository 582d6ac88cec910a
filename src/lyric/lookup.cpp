// Finding a song's lyric file.
#include "lyric/lyric.h"
#include "platform/files.h"

#include <vector>

namespace cantix {

namespace {

// The part after the last of the separators, cut before the leftmost "."
// among its last five characters: so "Vol. 2" loses " 2" but a dot early in
// a long name is kept.
std::string BaseAfter(std::string_view text, const char* separators) {
    const std::size_t sep = text.find_last_of(separators);
    std::string_view part = sep == std::string_view::npos ? text : text.substr(sep + 1);
    const std::size_t from = part.size() > 5 ? part.size() - 5 : 0;
    const std::size_t dot = part.find('.', from);
    if (dot != std::string_view::npos) part = part.substr(0, dot);
    return std::string(part);
}

bool RefusedInFileName(unsigned char c) {
    return c < 32 ||
           std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

bool FindIn(const std::vector<std::string>& directories, const std::string& songFile,
            const std::string& songTitle, std::string& lyricBasePath, std::string& lyricBaseName,
            TLyric& lyric) {
    // Both names as the plug-in saves them: never a separator that could
    // lead out of the directory, never a device.
    const std::string fileBase = LyricName(SongFileBaseName(songFile));
    const std::string titleBase = LyricName(SongBaseName(songTitle));
    for (const std::string& dir : directories) {
        for (std::string_view ext : LyricExtensions) {
            for (const std::string* base : {&fileBase, &titleBase}) {
                const std::string basePath = dir + *base;
                std::string name = basePath + std::string(ext);
                if (!plat::FileExists(name)) continue;
                lyricBasePath = basePath;
                lyricBaseName = *base;
                lyric.FileName = std::move(name);
                return true;
            }
        }
    }
    lyricBaseName = titleBase;
    return false;
}

std::vector<std::string> ClassicDirectories(const std::string& lyricsPath) {
    // The empty prefix resolves a bare name against the current directory.
    std::string second = lyricsPath;
    if (!second.empty() && second.back() != '\\') second += '\\';
    return {std::string(), second};
}

} // namespace

std::string SongBaseName(std::string_view title) {
    // A slash is a character of a title ("AC/DC"); LyricName replaces it.
    return BaseAfter(title, "\\:");
}

std::string SongFileBaseName(std::string_view songFile) {
    // Windows separates paths at slashes as well as backslashes.
    return BaseAfter(songFile, "\\/:");
}

std::string LyricName(std::string_view baseName) {
    std::string name(baseName);
    for (char& c : name)
        if (RefusedInFileName(static_cast<unsigned char>(c))) c = '_';
    // Windows would open the device whatever extension follows.
    if (plat::IsDeviceName(name)) name.insert(0, 1, '_');
    return name;
}

bool FindLyricFile(const std::string& songFile, const std::string& songTitle,
                   const std::string& lyricsPath, std::string& lyricBasePath,
                   std::string& lyricBaseName, TLyric& lyric, const LyricOptions& options) {
    std::vector<std::string> directories = ClassicDirectories(lyricsPath);
    if (options.Extended) {
        // The song's own directory: its file name up to the separator before
        // the base name. A name without one has no directory of its own.
        const std::size_t sep = songFile.find_last_of("\\/:");
        if (sep != std::string::npos) directories.push_back(songFile.substr(0, sep + 1));
    }
    return FindIn(directories, songFile, songTitle, lyricBasePath, lyricBaseName, lyric);
}

} // namespace cantix
