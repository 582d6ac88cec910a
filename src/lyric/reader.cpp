// Reading lyric files: the classic line rules, the decoding and the extended
// rules of extended reading.
#include <algorithm>
#include <array>

#include "lyric/lyric.h"
#include "platform/ascii.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "platform/utf8.h"

namespace cantix {

namespace {

constexpr std::size_t kTagLength = 7; // characters of a classic time tag

// How far one character reaches: a byte in the ANSI code page, a whole
// sequence in UTF-8 (decoded text is valid UTF-8).
struct AnsiChars {
    static std::size_t Next(std::string_view, std::size_t pos) { return pos + 1; }
};
struct Utf8Chars {
    static std::size_t Next(std::string_view s, std::size_t pos) {
        char32_t cp = 0;
        return pos + plat::DecodeUtf8(s, pos, cp);
    }
};

// The byte position count characters after pos, or npos when fewer remain.
template <class Chars> std::size_t Advance(std::string_view s, std::size_t pos, std::size_t count) {
    for (; count > 0; --count) {
        if (pos >= s.size()) return std::string_view::npos;
        pos = Chars::Next(s, pos);
    }
    return pos;
}

// A two-character field of a time tag: leading blanks skipped, digits read up
// to the first other character; no digits give 0.
int FieldValue(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    int value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    return value;
}

bool HasDigit(std::string_view field) {
    return std::any_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <class Chars> std::string_view HeaderValue(std::string_view line) {
    // From the fifth character up to, but not including, the last one.
    const std::size_t from = Advance<Chars>(line, 0, 4);
    if (from == std::string_view::npos) return {};
    std::size_t last = from;
    std::size_t count = 0;
    for (std::size_t pos = from; pos < line.size(); pos = Chars::Next(line, pos)) {
        last = pos;
        ++count;
    }
    if (count < 2) return {};
    return line.substr(from, last - from);
}

// The classic tags at the start of line: their times in times, the text after
// the last one returned.
template <class Chars>
std::string_view ClassicTags(std::string_view line, std::vector<int>& times,
                             bool* anyTime = nullptr) {
    times.clear();
    std::size_t pos = 0;
    // The next tag is looked for only while two characters remain; a tag
    // needs seven anyway.
    for (;;) {
        if (pos >= line.size() || line[pos] != '[') break;
        const std::size_t fields[] = {Advance<Chars>(line, pos, 1), Advance<Chars>(line, pos, 3),
                                      Advance<Chars>(line, pos, 4), Advance<Chars>(line, pos, 6)};
        const std::size_t end = Advance<Chars>(line, pos, kTagLength);
        if (end == std::string_view::npos || line[fields[3]] != ']') break;
        // Character 4 (the colon) is not looked at, and seconds above 59
        // count as they are.
        const std::string_view minuteField = line.substr(fields[0], fields[1] - fields[0]);
        const std::string_view secondField = line.substr(fields[2], fields[3] - fields[2]);
        times.push_back(FieldValue(minuteField) * 60000 + FieldValue(secondField) * 1000);
        if (anyTime && HasDigit(minuteField) && HasDigit(secondField)) *anyTime = true;
        pos = end;
    }
    return line.substr(pos);
}

// Clears what every read clears, and fixes the encoding of what follows.
void StartRead(TLyric& lyric, bool utf8, bool fileOrder = false) {
    lyric.Lines.Clear();
    lyric.Lines.SetFileOrder(fileOrder);
    // The entries are gathered unsorted and sorted once at the end: the same
    // list as adding them one by one, without an insertion per entry.
    lyric.Lines.SetSorted(false);
    lyric.Lines.SetUtf8(utf8);
    lyric.Utf8 = utf8;
    lyric.Artist.clear();
    lyric.Title.clear();
    lyric.Album.clear();
    lyric.Author.clear();
    lyric.Length.clear();
    lyric.Offset = 0;
}

// --- decoding ---------------------------------------------------------------------

struct Decoded {
    std::string_view Text;
    std::string Owned; // the text when it had to be converted
    bool Utf8 = false;
};

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        pos += plat::DecodeUtf8(text, pos, cp);
        plat::AppendUtf8(out, cp);
    }
    return out;
}

// The bytes above ASCII that a text must hold before its code page is
// guessed: a dozen characters of a double-byte page, two dozen of a
// single-byte one.
constexpr std::ptrdiff_t kLeastGuessed = 24;

Decoded Decode(std::string_view bytes) {
    Decoded d;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        d.Utf8 = true;
        d.Text = bytes.substr(3);
        if (!plat::IsValidUtf8(d.Text)) {
            d.Owned = ValidUtf8(d.Text);
            d.Text = d.Owned;
        }
    } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        d.Utf8 = true;
        d.Owned = plat::Utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
        d.Text = d.Owned;
    } else {
        d.Text = bytes;
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        d.Utf8 = !ascii && plat::IsValidUtf8(bytes);
        // Neither marked nor UTF-8: on a system of a single-byte code page an
        // old file from another (GBK on a Western system, say) is read in the
        // page it was written in. A multi-byte system reads it in its own.
        // A guess needs enough text to go on: a few characters tell too
        // little, and a page that reads the text as ANSI does keeps ANSI.
        if (!ascii && !d.Utf8 && plat::AnsiCodePageIsSingleByte() &&
            std::count_if(bytes.begin(), bytes.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 0x80;
            }) >= kLeastGuessed) {
            const int codePage = plat::DetectCodePage(bytes);
            if (codePage != 0 && codePage != plat::AnsiCodePage() &&
                plat::CodePageToUtf8(bytes, codePage, d.Owned) &&
                d.Owned != plat::AnsiToUtf8(bytes)) {
                d.Text = d.Owned;
                d.Utf8 = true;
            }
        }
    }
    return d;
}

