#pragma once
// The ANSI code page of the plug-in's 8-bit texts, and its conversions to and
// from UTF-8. On Win32 it is the system's ANSI code page; the simulation's is
// Windows-1252, whose five undefined bytes (129, 141, 143, 144, 157) stand for
// the control characters of the same value, as Windows maps them.
#include <string>
#include <string_view>

namespace plat {

// How the bytes of a text stand for its characters: one byte each in the ANSI
// code page, or UTF-8.
enum class TextEncoding : unsigned char { Ansi, Utf8 };

// The UTF-8 form of an ANSI text.
std::string AnsiToUtf8(std::string_view ansi);

// The ANSI form of a UTF-8 text into ansi, true when the code page holds every
// one of its characters as it is (no best-fit look-alike, no "?"). False when
// it does not, or when the text is not valid UTF-8; ansi is then unspecified.
bool Utf8ToAnsi(std::string_view utf8, std::string& ansi);

} // namespace plat
