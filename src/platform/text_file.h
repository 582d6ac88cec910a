#pragma once
// The line rules of the plug-in's text files.
//
// Reading: a carriage return (13) ends a line, and a line feed (10) right
// after it belongs to that line end; a line feed alone does not end a line and
// stays in the text. The character 26 ends the text, as does the end of the
// bytes; a last line without a line end is a line like the others, but
// nothing after the last line end makes no extra empty line.
// Writing: every line ends in carriage return and line feed.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// What ends a line: the plug-in's rule above, or (for files written by other
// programs) any of CR LF, CR and LF.
enum class LineEnds { CarriageReturn, Any };

// Calls line(view) for every line of bytes in order, holding no list of them.
template <class LineFn> void ForEachTextLine(std::string_view bytes, LineEnds ends, LineFn&& line) {
    const std::size_t stop = bytes.find('\x1A');
    if (stop != std::string_view::npos) bytes = bytes.substr(0, stop);
    // One search per line end, not one per character.
    const auto nextEnd = [&](std::size_t from) {
        if (ends == LineEnds::CarriageReturn) return bytes.find('\r', from);
        for (; from < bytes.size(); ++from)
            if (bytes[from] == '\r' || bytes[from] == '\n') return from;
        return std::string_view::npos;
    };
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t e = nextEnd(start);
        if (e == std::string_view::npos) {
            line(bytes.substr(start));
            return;
        }
        line(bytes.substr(start, e - start));
        start = e + 1;
        if (bytes[e] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
}

// The lines of bytes, as views into bytes (which must outlive them).
std::vector<std::string_view> SplitTextLines(std::string_view bytes);

// Every line followed by CR LF, concatenated.
std::string JoinTextLines(const std::vector<std::string>& lines);

} // namespace plat
