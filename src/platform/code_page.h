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

// The number of the ANSI code page (1252 in the simulation), and whether it
// holds every character in one byte (not so on a Chinese, Japanese or Korean
// system).
int AnsiCodePage();
bool AnsiCodePageIsSingleByte();

// The UTF-8 form of a text in the given Windows code page into utf8; false
// when the code page is not known here (utf8 is then unspecified). Bytes
// that the code page has no character for become U+FFFD.
bool CodePageToUtf8(std::string_view bytes, int codePage, std::string& utf8);

// The Windows code page that a text of unknown encoding is most likely in,
// as uchardet detects it; 0 unless it names one of the pages a lyric may
// come in: GBK or GB18030, Big5, Shift-JIS, EUC-KR, or a Windows or ISO
// single-byte page. uchardet names nothing when it is not sure enough.
int DetectCodePage(std::string_view bytes);

} // namespace plat
