#pragma once
// Taking a lyric's text in: the filter every imported line goes through, and
// the guess of artist and title from a playlist title.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantix {

// Leading spaces, then leading tabs, are removed (a tab followed by spaces
// keeps the spaces). A line without "<" is then kept as it is; a line that
// starts with "|" and holds a "<" is dropped (empty); otherwise every "<...>"
// tag is cut out, first "<" to first ">" at a time, and a line whose first
// ">" does not follow its first "<" becomes empty. Entities, the blanks tags
// leave behind and trailing blanks stay. keepWordTags: word tags ("<mm:ss.xx>",
// when each word is sung) stay, so that a saved lyric keeps the word timing
// its file had; only the other tags are cut, the first "<" after the kept
// ones to the first ">" after them.
std::string CleanImportLine(std::string_view line, bool keepWordTags = false);

// The memo lines of an imported file's text: each line through
// CleanImportLine, empty results dropped. anyLineEnd: CR LF, CR and LF all
// end a line (files written by other programs); otherwise only CR does, as
// in the plug-in's own files.
std::vector<std::string> ImportedLines(std::string_view text, bool anyLineEnd,
                                       bool keepWordTags = false);

struct ArtistAndTitle {
    std::string Artist;
    std::string Title;
};

// "Artist - Title" split at the first " - ", else at the first "-"; nothing
// when the title holds no hyphen at all.
std::optional<ArtistAndTitle> GuessArtistAndTitle(std::string_view playlistTitle);

} // namespace cantix
