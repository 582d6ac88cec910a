// Implements: CollationKey and CompareText for the simulation, a fixed,
// deterministic collation of Windows-1252 text that stands in for the user's
// locale collation of Windows.
//
// The collation has two levels. The first compares the texts' primary weights
// character by character; only when those are equal throughout decides the
// second, the accents. Case is ignored on both levels, so "A" and "a" are
// equal texts. The primary order of the 256 byte values is:
//   1. control characters (0-31, 127, the soft hyphen 173 and the five bytes
//      Windows-1252 leaves undefined: 129, 141, 143, 144, 157), by byte value;
//   2. blanks: the space (32) and the no-break space (160, secondary after it);
//   3. every other symbol and punctuation mark, by byte value (the multiply and
//      divide signs included);
//   4. the digits 0-9; the superscripts 1, 2 and 3 sort with their digits;
//   5. the letters a-z without regard to case, then the thorn. An accented
//      letter has the primary weight of its base letter (e for é, è, ê, ë; o
//      for ø), the ligatures expand (æ to ae, œ to oe, ß to ss), the ordinal
//      indicators are a and o, ð is d and ƒ is f.
// Second level, per primary weight: none, acute, grave, circumflex, tilde,
// diaeresis, ring, cedilla, stroke, caron, ligature, ordinal, eth, hook,
// superscript, no-break; so e < é < è < ê < ë < f.
//
// UTF-8 texts: a character that Windows-1252 holds weighs as its byte; any
// other sorts after all of those by its code point, without accent or case.
//
// Not implemented: the symbol order and contractions of any real locale, case
// folding beyond Windows-1252, and sort keys of UTF-8 texts.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/collation.h"
#include "platform/sim/code_page_sim.h"
#include "platform/utf8.h"

namespace plat {

namespace {

enum Accent : std::uint8_t {
    kNone = 2,
    kAcute,
    kGrave,
    kCircumflex,
    kTilde,
    kDiaeresis,
    kRing,
    kCedilla,
    kStroke,
    kCaron,
    kLigature,
    kOrdinal,
    kEth,
    kHook,
    kSuperscript,
    kNoBreak,
};

// Weights of one byte: one or two primary weights (P2 is 0 when there is
// only one) and the accent that goes with each of them. Every weight is at
// least 2, so that 1 can separate the levels in a key.
struct Weights {
    std::uint8_t P1 = 0;
    std::uint8_t P2 = 0;
    std::uint8_t Sec = kNone;
};

struct LetterForm {
    char Base1; // 'a'-'z', or 'T' for the thorn
    char Base2; // second letter of a ligature, else 0
    Accent Sec;
};

// The letters of 192-223 and, 32 higher, 224-255 share one layout; index 23
// is the multiply or divide sign and index 31 differs (ß above, ÿ below).
constexpr LetterForm kLatin1Letters[32] = {
    {'a', 0, kGrave},      {'a', 0, kAcute}, {'a', 0, kCircumflex}, {'a', 0, kTilde},
    {'a', 0, kDiaeresis},  {'a', 0, kRing},  {'a', 'e', kLigature}, {'c', 0, kCedilla},
    {'e', 0, kGrave},      {'e', 0, kAcute}, {'e', 0, kCircumflex}, {'e', 0, kDiaeresis},
    {'i', 0, kGrave},      {'i', 0, kAcute}, {'i', 0, kCircumflex}, {'i', 0, kDiaeresis},
    {'d', 0, kEth},        {'n', 0, kTilde}, {'o', 0, kGrave},      {'o', 0, kAcute},
    {'o', 0, kCircumflex}, {'o', 0, kTilde}, {'o', 0, kDiaeresis},  {0, 0, kNone},
    {'o', 0, kStroke},     {'u', 0, kGrave}, {'u', 0, kAcute},      {'u', 0, kCircumflex},
    {'u', 0, kDiaeresis},  {'y', 0, kAcute}, {'T', 0, kNone},       {0, 0, kNone},
};

bool LetterOf(unsigned c, LetterForm& form) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    if (c >= 'a' && c <= 'z') {
        form = {static_cast<char>(c), 0, kNone};
        return true;
    }
    switch (c) {
    case 0x83:
        form = {'f', 0, kHook};
        return true;
    case 0x8A:
    case 0x9A:
        form = {'s', 0, kCaron};
        return true;
    case 0x8C:
    case 0x9C:
        form = {'o', 'e', kLigature};
        return true;
    case 0x8E:
    case 0x9E:
        form = {'z', 0, kCaron};
        return true;
    case 0x9F:
    case 0xFF:
        form = {'y', 0, kDiaeresis};
        return true;
    case 0xAA:
        form = {'a', 0, kOrdinal};
        return true;
    case 0xBA:
        form = {'o', 0, kOrdinal};
        return true;
    case 0xDF:
        form = {'s', 's', kLigature};
        return true;
    default:
        break;
    }
    if (c >= 0xC0 && (c & 0x1F) != 23 && c != 0xDF && c != 0xFF) {
        form = kLatin1Letters[c & 0x1F];
        return true;
    }
    return false;
}

bool IsControl(unsigned c) {
    return c < 0x20 || c == 0x7F || c == 0xAD || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 ||
           c == 0x9D;
}

int DigitOf(unsigned c, Accent& sec) {
    sec = kNone;
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    sec = kSuperscript;
    if (c == 0xB9) return 1;
    if (c == 0xB2) return 2;
    if (c == 0xB3) return 3;
    return -1;
}

std::array<Weights, 256> BuildTable() {
    std::array<Weights, 256> table{};
    std::uint8_t next = 2;
    for (unsigned c = 0; c < 256; ++c)
        if (IsControl(c)) table[c].P1 = next++;
    const std::uint8_t blank = next++;
    table[0x20].P1 = blank;
    table[0xA0] = {blank, 0, kNoBreak};
    LetterForm form{};
    Accent sec{};
    for (unsigned c = 0; c < 256; ++c)
        if (!IsControl(c) && c != 0x20 && c != 0xA0 && !LetterOf(c, form) && DigitOf(c, sec) < 0)
            table[c].P1 = next++;
    const std::uint8_t digit0 = next;
    next += 10;
    const std::uint8_t letterA = next;
    auto letterWeight = [&](char base) {
        return static_cast<std::uint8_t>(base == 'T' ? letterA + 26 : letterA + (base - 'a'));
    };
    for (unsigned c = 0; c < 256; ++c) {
        if (const int d = DigitOf(c, sec); d >= 0)
            table[c] = {static_cast<std::uint8_t>(digit0 + d), 0, sec};
        else if (LetterOf(c, form))
            table[c] = {letterWeight(form.Base1),
                        form.Base2 ? letterWeight(form.Base2) : std::uint8_t{0}, form.Sec};
    }
    return table;
}

const std::array<Weights, 256>& Table() {
    static const std::array<Weights, 256> table = BuildTable();
    return table;
}

// Walks the weights of one level of a text, expansions included; Next gives
// 0 at the end. In UTF-8 a character of Windows-1252 weighs as its byte does;
// every other character sorts after all of those, by its code point, and has
// no accent.
class WeightCursor {
public:
    WeightCursor(std::string_view text, bool secondary, TextEncoding encoding = TextEncoding::Ansi)
        : text_(text), secondary_(secondary), utf8_(encoding == TextEncoding::Utf8) {}
    int Next() {
        if (pending_) {
            const int w = pending_;
            pending_ = 0;
            return w;
        }
        if (pos_ == text_.size()) return 0;
        unsigned byte = static_cast<unsigned char>(text_[pos_]);
        if (!utf8_ || byte < 0x80) {
            ++pos_;
        } else {
            char32_t cp = 0;
            pos_ += DecodeUtf8(text_, pos_, cp);
            const int b = sim::Cp1252Byte(cp);
            if (b < 0) return secondary_ ? kNone : 0x100 + static_cast<int>(cp);
            byte = static_cast<unsigned>(b);
        }
        const Weights& w = table_[byte];
        if (w.P2) pending_ = secondary_ ? w.Sec : w.P2;
        return secondary_ ? w.Sec : w.P1;
    }

private:
    const std::array<Weights, 256>& table_ = Table();
    std::string_view text_;
    bool secondary_;
    bool utf8_;
    std::size_t pos_ = 0;
    int pending_ = 0;
};

int CompareLevel(std::string_view a, std::string_view b, bool secondary, TextEncoding encoding) {
    WeightCursor ca(a, secondary, encoding);
    WeightCursor cb(b, secondary, encoding);
    for (;;) {
        const int wa = ca.Next();
        const int wb = cb.Next();
        if (wa != wb) return wa < wb ? -1 : 1;
        if (wa == 0) return 0;
    }
}

} // namespace

