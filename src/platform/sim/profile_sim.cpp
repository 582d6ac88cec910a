// Implements: the private-profile operations of profile.h with the Windows
// semantics, over a real file reached through the platform's own file
// operations (so the simulated file namespace applies). Each call reads the
// file once; a write replaces it atomically.
//
// Windows edits an ini file in place: a write changes or inserts one line and
// leaves every other byte of the file as it was, whatever those lines hold.
// The file is therefore kept as a list of its lines, each with its own line
// end, and only the line in question is touched.
// Not done: files in UTF-16 (the plug-in writes only ANSI files) and deleting
// keys or sections (the plug-in never asks for it).
#include <cctype>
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

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    return TrimBlanks(s);
}

bool SameName(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(a, b);
}

// One line of the file: its text without the line end, and the line end
// exactly as found ("\r\n", "\n", or empty for a last line without one).
struct Line {
    std::string Text;
    std::string End;
};

std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(Line{bytes.substr(start), {}});
            break;
        }
        const bool cr = nl > start && bytes[nl - 1] == '\r';
        const size_t textEnd = cr ? nl - 1 : nl;
        lines.push_back(Line{bytes.substr(start, textEnd - start), cr ? "\r\n" : "\n"});
        start = nl + 1;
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

// A value enclosed in a matching pair of quotes, single or double, comes
// back without them.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::vector<Line> LoadLines(const std::string& path) {
    if (!FileExists(path)) return {};
    try {
        return SplitLines(ReadFileBytes(path));
    } catch (const IoError&) {
        // An unreadable file reads like a missing one: every key its default.
        return {};
    }
}

// The value stored for the key (trimmed and unquoted), or nothing when the
// file, the section or the key is missing.
std::optional<std::string> Lookup(const std::string& section, const std::string& key,
                                  const std::string& path) {
    const auto lines = LoadLines(path);
    const auto range = FindSection(lines, Trim(section));
    if (!range) return std::nullopt;
    const auto at = FindKey(lines, *range, Trim(key));
    if (!at) return std::nullopt;
    return std::string(Unquote(EntryOf(lines[*at].Text)->Value));
}

} // namespace

int ProfileReadInt(const std::string& section, const std::string& key, int def,
                   const std::string& path) {
    const auto value = Lookup(section, key, path);
    if (!value || value->empty()) return def;
    std::string_view s = *value;
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Accumulated in 32 unsigned bits, so that an overlong number wraps
    // around as the Windows call's does instead of overflowing.
    std::uint32_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        n = n * 10u + static_cast<std::uint32_t>(c - '0');
    }
    if (negative) n = 0u - n;
    return static_cast<int>(n);
}

std::string ProfileReadString(const std::string& section, const std::string& key,
                              const std::string& def, const std::string& path) {
    auto value = Lookup(section, key, path);
    if (!value) {
        // Windows drops the default's trailing blanks (npos + 1 is 0: a
        // default of blanks only becomes empty).
        value = def.substr(0, def.find_last_not_of(" \t") + 1);
    }
    if (value->size() > MaxText) value->resize(MaxText);
    return *value;
}

bool ProfileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& path) {
    try {
        auto lines = LoadLines(path);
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