// --- the extended rules -----------------------------------------------------------

constexpr int kLargestKeyTime = 99'999'999; // the largest time an 8-character key holds

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    return plat::TrimBlanks(s);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads count digits at most (at least one) from pos; returns their number.
std::size_t Digits(std::string_view s, std::size_t pos, std::size_t most, int& value) {
    std::size_t n = 0;
    value = 0;
    while (n < most && pos + n < s.size() && IsDigit(s[pos + n])) {
        value = value * 10 + (s[pos + n] - '0');
        ++n;
    }
    return n;
}

// A time tag open + m:ss + optional fraction + close at pos: one to three
// digits of minutes, two of seconds (taken as they are above 59, as the
// classic rules do), then "." or ":" and one to three digits of a fraction.
// Sets ms and the position behind the tag.
bool TimeTagAt(std::string_view s, std::size_t pos, char open, char close, int& ms,
               std::size_t& end) {
    if (pos >= s.size() || s[pos] != open) return false;
    std::size_t i = pos + 1;
    int minutes = 0;
    int seconds = 0;
    const std::size_t m = Digits(s, i, 3, minutes);
    if (m == 0 || i + m >= s.size() || s[i + m] != ':') return false;
    i += m + 1;
    if (Digits(s, i, 2, seconds) != 2) return false;
    i += 2;
    int fraction = 0;
    if (i < s.size() && (s[i] == '.' || s[i] == ':')) {
        const std::size_t f = Digits(s, i + 1, 3, fraction);
        if (f == 0) return false;
        static constexpr int kScale[] = {0, 100, 10, 1};
        fraction *= kScale[f];
        i += 1 + f;
    }
    if (i >= s.size() || s[i] != close) return false;
    ms = minutes * 60000 + seconds * 1000 + fraction;
    end = i + 1;
    return true;
}

