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
    // Cutting a tag (the first "<" to the first ">" of the line) leaves a
    // kept part before it that holds neither "<" nor ">", so the next round's
    // first "<" and first ">" both lie behind the cut: one pass over the line
    // from left to right gives what cutting one tag per round gives. A word
    // tag kept counts as part of the kept text.
    std::string kept;
    std::size_t from = 0;
    for (std::size_t p; (p = line.find('<', from)) != std::string_view::npos;) {
        if (keepWordTags) {
            if (const std::size_t n = WordTagLength(line, p); n > 0) {
                kept.append(line.substr(from, p + n - from));
                from = p + n;
                continue;
            }
        }
        const std::size_t q = line.find('>', from);
        if (q == std::string_view::npos || q < p) return {};
        kept.append(line.substr(from, p - from));
        from = q + 1;
    }
    kept.append(line.substr(from));
    return kept;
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
