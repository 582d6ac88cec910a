// Time keys and entries of the lyric's line list.
#include "lyric/lyric.h"

#include <span>
#include <utility>

namespace cantix {

// Converts between millisecond times and the fixed-width keys that start lyric entries, and
// answers questions about a line list from those keys. Blank padding makes key order follow time
// order: 12500 gets three blanks and so sorts before 100000, which gets two. Counting and dropping
// companions both rest on one test, whether an entry shares its predecessor's key.
std::string TimeKey(int ms) {
    std::string digits = std::to_string(ms);
    if (digits.size() >= 8) return digits;
    return std::string(8 - digits.size(), ' ') + digits;
}

int EntryTime(std::string_view entry) {
    const std::string_view key = entry.substr(0, 8);
    std::size_t i = 0;
    while (i < key.size() && key[i] == ' ')
        ++i;
    const bool negative = i < key.size() && key[i] == '-';
    if (negative) ++i;
    // Eight characters hold at most 8 digits, so the value fits an int.
    int value = 0;
    for (; i < key.size() && key[i] >= '0' && key[i] <= '9'; ++i)
        value = value * 10 + (key[i] - '0');
    return negative ? -value : value;
}

int EntryTime(const LineEntry& entry) {
    return EntryTime(entry.Key());
}

std::string_view EntryText(const LineEntry& entry) {
    return entry.Text();
}

bool IsUntagged(const LineEntry& entry) {
    return entry.Key() == UntaggedKey;
}

std::string_view EntryText(std::string_view entry) {
    // The size check matters because substr throws when its start lies past the end, as for a
    // five-character entry.
    return entry.size() > 8 ? entry.substr(8) : std::string_view{};
}

bool IsUntagged(std::string_view entry) {
    return entry.substr(0, 8) == UntaggedKey;
}

int LineIndexAt(const LineList& lines, int positionMs) {
    return lines.TimeInsertionPoint(positionMs);
}

bool IsCompanion(const LineList& lines, int index) {
    return lines.FileOrder() && index > 0 && index < lines.Count() &&
           lines[index].Key() == lines[index - 1].Key();
}

void DropCompanions(LineList& lines) {
    if (CompanionCount(lines) == 0) return;
    LineList kept;
    // The modes are set before anything is added, so each entry is placed under the same ordering
    // rules as in lines.
    kept.SetUtf8(lines.Utf8());
    kept.SetFileOrder(lines.FileOrder());
    kept.SetSorted(lines.Sorted());
    for (int i = 0; i < lines.Count(); ++i) {
        if (IsCompanion(lines, i)) continue;
        const LineEntry entry = lines[i];
        const auto words = lines.Words(i);
        // Untagged entries are copied whole because AddTagged rebuilds the key with TimeKey:
        // "06039000" would come back as " 6039000" and IsUntagged would no longer match it.
        if (words.empty() || IsUntagged(entry)) {
            kept.Add(entry.Str());
        } else {
            const int time = EntryTime(entry);
            kept.AddTagged(std::span<const int>(&time, 1), entry.Text(), words);
        }
    }
    lines = std::move(kept);
}

int CompanionCount(const LineList& lines) {
    int n = 0;
    for (int i = 1; i < lines.Count(); ++i)
        n += IsCompanion(lines, i);
    return n;
}

int WordTimedCount(const LineList& lines) {
    int n = 0;
    if (!lines.AnyWords()) return 0;
    for (int i = 0; i < lines.Count(); ++i)
        n += !lines.Words(i).empty();
    return n;
}

} // namespace cantix
