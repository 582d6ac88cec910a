// The parts of HTTP requests both backends share.
#include <cstdio>

#include "platform/http.h"

namespace plat {

std::string UrlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Bytes above 0x7F must not turn negative where char is signed: 0xC3 would format as
        // FFFFFFC3, and the four-byte buffer would cut that to "%FF". With the cast, "é" in UTF-8
        // becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace plat
