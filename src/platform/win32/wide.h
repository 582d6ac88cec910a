#pragma once
// Conversions between the plug-in's 8-bit texts and the wide (UTF-16) texts
// of the W calls, shared by the Win32 backend's files.
#include <windows.h>

#include <string>
#include <string_view>

namespace plat::win32 {

// The UTF-16 form of a text in the given code page (CP_UTF8, CP_ACP). An
// invalid UTF-8 byte becomes U+FFFD. Throws std::runtime_error when the
// conversion fails, std::length_error for a text beyond the calls' int sizes.
std::wstring ToWide(std::string_view text, UINT codePage);

} // namespace plat::win32
