#pragma once
// The entries one timed line gives, as whole texts (key and text) in the
// order of its tags: the reader's line rule seen as a plain vector, for tables
// of cases and for sorting them in one batch. Header-only, so the fuzz
// targets can use it too.
#include <string>
#include <string_view>
#include <vector>

#include "lyric/line_list.h"
#include "lyric/lyric.h"

namespace test {

inline std::vector<std::string> TimedEntries(std::string_view line) {
    cantix::LineList lines; // unsorted: one entry per tag, in the line's order
    cantix::ParseTimedLine(line, lines);
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(lines.Count()));
    for (const cantix::LineEntry e : lines)
        entries.push_back(e.Str());
    return entries;
}

} // namespace test
