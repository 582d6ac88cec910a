// Fuzzes extended reading on arbitrary file contents. Beyond the sanitizers'
// checks it asserts what every result must satisfy: keys of times an 8-digit
// key holds, in order, no two entries of one time equal (they keep the
// file's order, so they are not sorted by text), word times within their
// text, UTF-8 texts where the lyric says so, and, for a file that stays in
// the ANSI code page and that the classic rules read (lines ended by
// carriage returns, a tag with digits) with no word tag and no offset, the
// entries of the classic list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "lyric/lyric.h"
#include "platform/collation.h"
#include "platform/utf8.h"

namespace {

bool HasDigit(std::string_view s) {
    return s.find_first_of("0123456789") != std::string_view::npos;
}

// Whether the classic rules read bytes as a file of their own kind: no line
// feed alone anywhere, and a line whose leading seven-character tag has a
// digit in its minutes and in its seconds.
bool ClassicKind(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\r', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line[0] == '\n') line.remove_prefix(1);
        if (line.size() >= 7 && line[0] == '[' && line[6] == ']' &&
            std::string_view("ablt").find(line[1]) == std::string_view::npos &&
            HasDigit(line.substr(1, 2)) && HasDigit(line.substr(4, 2)))
            return true;
        start = end + 1;
    }
    return false;
}

// Extended reading takes word tags and the offset from classic files too.
bool WordTagsOrOffset(std::string_view bytes) {
    if (bytes.find('<') != std::string_view::npos) return true;
    std::string lower(bytes);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower.find("offset") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cantix::TLyric lyric;
    cantix::ParseLyricText(bytes, lyric, cantix::LyricOptions{true});
    const cantix::LineList& lines = lyric.Lines;
    if (!lines.Sorted() || lines.Utf8() != lyric.Utf8) std::abort();
    const auto encoding = lyric.Utf8 ? plat::TextEncoding::Utf8 : plat::TextEncoding::Ansi;
    for (int i = 0; i < lines.Count(); ++i) {
        const cantix::LineEntry entry = lines[i];
        const int t = cantix::EntryTime(entry);
        if (t < 0 || t > 99'999'999 || entry.Key() != cantix::TimeKey(t)) std::abort();
        // A byte that is not UTF-8 after a UTF-8 mark becomes U+FFFD, three
        // bytes; nothing else makes a text longer than its input.
        if (entry.Text().size() > 3 * size) std::abort();
        if (lyric.Utf8 && !plat::IsValidUtf8(entry.Text())) std::abort();
        if (i > 0 && lines[i - 1].Key() > entry.Key()) std::abort();
        for (int j = i - 1; j >= 0 && lines[j].Key() == entry.Key(); --j)
            if (plat::CompareText(lines[j].Str(), entry.Str(), encoding) == 0) std::abort();
        for (const cantix::WordTime& w : lines.Words(i))
            if (w.Offset > entry.Text().size()) std::abort();
        const int n = cantix::LineIndexAt(lines, t);
        if (n < 0 || n > i) std::abort();
    }
    if (lyric.Utf8 && !(plat::IsValidUtf8(lyric.Artist) && plat::IsValidUtf8(lyric.Title)))
        std::abort();
    if (!lyric.Utf8) {
        cantix::TLyric classic;
        cantix::ParseLyricText(bytes, classic);
        if (ClassicKind(bytes) && !WordTagsOrOffset(bytes)) {
            if (classic.Lines.Count() != lines.Count()) std::abort();
            // The same entries; of one time, the file's order.
            std::vector<std::string> read;
            for (const cantix::LineEntry e : lines)
                read.push_back(e.Str());
            std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
                return plat::CompareText(a, b, plat::TextEncoding::Ansi) < 0;
            });
            for (int i = 0; i < lines.Count(); ++i)
                if (!(classic.Lines[i] == read[static_cast<std::size_t>(i)])) std::abort();
        }
    }
    return 0;
}
