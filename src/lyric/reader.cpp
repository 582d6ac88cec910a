// Reading lyric files.
#include "lyric/lyric.h"
#include "platform/files.h"
#include "platform/text_file.h"

namespace cantix {

namespace {

constexpr std::size_t kTagLength = 7;

// A two-character field of a time tag: leading blanks skipped, digits read up
// to the first other character; no digits give 0.
int FieldValue(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    int value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    return value;
}

bool IsTagAt(std::string_view line, std::size_t pos) {
    return line.size() - pos >= kTagLength && line[pos] == '[' && line[pos + 6] == ']';
}

} // namespace

std::string HeaderTagValue(std::string_view line) {
    if (line.size() < 6) return {};
    return std::string(line.substr(4, line.size() - 5));
}

void ParseTimedLine(std::string_view line, std::vector<std::string>& entries) {
    std::size_t tags = 0;
    std::size_t pos = 0;
    // The next tag is looked for only while two characters remain; a tag needs
    // seven anyway.
    while (line.size() - pos >= 2 && IsTagAt(line, pos)) {
        ++tags;
        pos += kTagLength;
    }
    if (tags == 0) return;
    const std::string_view text = line.substr(pos);
    for (std::size_t k = 0; k < tags; ++k) {
        const std::string_view tag = line.substr(k * kTagLength, kTagLength);
        // Character 4 (the colon) is not looked at, and seconds above 59 count
        // as they are.
        const int minutes = FieldValue(tag.substr(1, 2));
        const int seconds = FieldValue(tag.substr(4, 2));
        std::string entry = TimeKey(minutes * 60000 + seconds * 1000);
        entry += text;
        entries.push_back(std::move(entry));
    }
}

void ParseTimedLine(std::string_view line, plat::StringList& lines) {
    std::vector<std::string> entries;
    ParseTimedLine(line, entries);
    for (std::string& entry : entries)
        lines.Add(std::move(entry));
}

void ParseLyricText(std::string_view bytes, TLyric& lyric) {
    lyric.Lines.Clear();
    lyric.Lines.SetSorted(true);
    lyric.Artist.clear();
    lyric.Title.clear();
    // The entries are gathered and sorted once: the same result as adding
    // them one by one, without the cost of an insertion per entry.
    std::vector<std::string> entries;
    for (std::string_view line : plat::SplitTextLines(bytes)) {
        if (line.empty() || line[0] != '[') continue;
        const char second = line.size() > 1 ? line[1] : '\0';
        switch (second) {
        case 'a':
            lyric.Artist = HeaderTagValue(line);
            break;
        case 'b':
            lyric.By = HeaderTagValue(line);
            break;
        case 'l':
            lyric.Language = HeaderTagValue(line);
            break;
        case 't':
            lyric.Title = HeaderTagValue(line);
            break;
        default:
            ParseTimedLine(line, entries);
            break;
        }
    }
    lyric.Lines.AddSortedBatch(std::move(entries));
}

void ReadLyricFile(TLyric& lyric) {
    // The list is cleared before the file is opened, so a file that cannot be
    // read leaves an empty lyric behind.
    lyric.Lines.Clear();
    lyric.Lines.SetSorted(true);
    lyric.Artist.clear();
    lyric.Title.clear();
    const std::string bytes = plat::ReadFileBytes(lyric.FileName);
    ParseLyricText(bytes, lyric);
}

} // namespace cantix
