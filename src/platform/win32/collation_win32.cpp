// Implements: CollationKey (LCMapStringA with LCMAP_SORTKEY) and CompareText
// (CompareStringA; CompareStringW for UTF-8 texts), all with the user's
// default locale and NORM_IGNORECASE; CompareAfterPrefix by comparing the
// whole texts, since a locale may weigh a character by its neighbours.
// Not implemented: sort keys of UTF-8 texts.
#include <windows.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "platform/collation.h"
#include "platform/win32/wide.h"

namespace plat {

namespace {

int Length(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX / 8))
        throw std::length_error("Text too long to compare");
    return static_cast<int>(text.size());
}

constexpr DWORD kFlags = NORM_IGNORECASE;

} // namespace

std::string CollationKey(std::string_view text) {
    // LCMapStringA refuses an empty source. The empty key sorts before every
    // other one, as the empty text does.
    if (text.empty()) return {};
    const int length = Length(text);
    // A first guess that fits most texts saves the call that asks for the size.
    std::string key(static_cast<std::size_t>(length) * 4 + 16, '\0');
    int size = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kFlags, text.data(), length,
                            reinterpret_cast<LPSTR>(key.data()), static_cast<int>(key.size()));
    if (size == 0) {
        size = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kFlags, text.data(), length,
                            nullptr, 0);
        if (size <= 0) throw std::runtime_error("LCMapStringA failed");
        key.assign(static_cast<std::size_t>(size), '\0');
        size = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kFlags, text.data(), length,
                            reinterpret_cast<LPSTR>(key.data()), size);
        if (size <= 0) throw std::runtime_error("LCMapStringA failed");
    }
    // The key ends in a zero byte; the comparison does not need it.
    if (key[static_cast<std::size_t>(size) - 1] == '\0') --size;
    key.resize(static_cast<std::size_t>(size));
    return key;
}

int CompareText(std::string_view a, std::string_view b) {
    // An empty view may carry no pointer at all; the call wants one.
    const char* pa = a.empty() ? "" : a.data();
    const char* pb = b.empty() ? "" : b.data();
    const int result = CompareStringA(LOCALE_USER_DEFAULT, kFlags, pa, Length(a), pb, Length(b));
    if (result == 0) throw std::runtime_error("CompareStringA failed");
    return result - CSTR_EQUAL;
}

} // namespace plat

namespace plat {

int CompareText(std::string_view a, std::string_view b, TextEncoding encoding) {
    if (encoding == TextEncoding::Ansi) return CompareText(a, b);
    const std::wstring wa = win32::ToWide(a, CP_UTF8);
    const std::wstring wb = win32::ToWide(b, CP_UTF8);
    const int result = CompareStringW(LOCALE_USER_DEFAULT, kFlags, wa.empty() ? L"" : wa.data(),
                                      static_cast<int>(wa.size()), wb.empty() ? L"" : wb.data(),
                                      static_cast<int>(wb.size()));
    if (result == 0) throw std::runtime_error("CompareStringW failed");
    return result - CSTR_EQUAL;
}

bool SortKeysPay() {
    return true;
}

int CompareAfterPrefix(std::string_view prefix, std::string_view a, std::string_view b,
                       TextEncoding encoding) {
    std::string wa(prefix);
    wa += a;
    std::string wb(prefix);
    wb += b;
    return CompareText(wa, wb, encoding);
}

} // namespace plat