// The text of a timed line: later time tags and word tags removed, blanks
// trimmed. Files with word tags set them between words with blanks on one
// side or both ("<00:01.00> Hello <00:01.50> world"), or inside words with
// none; so the blanks around a removed tag become one blank when there were
// any, and nothing otherwise. Each word tag goes into words (when given) as
// the byte offset where its word starts in the result and its time. Returns
// a view of text when nothing was removed.
std::string_view CleanText(std::string_view text, std::string& buffer,
                           std::vector<WordTime>* words = nullptr) {
    text = Trim(text);
    if (words) words->clear();
    std::size_t pos = text.find_first_of("[<");
    if (pos == std::string_view::npos) return text;
    buffer.clear();
    std::size_t copied = 0;
    bool removed = false;
    while (pos != std::string_view::npos) {
        int ms = 0;
        std::size_t end = 0;
        const bool word = TimeTagAt(text, pos, '<', '>', ms, end);
        if (word || TimeTagAt(text, pos, '[', ']', ms, end)) {
            buffer.append(text.substr(copied, pos - copied));
            bool blank = false;
            while (!buffer.empty() && IsBlank(buffer.back())) {
                buffer.pop_back();
                blank = true;
            }
            while (end < text.size() && IsBlank(text[end])) {
                ++end;
                blank = true;
            }
            // No blank in front of the first word: the result is trimmed.
            if (blank && !buffer.empty()) buffer += ' ';
            if (word && words) words->push_back({static_cast<std::uint32_t>(buffer.size()), ms});
            copied = end;
            removed = true;
            pos = end;
        } else {
            ++pos;
        }
        pos = text.find_first_of("[<", pos);
    }
    if (!removed) return text;
    buffer.append(text.substr(copied));
    const std::string_view result = Trim(buffer);
    if (words)
        for (WordTime& w : *words)
            w.Offset = std::min<std::uint32_t>(w.Offset, static_cast<std::uint32_t>(result.size()));
    return result;
}

// Word times as the list keeps them: relative to the line's time.
void RelativeWords(std::vector<WordTime>& words, int lineMs) {
    for (WordTime& w : words)
        w.Ms = static_cast<int>(std::clamp<long long>(static_cast<long long>(w.Ms) - lineMs,
                                                      -kLargestKeyTime, kLargestKeyTime));
}

// An offset header's value: optional sign, digits, in milliseconds.
bool OffsetValue(std::string_view value, int& offset) {
    value = Trim(value);
    bool negative = false;
    if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        negative = value[0] == '-';
        value.remove_prefix(1);
    }
    if (value.empty()) return false;
    long long v = 0;
    for (char c : value) {
        if (!IsDigit(c)) return false;
        // Any offset beyond the largest key moves every line to an end.
        v = std::min<long long>(v * 10 + (c - '0'), kLargestKeyTime + 1LL);
    }
    offset = static_cast<int>(negative ? -v : v);
    return true;
}

// The leading time tags of a line, blanks allowed before and between them.
std::string_view ExtendedTags(std::string_view line, std::vector<int>& times) {
    times.clear();
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        int ms = 0;
        std::size_t end = 0;
        if (!TimeTagAt(line, pos, '[', ']', ms, end)) break;
        times.push_back(ms);
        pos = end;
    }
    return line.substr(pos);
}

void ReadHeader(std::string_view line, TLyric& lyric, int& offset) {
    line = Trim(line);
    if (line.size() < 2 || line[0] != '[' || line.back() != ']') return;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == line.size() - 1) return;
    if (line.find('\n') != std::string_view::npos) return;
    const std::string_view name = line.substr(1, colon - 1);
    const std::string value(Trim(line.substr(colon + 1, line.size() - colon - 2)));
    const auto is = [&](std::string_view n) { return plat::EqualsIgnoreCase(name, n); };
    if (is("ar") || is("artist"))
        lyric.Artist = value;
    else if (is("ti") || is("title"))
        lyric.Title = value;
    else if (is("al") || is("album"))
        lyric.Album = value;
    else if (is("au") || is("author"))
        lyric.Author = value;
    else if (is("length"))
        lyric.Length = value;
    else if (is("by"))
        lyric.By = value;
    else if (is("la") || is("lang"))
        lyric.Language = value;
    else if (is("offset"))
        OffsetValue(value, offset);
}

