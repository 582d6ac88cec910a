// Writing lyric files and their time tags.
#include <cmath>
#include <cstdio>

#include "lyric/lyric.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text_file.h"

namespace cantix {

std::string FormatTimeTag(int ms) {
    const double x = ms / 60000.0;
    const double minutes = std::trunc(x);
    const double s = (x - minutes) * 60.0;
    const double whole = std::trunc(s);
    // Rounding up only past 0.8 keeps a tag in its second for the first four
    // fifths of it, and lets whole seconds that come out as 4.99999... in
    // binary floating point still read as 5.
    const int seconds = static_cast<int>(whole) + (s - whole > 0.8 ? 1 : 0);
    // At least two digits each, zero-filled; a minus sign goes before them.
    char tag[32];
    std::snprintf(tag, sizeof tag, "[%.2d:%.2d]", static_cast<int>(minutes), seconds);
    return tag;
}

std::string LyricFileBytes(const LyricFileContent& content) {
    std::vector<std::string> lines;
    lines.reserve(content.Memo.size() + 5);
    lines.push_back("[ar:" + content.Artist + "]");
    lines.push_back("[ti:" + content.Title + "]");
    lines.push_back("[la:" + content.Language + "]");
    lines.push_back("[by:" + content.By + "]");
    lines.emplace_back();
    lines.insert(lines.end(), content.Memo.begin(), content.Memo.end());
    return LyricTextBytes(plat::JoinTextLines(lines), content.Utf8);
}

std::string LyricTextBytes(std::string text, bool utf8) {
    if (!utf8) return text;
    std::string ansi;
    if (plat::Utf8ToAnsi(text, ansi)) return ansi;
    return "\xEF\xBB\xBF" + text;
}

void WriteLyricFile(const std::string& path, const LyricFileContent& content) {
    // An atomic replacement: a failed save must not cost the user the lyric
    // that was there before.
    plat::WriteFileAtomic(path, LyricFileBytes(content));
}

} // namespace cantix
