// Fuzzes extended reading on arbitrary file contents. Beyond the sanitizers'
// checks it asserts what every result must satisfy: keys of times an 8-digit
// key holds, a strictly ordered list, UTF-8 texts where the lyric says so,
// and, for a file that stays in the ANSI code page and that the classic rules
// read, exactly the classic list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lyric/lyric.h"
#include "platform/collation.h"
#include "platform/utf8.h"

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
        if (i > 0 && plat::CompareText(lines[i - 1].Str(), entry.Str(), encoding) >= 0)
            std::abort();
        const int n = cantix::LineIndexAt(lines, t);
        if (n < 0 || n > i) std::abort();
    }
    if (lyric.Utf8 && !(plat::IsValidUtf8(lyric.Artist) && plat::IsValidUtf8(lyric.Title)))
        std::abort();
    if (!lyric.Utf8) {
        cantix::TLyric classic;
        cantix::ParseLyricText(bytes, classic);
        if (classic.Lines.Count() > 0) {
            if (classic.Lines.Count() != lines.Count() || classic.Artist != lyric.Artist)
                std::abort();
            for (int i = 0; i < lines.Count(); ++i)
                if (!(classic.Lines[i] == lines[i].Str())) std::abort();
        }
    }
    return 0;
}