// A time moved by the file's offset (positive: earlier), kept within what a
// key holds.
int Offsetted(int t, int offset) {
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(t) - offset, 0, kLargestKeyTime));
}

// The headers of the extended reading, over lines as lineEnds ends them.
int ReadHeaders(std::string_view text, plat::LineEnds lineEnds, TLyric& lyric) {
    int offset = 0;
    std::vector<int> times;
    plat::ForEachTextLine(text, lineEnds, [&](std::string_view line) {
        ExtendedTags(line, times);
        if (times.empty()) ReadHeader(line, lyric, offset);
    });
    lyric.Offset = offset;
    return offset;
}

// What a classic reading saw, for deciding whether its list stands.
struct ClassicRead {
    // A tag with a digit in both its fields: a time, not a bracketed header
    // such as "[re:ab]" that the rules also take as a tag.
    bool AnyTime = false;
    // A line the rules took something from held a line feed: the file ends
    // its lines in a way they do not see, and several lines ran into one.
    bool RunTogether = false;
};

// extended: headers by name, the offset and word tags as the extended rules
// take them; lines without word tags keep their text as the classic rules
// give it.
template <class Chars>
ClassicRead ReadClassic(std::string_view text, TLyric& lyric, bool extended = false) {
    ClassicRead seen;
    std::vector<int> times;
    const int offset = extended ? ReadHeaders(text, plat::LineEnds::CarriageReturn, lyric) : 0;
    std::string buffer;
    std::vector<WordTime> words;
    plat::ForEachTextLine(text, plat::LineEnds::CarriageReturn, [&](std::string_view line) {
        if (line.empty() || line[0] != '[') return;
        const char second = line.size() > 1 ? line[1] : '\0';
        const bool header = second == 'a' || second == 'b' || second == 'l' || second == 't';
        if (header && line.find('\n') != std::string_view::npos) seen.RunTogether = true;
        const bool albumOrAuthor =
            second == 'a' && line.size() > 2 && (line[2] == 'l' || line[2] == 'u');
        if (extended && header && (albumOrAuthor || line.size() < 4 || line[3] != ':')) {
            // By name, as the extended rules read headers; a two-letter name
            // other than "al" and "au" is read as the classic rules read it.
            int ignored = 0;
            ReadHeader(line, lyric, ignored);
            return;
        }
        if (extended && !header) {
            std::string_view rest = ClassicTags<Chars>(line, times, &seen.AnyTime);
            if (times.empty()) return;
            if (rest.find('\n') != std::string_view::npos) seen.RunTogether = true;
            words.clear();
            if (rest.find('<') != std::string_view::npos) {
                const std::string_view clean = CleanText(rest, buffer, &words);
                if (!words.empty()) {
                    rest = clean;
                    RelativeWords(words, times.front());
                }
            }
            for (int& t : times)
                t = Offsetted(t, offset);
            lyric.Lines.AddTagged(times, rest, words);
            return;
        }
        switch (second) {
        case 'a':
            lyric.Artist = HeaderValue<Chars>(line);
            break;
        case 'b':
            lyric.By = HeaderValue<Chars>(line);
            break;
        case 'l':
            lyric.Language = HeaderValue<Chars>(line);
            break;
        case 't':
            lyric.Title = HeaderValue<Chars>(line);
            break;
        default: {
            const std::string_view rest = ClassicTags<Chars>(line, times, &seen.AnyTime);
            if (times.empty()) break;
            lyric.Lines.AddTagged(times, rest);
            if (rest.find('\n') != std::string_view::npos) seen.RunTogether = true;
            break;
        }
        }
    });
    return seen;
}

} // namespace

