// Implements: the private-profile operations of profile.h with the Windows
// semantics, over a real file reached through the platform's own file
// operations (so the simulated file namespace applies). Each call reads the
// file once; a write replaces it atomically. A file that exists but cannot be
// read gives every key its default and is never written: replacing it would
// lose whatever it holds.
//
// Windows edits an ini file in place: a write changes or inserts one line and
// leaves every other byte of the file as it was, whatever those lines hold.
// The file is therefore kept as a list of its lines, each with its own line
// end, and only the line in question is touched.
// Not done: files in UTF-16 (the plug-in writes only ANSI files) and deleting
// keys or sections (the plug-in never asks for it).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ascii.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"

namespace plat {

namespace {

// Room for 255 characters including the terminating zero.
constexpr size_t MaxText = 254;

// What the real calls trim around names and values: white space and the
// end-of-file mark of old editors, more than the plain blanks of TrimBlanks.
constexpr std::string_view Blanks = " \t\n\v\f\r\x1a";

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(Blanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(a, b);
}

// One line of the file: its text without the line end, and the line end
// exactly as found ("\r\n", "\n", a lone "\r" as old editors wrote, or
// empty for a last line without one).
struct Line {
    std::string Text;
    std::string End;
};

std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(Line{bytes.substr(start), {}});
            break;
        }
        const size_t endSize = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back(Line{bytes.substr(start, end - start), bytes.substr(end, endSize)});
        start = end + endSize;
    }
    return lines;
}

std::string JoinLines(const std::vector<Line>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line.Text;
        bytes += line.End;
    }
    return bytes;
}

// The section name of a header line "[name]"; nothing for other lines. A
// line that opens a bracket without closing it is not a header.
std::optional<std::string_view> SectionOf(std::string_view text) {
    const std::string_view t = Trim(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// Key and raw value of a "key=value" line; nothing for a line without "=".
struct Entry {
    std::string_view Key;
    std::string_view Value;
};
std::optional<Entry> EntryOf(std::string_view text) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Entry{Trim(text.substr(0, eq)), Trim(text.substr(eq + 1))};
}

// Where a section lies in the file: its header line and the first line after
// it (the next header or the end). Lines before the first header belong to
// no section and are never found.
struct SectionRange {
    size_t Header;
    size_t End;
};
std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view name) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto section = SectionOf(lines[i].Text);
        if (!section || !SameName(*section, name)) continue;
        size_t end = i + 1;
        while (end < lines.size() && !SectionOf(lines[end].Text))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<Line>& lines, SectionRange range,
                              std::string_view key) {
    for (size_t i = range.Header + 1; i < range.End; ++i) {
        const auto entry = EntryOf(lines[i].Text);
        if (entry && SameName(entry->Key, key)) return i;
    }
    return std::nullopt;
}

// The value as the Windows call copies it into room for room - 1 characters.
// A value enclosed in a matching pair of quotes, single or double, loses
// them, but the copy is cut before the closing quote is dropped: a quoted
// value one character too long for the room loses its last inner character
// as well as the quote.
std::string CopyValue(std::string_view v, size_t room) {
    const size_t fits = room - 1;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        const std::string_view rest = v.substr(1); // inner text and closing quote
        std::string copy(rest.substr(0, fits));
        if (rest.size() <= room) copy.pop_back();
        return copy;
    }
    return std::string(v.substr(0, fits));
}

// The file's lines; none for a missing file, nothing at all for a file that
// exists but cannot be read.
std::optional<std::vector<Line>> LoadLines(const std::string& path) {
    if (!FileExists(path)) return std::vector<Line>{};
    try {
        return SplitLines(ReadFileBytes(path));
    } catch (const IoError&) {
        return std::nullopt;
    }
}

