#pragma once
// The song, its lyric file and the start-up every poll timer and render
// scenario shares: a harness whose plugin.ini shows lyrics.
#include <string>

#include "support/harness.h"

namespace test {

constexpr const char* Song = "C:\\Music\\Band - Song.mp3";
constexpr const char* Lyric = "C:\\Winamp\\Band - Song.lrc"; // the current directory is C:\Winamp

struct Fixture : Harness {
    explicit Fixture(const std::string& ini = "[Cantorama]\r\nShowLyric=1\r\n") {
        WriteFile(IniPath, ini);
    }
    int Paints() { return Desk().Find(Viewer().Handle())->Paints; }
};

} // namespace test
