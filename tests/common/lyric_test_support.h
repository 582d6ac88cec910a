#pragma once
// Helpers of the lyric and collation tests: entries as (time, text) pairs,
// the fixture files under tests/data/lyric, and Latin-1 text as UTF-8.
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lyric/lyric.h"

namespace test {

// An expected entry: time in milliseconds and text.
using LyricEntry = std::pair<int, std::string>;

inline std::vector<LyricEntry> Entries(const cantix::LineList& lines) {
    std::vector<LyricEntry> out;
    for (const cantix::LineEntry e : lines)
        out.emplace_back(cantix::EntryTime(e), std::string(cantix::EntryText(e)));
    return out;
}

// The bytes of tests/data/lyric/<name>.
inline std::string LyricFixture(const std::string& name) {
    std::ifstream in(std::string(CANTIX_TEST_DATA) + "/lyric/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Text of the Latin-1 range (where Windows-1252 and Unicode agree) as UTF-8.
inline std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

} // namespace test
