/*
 * Collects the lines that ForEachTextLine reports under the carriage-return rule, and joins lines
 * in two passes, one to size the result and one to fill it.
 */
#include "platform/text_file.h"

namespace plat {

std::vector<std::string_view> SplitTextLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    ForEachTextLine(bytes, LineEnds::CarriageReturn,
                    [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

} // namespace plat
