// The code page detection of texts in no marked encoding, by uchardet.
#include <uchardet.h>

#include <memory>
#include <string>

#include "platform/ascii.h"
#include "platform/code_page.h"

namespace plat {

namespace {

// Deletes the uchardet handle when the unique_ptr in DetectCodePage goes, so none of its early
// returns leaks it.
struct Detector {
    void operator()(uchardet_t d) const { uchardet_delete(d); }
};

// uchardet's name of a character set as the Windows code page that reads it.
int CodePageOf(std::string_view name) {
    const auto is = [&](std::string_view n) { return EqualsIgnoreCase(name, n); };
    if (is("GB18030")) return 54936;
    if (is("GB2312") || is("GBK")) return 936;
    if (is("BIG5")) return 950;
    if (is("SHIFT_JIS")) return 932;
    if (is("EUC-KR") || is("UHC")) return 949;
    constexpr std::string_view windows = "WINDOWS-";
    constexpr std::string_view iso = "ISO-8859-";
    const auto number = [&](std::string_view digits) {
        // Two digits at most keep n below 100. The 0 returned for anything else works as a failure
        // mark because both callers accept only ranges that leave 0 out.
        if (digits.empty() || digits.size() > 2) return 0;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    if (name.size() > windows.size() && EqualsIgnoreCase(name.substr(0, windows.size()), windows)) {
        const std::string_view rest = name.substr(windows.size());
        // "WINDOWS-1252" leaves "1252"; the "12" is checked here and number("52") gives 52, so the
        // result is 1252. "WINDOWS-1259" fails the range and gives 0.
        if (rest.size() == 4 && rest.substr(0, 2) == "12") {
            const int n = number(rest.substr(2));
            if (n >= 50 && n <= 58) return 1200 + n;
        }
        return 0;
    }
    if (name.size() > iso.size() && EqualsIgnoreCase(name.substr(0, iso.size()), iso)) {
        const int n = number(name.substr(iso.size()));
        // "ISO-8859-15" gives 28590 + 15 = 28605. Part 12 of the standard was never published, so
        // it has no page.
        if (n >= 1 && n <= 16 && n != 12) return 28590 + n;
    }
    return 0;
}

} // namespace

int DetectCodePage(std::string_view bytes) {
    const std::unique_ptr<struct uchardet, Detector> detector(uchardet_new());
    if (!detector) return 0;
    if (uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0) return 0;
    // uchardet settles on its answer only once it is told that the data has ended, so this must
    // come before the name is asked for.
    uchardet_data_end(detector.get());
    const char* name = uchardet_get_charset(detector.get());
    return name ? CodePageOf(name) : 0;
}

} // namespace plat
