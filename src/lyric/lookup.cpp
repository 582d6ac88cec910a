// Finding a song's lyric file.
#include "lyric/lyric.h"
#include "platform/files.h"

#include <vector>

namespace cantix {

std::string SongBaseName(std::string_view text) {
    // Windows separates paths at slashes as well as backslashes; a title such
    // as "x/../../y" must not lead out of the directory the name is used in.
    const std::size_t sep = text.find_last_of("\\/:");
    std::string_view part = sep == std::string_view::npos ? text : text.substr(sep + 1);
    // Only a dot among the last five characters starts an extension, so that
    // "Vol. 2" loses " 2" but a dot early in a long name is kept.
    const std::size_t from = part.size() > 5 ? part.size() - 5 : 0;
    const std::size_t dot = part.find('.', from);
    if (dot != std::string_view::npos) part = part.substr(0, dot);
    return std::string(part);
}

namespace {

bool FindIn(const std::vector<std::string>& directories, const std::string& songFile,
            const std::string& songTitle, std::string& lyricBasePath, std::string& lyricBaseName,
            TLyric& lyric) {
    const std::string fileBase = SongBaseName(songFile);
    const std::string titleBase = SongBaseName(songTitle);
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