DecodedText DecodeText(std::string_view bytes) {
    const Decoded d = Decode(bytes);
    return DecodedText{std::string(d.Text), d.Utf8};
}

void ParseExtendedLyricText(std::string_view text, bool utf8, TLyric& lyric) {
    StartRead(lyric, utf8, true);
    std::vector<int> times;
    // Headers first: an offset applies to every line, wherever it stands.
    const int offset = ReadHeaders(text, plat::LineEnds::Any, lyric);
    std::string buffer;
    std::vector<WordTime> words;
    plat::ForEachTextLine(text, plat::LineEnds::Any, [&](std::string_view line) {
        std::string_view rest = ExtendedTags(line, times);
        if (times.empty()) {
            // A line of word tags alone starts with its first word.
            rest = Trim(line);
            int ms = 0;
            std::size_t end = 0;
            if (!TimeTagAt(rest, 0, '<', '>', ms, end)) return;
            times.push_back(ms);
        }
        const std::string_view clean = CleanText(rest, buffer, &words);
        RelativeWords(words, times.front());
        // A positive offset shows the lines earlier; word times move with
        // their line.
        for (int& t : times)
            t = Offsetted(t, offset);
        lyric.Lines.AddTagged(times, clean, words);
    });
    lyric.Lines.SetSorted(true);
}

std::size_t WordTagLength(std::string_view text, std::size_t pos) {
    int ms = 0;
    std::size_t end = 0;
    return TimeTagAt(text, pos, '<', '>', ms, end) ? end - pos : 0;
}

std::string HeaderTagValue(std::string_view line) {
    return std::string(HeaderValue<AnsiChars>(line));
}

void ParseTimedLine(std::string_view line, std::vector<std::string>& entries) {
    std::vector<int> times;
    const std::string_view text = ClassicTags<AnsiChars>(line, times);
    for (const int t : times) {
        std::string entry = TimeKey(t);
        entry += text;
        entries.push_back(std::move(entry));
    }
}

void ParseTimedLine(std::string_view line, LineList& lines) {
    std::vector<int> times;
    const std::string_view text = ClassicTags<AnsiChars>(line, times);
    lines.AddTagged(times, text);
}

void ParseLyricText(std::string_view bytes, TLyric& lyric, const LyricOptions& options) {
    if (!options.Extended) {
        StartRead(lyric, false);
        ReadClassic<AnsiChars>(bytes, lyric);
        lyric.Lines.SetSorted(true);
        return;
    }
    const Decoded decoded = Decode(bytes);
    // The extended rules start again from what the lyric held before.
    const std::string language = lyric.Language;
    const std::string by = lyric.By;
    StartRead(lyric, decoded.Utf8, true);
    const ClassicRead seen = decoded.Utf8 ? ReadClassic<Utf8Chars>(decoded.Text, lyric, true)
                                          : ReadClassic<AnsiChars>(decoded.Text, lyric, true);
    // The classic list stands when it holds a real time and its lines are the
    // file's lines; a file of bracketed headers alone, or one whose lines end
    // in line feeds, is read by the extended rules instead.
    if (seen.AnyTime && !seen.RunTogether) {
        lyric.Lines.SetSorted(true);
        return;
    }
    lyric.Language = language;
    lyric.By = by;
    ParseExtendedLyricText(decoded.Text, decoded.Utf8, lyric);
}

void ReadLyricFile(TLyric& lyric, const LyricOptions& options) {
    // The list is cleared before the file is opened, so a file that cannot be
    // read leaves an empty lyric behind.
    StartRead(lyric, false);
    lyric.Lines.SetSorted(true);
    const std::string bytes = plat::ReadFileBytes(lyric.FileName);
    ParseLyricText(bytes, lyric, options);
}

} // namespace cantix