std::string CollationKey(std::string_view text) {
    std::string key;
    key.reserve(text.size() * 2 + 1);
    for (int level = 0; level < 2; ++level) {
        if (level) key += '\x01';
        WeightCursor cursor(text, level == 1);
        while (const int w = cursor.Next())
            key += static_cast<char>(w);
    }
    return key;
}

int CompareText(std::string_view a, std::string_view b, TextEncoding encoding) {
    // Equal leading characters weigh the same on both levels: skip them.
    std::size_t same = 0;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (same < shorter && a[same] == b[same])
        ++same;
    // In UTF-8 the cut must not split a sequence of either text, so that both
    // decode their rest from the same character boundary.
    const auto continues = [&](std::string_view t) {
        return same < t.size() && (static_cast<unsigned char>(t[same]) & 0xC0) == 0x80;
    };
    if (encoding == TextEncoding::Utf8)
        while (same > 0 && (continues(a) || continues(b)))
            --same;
    a.remove_prefix(same);
    b.remove_prefix(same);
    // Most texts differ first in a character of one weight, whose primary
    // weight then decides.
    if (!a.empty() && !b.empty()) {
        const auto ca = static_cast<unsigned char>(a[0]);
        const auto cb = static_cast<unsigned char>(b[0]);
        if (encoding == TextEncoding::Ansi || (ca < 0x80 && cb < 0x80)) {
            const Weights& wa = Table()[ca];
            const Weights& wb = Table()[cb];
            if (!wa.P2 && !wb.P2 && wa.P1 != wb.P1) return wa.P1 < wb.P1 ? -1 : 1;
        }
    }
    if (const int primary = CompareLevel(a, b, false, encoding)) return primary;
    return CompareLevel(a, b, true, encoding);
}

int CompareText(std::string_view a, std::string_view b) {
    return CompareText(a, b, TextEncoding::Ansi);
}

bool SortKeysPay() {
    return false;
}

int CompareAfterPrefix(std::string_view, std::string_view a, std::string_view b,
                       TextEncoding encoding) {
    // Every character's weights on both levels are its own, whatever stands
    // before it, so a common prefix of whole characters adds the same weights
    // to both sides and cannot change the result.
    return CompareText(a, b, encoding);
}

} // namespace plat
