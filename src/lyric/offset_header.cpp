// Setting the offset header of a lyric file in place: the timing a user
// nudged, kept in the file without touching anything else in it.
#include <string>

#include "lyric/lyric.h"
#include "platform/ascii.h"
#include "platform/files.h"

namespace cantix {

namespace {

// The file's text as code units: bytes, or UTF-16 units of either order.
struct Units {
    std::string_view Bytes;
    std::size_t Start = 0; // behind the byte-order mark
    int Width = 1;
    bool BigEndian = false;

    std::size_t Count() const { return (Bytes.size() - Start) / Width; }
    // The unit at index, or a value above ASCII for any other character.
    char32_t At(std::size_t index) const {
        const std::size_t p = Start + index * Width;
        if (Width == 1) return static_cast<unsigned char>(Bytes[p]);
        const auto lo = static_cast<unsigned char>(Bytes[p + (BigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(Bytes[p + (BigEndian ? 0 : 1)]);
        return static_cast<char32_t>(hi << 8 | lo);
    }
    std::size_t Offset(std::size_t index) const { return Start + index * Width; }
    // ASCII text in these units.
    std::string Encode(std::string_view ascii) const {
        if (Width == 1) return std::string(ascii);
        std::string out;
        for (char c : ascii) {
            if (BigEndian) out += '\0';
            out += c;
            if (!BigEndian) out += '\0';
        }
        return out;
    }
};

Units UnitsOf(std::string_view bytes) {
    Units u{bytes};
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        u.Start = 2;
        u.Width = 2;
        u.BigEndian = bytes[0] == '\xFE';
    } else if (bytes.starts_with("\xEF\xBB\xBF")) {
        u.Start = 3;
    }
    return u;
}

// One line: its units from Begin to End, then its line end up to Next.
struct Line {
    std::size_t Begin, End, Next;
};

// The ASCII text of a line with blanks trimmed; characters beyond ASCII
// become '\x80', which no header name holds.
std::string AsciiOf(const Units& u, const Line& line) {
    std::string s;
    for (std::size_t i = line.Begin; i < line.End; ++i) {
        const char32_t c = u.At(i);
        s += c < 0x80 ? static_cast<char>(c) : '\x80';
    }
    return std::string(plat::TrimBlanks(s));
}

// A header line: "[name:...]" with a name of letters alone (a time tag's
// is digits).
bool IsHeader(std::string_view s, std::string_view* name = nullptr) {
    if (s.size() < 3 || s.front() != '[' || s.back() != ']') return false;
    const std::size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = s[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    if (name) *name = s.substr(1, colon - 1);
    return true;
}

} // namespace

std::string WithOffsetHeader(std::string_view bytes, int offsetMs) {
    const Units u = UnitsOf(bytes);
    const std::string tag = "[offset:" + std::to_string(offsetMs) + "]";
    std::vector<Line> lines;
    const std::size_t n = u.Count();
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i;
        while (end < n && u.At(end) != '\r' && u.At(end) != '\n')
            ++end;
        std::size_t next = end;
        if (next < n && u.At(next) == '\r') ++next;
        if (next < n && u.At(next) == '\n' && (next == end || u.At(end) == '\r')) ++next;
        lines.push_back({i, end, next});
        i = next;
    }
    // An offset line anywhere takes the new value in its place.
    for (const Line& line : lines) {
        std::string_view name;
        const std::string text = AsciiOf(u, line);
        if (IsHeader(text, &name) && plat::EqualsIgnoreCase(name, "offset")) {
            std::string out(bytes.substr(0, u.Offset(line.Begin)));
            out += u.Encode(tag);
            out += bytes.substr(u.Offset(line.End));
            return out;
        }
    }
    // Otherwise after the leading header lines.
    std::size_t after = 0; // lines before the insertion
    while (after < lines.size() && IsHeader(AsciiOf(u, lines[after])))
        ++after;
    std::string lineEnd = "\r\n";
    if (!lines.empty() && lines.front().Next > lines.front().End) {
        lineEnd.clear();
        for (std::size_t i = lines.front().End; i < lines.front().Next; ++i)
            lineEnd += static_cast<char>(u.At(i));
    }
    std::string out;
    if (after == 0) {
        out = bytes.substr(0, u.Start);
        out += u.Encode(tag + lineEnd);
        out += bytes.substr(u.Start);
        return out;
    }
    const Line& last = lines[after - 1];
    if (last.Next == last.End) { // the file ends on its header, unended
        out = bytes;
        out += u.Encode(lineEnd + tag);
        return out;
    }
    out = bytes.substr(0, u.Offset(last.Next));
    out += u.Encode(tag + lineEnd);
    out += bytes.substr(u.Offset(last.Next));
    return out;
}

void SaveLyricOffset(const std::string& path, int offsetMs) {
    const std::string bytes = plat::ReadFileBytes(path);
    plat::WriteFileAtomic(path, WithOffsetHeader(bytes, offsetMs));
}

} // namespace cantix
