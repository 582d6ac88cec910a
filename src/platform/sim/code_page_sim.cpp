// Implements: the ANSI code page of the simulation, Windows-1252, and its
// conversions to and from UTF-8.
// The other code pages a lyric may come in are read through iconv.
// Not implemented: any other ANSI code page (the simulation has one user
// locale).
#include "platform/sim/code_page_sim.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <string>

#include "platform/code_page.h"
#include "platform/utf8.h"

namespace plat {

namespace sim {

namespace {
// Bytes 0x80..0x9F; the five the code page leaves undefined keep their value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : char32_t{byte};
}

int Cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[static_cast<std::size_t>(i)] == cp) return 0x80 + i;
    return -1;
}

} // namespace sim

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi)
        AppendUtf8(out, sim::Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

int AnsiCodePage() {
    return 1252;
}

bool AnsiCodePageIsSingleByte() {
    return true;
}

namespace {

// iconv's name of a Windows code page; empty when there is none here.
std::string IconvName(int codePage) {
    switch (codePage) {
    case 936:
        return "CP936";
    case 54936:
        return "GB18030";
    case 950:
        return "CP950";
    case 932:
        return "CP932";
    case 949:
        return "CP949";
    default:
        break;
    }
    if (codePage >= 1250 && codePage <= 1258) return "CP" + std::to_string(codePage);
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return {};
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

} // namespace

bool CodePageToUtf8(std::string_view bytes, int codePage, std::string& utf8) {
    utf8.clear();
    if (codePage == 1252) {
        utf8 = AnsiToUtf8(bytes);
        return true;
    }
    const std::string name = IconvName(codePage);
    if (name.empty()) return false;
    const iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    const std::unique_ptr<void, IconvCloser> closer(cd);
    std::string in(bytes);
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char out[4096];
    while (inLeft > 0) {
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        utf8.append(out, static_cast<std::size_t>(outPtr - out));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte the code page has no character for (or a cut sequence at
            // the end): one replacement character, then on.
            AppendUtf8(utf8, 0xFFFD);
            ++inPtr;
            --inLeft;
        }
    }
    return true;
}

bool Utf8ToAnsi(std::string_view utf8, std::string& ansi) {
    ansi.clear();
    ansi.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = 0;
        const std::size_t n = DecodeUtf8(utf8, pos, cp);
        // An invalid byte decodes as U+FFFD, which the code page lacks.
        const int byte = sim::Cp1252Byte(cp);
        if (byte < 0) return false;
        ansi += static_cast<char>(byte);
        pos += n;
    }
    return true;
}

} // namespace plat
