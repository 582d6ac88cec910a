#pragma once
// The platform's locale-aware, case-insensitive text comparison, and sort keys
// that reproduce its order with a plain byte comparison.
//
// On Win32 the comparison is CompareStringA with the user's default locale and
// NORM_IGNORECASE, and the key is LCMapStringA's LCMAP_SORTKEY of the same
// locale and flag. The simulation has a fixed collation of its own, described
// in sim/collation_sim.cpp: control characters, then blanks, then the other
// symbols, then digits, then letters; letters compare without regard to case,
// an accented letter of Windows-1252 sorts with its base letter and after it
// only when the texts are otherwise equal.
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace plat {

// Sort key of text: for any two texts a and b, comparing CollationKey(a) with
// CollationKey(b) as unsigned bytes (std::string's operator<=>) gives the sign
// of CompareText(a, b), and equal keys mean the texts compare equal.
std::string CollationKey(std::string_view text);

// Negative, zero or positive as a sorts before, equal to or after b.
int CompareText(std::string_view a, std::string_view b);

// True where sorting many texts by their sort keys, made once each, costs
// less than comparing them (CompareStringA is slow); false where comparing
// is cheap (the simulation).
bool SortKeysPay();

// CompareText for texts of either encoding. UTF-8 texts are compared by their
// characters, so a text and its ANSI form (where the code page holds it)
// compare alike with any other; an invalid byte counts as U+FFFD.
int CompareText(std::string_view a, std::string_view b, TextEncoding encoding);

// The comparison of prefix + a with prefix + b, where prefix is whole
// characters. Backends whose collation gives a character a weight
// independent of its neighbours compare a with b directly; others build the
// two texts.
int CompareAfterPrefix(std::string_view prefix, std::string_view a, std::string_view b,
                       TextEncoding encoding);

} // namespace plat