// The raw value stored for the key (trimmed, quotes kept), or nothing when
// the file, the section or the key is missing or the file cannot be read.
std::optional<std::string_view> Lookup(const std::vector<Line>& lines, const std::string& section,
                                       const std::string& key) {
    const auto range = FindSection(lines, Trim(section));
    if (!range) return std::nullopt;
    const auto at = FindKey(lines, *range, Trim(key));
    if (!at) return std::nullopt;
    const std::string_view value = EntryOf(lines[*at].Text)->Value;
    // The value is a C string to the Windows call: it ends at a zero byte.
    return value.substr(0, value.find('\0'));
}

std::optional<std::string> ReadValue(const std::string& section, const std::string& key,
                                     const std::string& path, size_t room) {
    const auto lines = LoadLines(path);
    if (!lines) return std::nullopt;
    const auto value = Lookup(*lines, section, key);
    if (!value) return std::nullopt;
    return CopyValue(*value, room);
}

bool IsDigitOf(char c, unsigned base, unsigned& digit) {
    if (c >= '0' && c <= '9')
        digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
        digit = static_cast<unsigned>(c - 'a') + 10;
    else if (c >= 'A' && c <= 'F')
        digit = static_cast<unsigned>(c - 'A') + 10;
    else
        return false;
    return digit < base;
}

// The number as the Windows call converts it: control characters and blanks
// skipped, one optional sign, then "0x", "0o" or "0b" (lower case only)
// for base 16, 8 or 2, otherwise decimal; digits up to the first that does
// not belong to the base. The value wraps around in 32 unsigned bits.
int ParseInteger(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    unsigned base = 10;
    if (s.size() >= 2 && s[0] == '0') {
        base = s[1] == 'x' ? 16 : s[1] == 'o' ? 8 : s[1] == 'b' ? 2 : 10;
        if (base != 10) s.remove_prefix(2);
    }
    std::uint32_t n = 0;
    unsigned digit = 0;
    for (char c : s) {
        if (!IsDigitOf(c, base, digit)) break;
        n = n * base + digit;
    }
    if (negative) n = 0u - n;
    return static_cast<int>(n);
}

} // namespace

int ProfileReadInt(const std::string& section, const std::string& key, int def,
                   const std::string& path) {
    // The Windows call reads the value into room for 29 characters first.
    const auto value = ReadValue(section, key, path, 30);
    if (!value || value->empty()) return def;
    return ParseInteger(*value);
}

std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& def, const std::string& path) {
    if (auto value = ReadValue(section, key, path, MaxText + 1)) return *value;
    // Windows drops the default's trailing blanks (npos + 1 is 0: a default of
    // blanks only becomes empty).
    std::string fallback = def.substr(0, def.find_last_not_of(" \t") + 1);
    if (fallback.size() > MaxText) fallback.resize(MaxText);
    return fallback;
}

bool ProfileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path) {
    try {
        auto loaded = LoadLines(path);
        if (!loaded) return false;
        auto& lines = *loaded;
        const std::string_view sectionName = Trim(section);
        const std::string_view keyName = Trim(key);
        const auto range = FindSection(lines, sectionName);
        if (!range) {
            // A new section goes at the end of the file.
            if (!lines.empty() && lines.back().End.empty()) lines.back().End = "\r\n";
            lines.push_back(Line{"[" + std::string(sectionName) + "]", "\r\n"});
            lines.push_back(Line{std::string(keyName) + "=" + value, "\r\n"});
        } else if (const auto at = FindKey(lines, *range, keyName)) {
            // The key keeps its spelling and its line end; only the value changes.
            Line& line = lines[*at];
            line.Text = std::string(EntryOf(line.Text)->Key) + "=" + value;
        } else {
            // A new key follows the section's last line that is not blank, so
            // that blank lines before the next section stay where they are.
            size_t after = range->Header;
            for (size_t i = range->Header + 1; i < range->End; ++i)
                if (!Trim(lines[i].Text).empty()) after = i;
            if (lines[after].End.empty()) lines[after].End = "\r\n";
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                         Line{std::string(keyName) + "=" + value, "\r\n"});
        }
        WriteFileAtomic(path, JoinLines(lines));
        return true;
    } catch (const std::exception&) {
        // The Windows call reports failure by its result only.
        return false;
    }
}

} // namespace plat
