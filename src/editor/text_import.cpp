#include "editor/text_import.h"

#include <algorithm>

#include "lyric/lyric.h"
#include "platform/text_file.h"

namespace cantix {

std::string CleanImportLine(std::string_view line, bool keepWordTags) {
    // Spaces first, then tabs: that order is what the user sees, blanks
    // behind a tab stay.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    line.remove_prefix(std::min(line.find_first_not_of('\t'), line.size()));
    if (line.empty()) return {};
    if (line.find('<') == std::string_view::npos) return std::string(line);
    if (line.front() == '|') return {};
    std::string s(line);
    // One tag per round: the first "<" to the first ">" anywhere in the line.
    std::size_t from = 0; // behind the word tags kept so far
    for (std::size_t p; (p = s.find('<', from)) != std::string::npos;) {
        if (keepWordTags) {
            if (const std::size_t n = WordTagLength(s, p); n > 0) {
                from = p + n;
                continue;
            }
        }
        const std::size_t q = s.find('>', from);
        if (q == std::string::npos || q < p) return {};
        s.erase(p, q - p + 1);
    }
    return s;
}

std::vector<std::string> ImportedLines(std::string_view text, bool anyLineEnd, bool keepWordTags) {
    std::vector<std::string> lines;
    plat::ForEachTextLine(text, anyLineEnd ? plat::LineEnds::Any : plat::LineEnds::CarriageReturn,
                          [&](std::string_view line) {
                              std::string cleaned = CleanImportLine(line, keepWordTags);
                              if (!cleaned.empty()) lines.push_back(std::move(cleaned));
                          });
    return lines;
}

std::optional<ArtistAndTitle> GuessArtistAndTitle(std::string_view t) {
    // The three-character separator is looked for first, so "A-B - C" splits
    // before "C".
    if (const std::size_t p = t.find(" - "); p != std::string_view::npos)
        return ArtistAndTitle{std::string(t.substr(0, p)), std::string(t.substr(p + 3))};
    if (const std::size_t p = t.find('-'); p != std::string_view::npos)
        return ArtistAndTitle{std::string(t.substr(0, p)), std::string(t.substr(p + 1))};
    return std::nullopt;
}

} // namespace cantix
