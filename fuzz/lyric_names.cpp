// Fuzzes the line-level rules: base names, header values, timed lines and the
// time tags the writer makes, with the properties each must keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lyric/lyric.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A base name is a part of the text with no directory left in it (a
    // title keeps its slashes), and the lyric file named after it lies in the
    // directory searched and names no device.
    const std::string title = cantix::SongBaseName(text);
    const std::string file = cantix::SongFileBaseName(text);
    if (title.find_first_of("\\:") != std::string::npos) std::abort();
    if (file.find_first_of("\\/:") != std::string::npos) std::abort();
    for (const std::string& base : {title, file}) {
        if (text.find(base) == std::string_view::npos) std::abort();
        const std::string name = cantix::LyricName(base);
        if (name.size() > base.size() + 1) std::abort();
        if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) std::abort();
        if (plat::IsDeviceName(name)) std::abort();
    }

    const std::string value = cantix::HeaderTagValue(text);
    if (value.size() != (size < 6 ? 0 : size - 5)) std::abort();

    // Every entry carries the same text, the rest of the line after the tags.
    std::vector<std::string> entries;
    cantix::ParseTimedLine(text, entries);
    const std::size_t tagBytes = entries.size() * 7;
    if (tagBytes > size) std::abort();
    for (const std::string& e : entries) {
        if (cantix::EntryText(e) != text.substr(tagBytes)) std::abort();
        if (cantix::EntryTime(e) < 0 || cantix::EntryTime(e) > 6039000) std::abort();
    }

    // A time tag read back lies at most 0.8 s before its time (truncation) and
    // at most 0.2 s after it (the round-up in the last fifth of a second),
    // while the minutes stay below 100.
    if (size >= 4) {
        std::int32_t ms;
        std::memcpy(&ms, data, sizeof ms);
        ms = static_cast<std::int32_t>(static_cast<std::uint32_t>(ms) % 6100000u);
        const std::string tag = cantix::FormatTimeTag(ms);
        std::vector<std::string> back;
        cantix::ParseTimedLine(tag, back);
        if (ms < 5999800) {
            const int t = back.size() == 1 ? cantix::EntryTime(back[0]) : -1;
            if (t < 0 || t > ms + 200 || t < ms - 800 || t % 1000 != 0) std::abort();
        }
    }
    return 0;
}
