// Implements: the private-profile operations of profile.h with the Windows
// semantics, over a real file reached through the platform's own file
// operations (so the simulated file namespace applies). A run reads the file
// once and keeps its bytes with an index of its sections; a write replaces
// the file atomically and then the run's copy. A file that exists but cannot
// be read gives every key its default and is never written: replacing it
// would lose whatever it holds.
//
// Windows edits an ini file in place: a write changes or inserts one line and
// leaves every other byte of the file as it was, whatever those lines hold.
// A write therefore splices one line into the bytes as they are, each line
// keeping its own line end.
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

// One line of the file as offsets into its bytes: the text without the
// line end, then the line end exactly as found ("\r\n", "\n", a lone "\r"
// as old editors wrote, or none for a last line without one).
struct Line {
    size_t Begin, TextEnd, End;
};

Line LineAt(std::string_view bytes, size_t begin) {
    const size_t end = bytes.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) return Line{begin, bytes.size(), bytes.size()};
    const size_t endSize = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    return Line{begin, end, end + endSize};
}

std::string_view TextOf(std::string_view bytes, Line line) {
    return bytes.substr(line.Begin, line.TextEnd - line.Begin);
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

// Where a section lies in the file: its header line and the end of its
// last line (the start of the next header, or the end of the file). Lines
// before the first header belong to no section and are never found.
struct Section {
    std::string_view Name;
    Line Header;
    size_t End;
};

std::vector<Section> IndexSections(std::string_view bytes) {
    std::vector<Section> sections;
    for (size_t at = 0; at < bytes.size();) {
        const Line line = LineAt(bytes, at);
        if (const auto name = SectionOf(TextOf(bytes, line))) {
            if (!sections.empty()) sections.back().End = line.Begin;
            sections.push_back(Section{*name, line, bytes.size()});
        }
        at = line.End;
    }
    return sections;
}

// Calls visit with each line of the section after its header, in order.
template <class Visit> void ForEachBodyLine(std::string_view bytes, const Section& s, Visit visit) {
    for (size_t at = s.Header.End; at < s.End;) {
        const Line line = LineAt(bytes, at);
        visit(line);
        at = line.End;
    }
}

std::optional<Line> FindKey(std::string_view bytes, const Section& section, std::string_view key) {
    std::optional<Line> found;
    ForEachBodyLine(bytes, section, [&](Line line) {
        if (found) return;
        const auto entry = EntryOf(TextOf(bytes, line));
        if (entry && SameName(entry->Key, key)) found = line;
    });
    return found;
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

} // namespace

// The file's bytes with the index of its sections; empty for a missing file,
// unreadable for a file that exists but cannot be read.
struct ProfileFile::Copy {
    bool Unreadable = false;
    std::string Bytes;
    std::vector<Section> Sections;

    void Take(std::string bytes) {
        Bytes = std::move(bytes);
        Sections = IndexSections(Bytes);
    }

    const Section* Find(std::string_view name) const {
        for (const Section& s : Sections)
            if (SameName(s.Name, name)) return &s;
        return nullptr;
    }

    // The raw value stored for the key (trimmed, quotes kept), or nothing
    // when the section or the key is missing or the file cannot be read.
    std::optional<std::string_view> Lookup(const std::string& section,
                                           const std::string& key) const {
        if (Unreadable) return std::nullopt;
        const Section* s = Find(Trim(section));
        if (!s) return std::nullopt;
        const auto at = FindKey(Bytes, *s, Trim(key));
        if (!at) return std::nullopt;
        const std::string_view value = EntryOf(TextOf(Bytes, *at))->Value;
        // The value is a C string to the Windows call: it ends at a zero byte.
        return value.substr(0, value.find('\0'));
    }
};

namespace {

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

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {}
ProfileFile::~ProfileFile() = default;

ProfileFile::Copy& ProfileFile::Loaded() {
    if (copy_) return *copy_;
    copy_ = std::make_unique<Copy>();
    if (!FileExists(path_)) return *copy_;
    try {
        copy_->Take(ReadFileBytes(path_));
    } catch (const IoError&) {
        copy_->Unreadable = true;
    }
    return *copy_;
}

int ProfileFile::ReadInt(const std::string& section, const std::string& key, int def) {
    // The Windows call reads the value into room for 29 characters first.
    const auto value = Loaded().Lookup(section, key);
    if (!value) return def;
    const std::string copied = CopyValue(*value, 30);
    if (copied.empty()) return def;
    return ParseInteger(copied);
}

std::string ProfileFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& def) {
    if (const auto value = Loaded().Lookup(section, key)) return CopyValue(*value, MaxText + 1);
    // Windows drops the default's trailing blanks (npos + 1 is 0: a default of
    // blanks only becomes empty).
    std::string fallback = def.substr(0, def.find_last_not_of(" \t") + 1);
    if (fallback.size() > MaxText) fallback.resize(MaxText);
    return fallback;
}

bool ProfileFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    try {
        Copy& copy = Loaded();
        if (copy.Unreadable) return false;
        const std::string_view bytes = copy.Bytes;
        const std::string_view sectionName = Trim(section);
        const std::string_view keyName = Trim(key);
        const std::string entry = std::string(keyName) + "=" + value + "\r\n";
        std::string written;
        if (const Section* s = copy.Find(sectionName)) {
            if (const auto at = FindKey(bytes, *s, keyName)) {
                // The key keeps its spelling and its line end; only the value
                // changes.
                const std::string_view stored = EntryOf(TextOf(bytes, *at))->Key;
                written.append(bytes.substr(0, at->Begin))
                    .append(stored)
                    .append("=")
                    .append(value)
                    .append(bytes.substr(at->TextEnd));
            } else {
                // A new key follows the section's last line that is not
                // blank, so that blank lines before the next section stay
                // where they are.
                Line after = s->Header;
                ForEachBodyLine(bytes, *s, [&](Line line) {
                    if (!Trim(TextOf(bytes, line)).empty()) after = line;
                });
                written.append(bytes.substr(0, after.End));
                if (after.TextEnd == after.End) written += "\r\n";
                written.append(entry).append(bytes.substr(after.End));
            }
        } else {
            // A new section goes at the end of the file.
            written = bytes;
            if (!written.empty() && written.back() != '\r' && written.back() != '\n')
                written += "\r\n";
            written.append("[").append(sectionName).append("]\r\n").append(entry);
        }
        WriteFileAtomic(path_, written);
        copy.Take(std::move(written));
        return true;
    } catch (const std::exception&) {
        // The Windows call reports failure by its result only.
        return false;
    }
}

} // namespace plat
