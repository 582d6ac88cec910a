// Implements: the ANSI code page conversions through the system's ANSI code
// page (CP_ACP): MultiByteToWideChar and WideCharToMultiByte without best-fit
// characters; the wide conversion the backend's W calls share.
#include <climits>
#include <stdexcept>

#include "platform/code_page.h"
#include "platform/win32/wide.h"

namespace plat {

namespace win32 {

std::wstring ToWide(std::string_view text, UINT codePage) {
    if (text.empty()) return {};
    if (text.size() > static_cast<std::size_t>(INT_MAX / 8))
        throw std::length_error("Text too long to convert");
    const int length = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (n <= 0) throw std::runtime_error("MultiByteToWideChar failed");
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), n);
    return wide;
}

} // namespace win32

namespace {

// usedDefault (null for CP_UTF8) tells whether a character had no byte.
std::string FromWide(const std::wstring& wide, UINT codePage, DWORD flags, BOOL* usedDefault) {
    if (wide.empty()) return {};
    const int length = static_cast<int>(wide.size());
    const int n =
        WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, usedDefault);
    if (n <= 0) throw std::runtime_error("WideCharToMultiByte failed");
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), length, out.data(), n, nullptr, usedDefault);
    return out;
}

} // namespace

std::string AnsiToUtf8(std::string_view ansi) {
    return FromWide(win32::ToWide(ansi, CP_ACP), CP_UTF8, 0, nullptr);
}

int AnsiCodePage() {
    return static_cast<int>(GetACP());
}

bool AnsiCodePageIsSingleByte() {
    CPINFO info{};
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1;
}

bool CodePageToUtf8(std::string_view bytes, int codePage, std::string& utf8) {
    utf8.clear();
    // A system without GB18030 reads its two-byte part, GBK, all the same.
    if (codePage == 54936 && !IsValidCodePage(54936)) codePage = 936;
    if (codePage <= 0 || !IsValidCodePage(static_cast<UINT>(codePage))) return false;
    if (bytes.empty()) return true;
    // Bytes without a character become U+FFFD, as the flags 0 make them.
    utf8 = FromWide(win32::ToWide(bytes, static_cast<UINT>(codePage)), CP_UTF8, 0, nullptr);
    return true;
}

bool Utf8ToAnsi(std::string_view utf8, std::string& ansi) {
    ansi.clear();
    if (utf8.empty()) return true;
    // Invalid UTF-8 is refused outright rather than carried over as U+FFFD.
    const int length = static_cast<int>(utf8.size());
    if (utf8.size() > static_cast<std::size_t>(INT_MAX / 8) ||
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0) <= 0)
        return false;
    BOOL usedDefault = FALSE;
    ansi = FromWide(win32::ToWide(utf8, CP_UTF8), CP_ACP, WC_NO_BEST_FIT_CHARS, &usedDefault);
    return !usedDefault;
}

} // namespace plat
