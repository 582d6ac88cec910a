#pragma once
// UTF-8 and UTF-16 conversions of the platform layer, portable and strict:
// overlong forms, surrogates and values above U+10FFFF are not valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character starting at text[pos] (pos < text.size()): stores it in cp and
// returns the number of bytes it takes. A byte that starts no valid sequence
// gives U+FFFD and takes one byte, so decoding always moves on.
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& cp);

// True when every byte belongs to a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view text);

// Appends cp in UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// UTF-16 code units, two bytes each, little- or big-endian, as UTF-8. An odd
// last byte is dropped; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

} // namespace plat
