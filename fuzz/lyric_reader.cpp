// Fuzzes the lyric reader on arbitrary file contents. Beyond the sanitizers'
// checks it asserts what every result must satisfy: each entry starts with
// the key of a time a tag can express, and the list is strictly ordered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lyric/lyric.h"
#include "platform/collation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cantix::TLyric lyric;
    cantix::ParseLyricText(bytes, lyric);
    const cantix::LineList& lines = lyric.Lines;
    if (!lines.Sorted()) std::abort();
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& entry = lines[i];
        const int t = cantix::EntryTime(entry);
        if (t < 0 || t > 6039000 || entry.substr(0, 8) != cantix::TimeKey(t)) std::abort();
        if (i > 0 && plat::CompareText(lines[i - 1].Str(), entry) >= 0) std::abort();
        // The text is what follows a 7-character tag of the input.
        if (cantix::EntryText(entry).size() + 7 > size) std::abort();
    }
    // The position search lands inside the list, and an entry's own time
    // never counts it as passed yet.
    for (int i = 0; i < lines.Count(); ++i) {
        const int n = cantix::LineIndexAt(lines, cantix::EntryTime(lines[i]));
        if (n < 0 || n > i) std::abort();
    }
    return 0;
}
