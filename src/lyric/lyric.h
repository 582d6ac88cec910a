#pragma once
// The lyrics document: the lyric record with its time-keyed line list, the
// lookup of a song's lyric file, the reader and the writer of lyric files.
//
// An entry of TLyric::Lines is an 8-character TimeKey followed directly by the
// line's text. Sorted by the platform's collation (blanks before digits), the
// entries order by time, then by text.
#include <string>
#include <string_view>
#include <vector>

#include "lyric/line_list.h"

namespace cantix {

struct TLyric {
    std::string Artist;   // "[ar:" header tag
    std::string Title;    // "[ti:" header tag
    std::string Language; // "[la:" header tag
    std::string By;       // "[by:" header tag: who made the file
    // Read by extended reading alone, by their short or full names.
    std::string Album;  // "[al:" or "[album:"
    std::string Author; // "[au:" or "[author:": who wrote the words
    std::string Length; // "[length:", as the file gives it
    // The file's "[offset:]" in milliseconds, already applied to the times.
    int Offset = 0;
    std::string FileName; // full name of the lyric file last found for the song
    LineList Lines;
    // True when the texts, Artist, Title, Language and By are UTF-8 (a
    // decoded file of the extended reading); false for the ANSI code page.
    bool Utf8 = false;
};

// How lyric files are found and read. Extended reading: the song's own
// directory is searched too, the file is decoded (byte-order mark, else UTF-8
// when it is valid UTF-8 with non-ASCII characters, else ANSI), and when the
// classic line rules find no timed line it is read by the extended rules
// (fraction tags, any line end, headers by name, offsets, word tags). Under
// extended reading, entries of one time keep the order of the file (the
// first is the line, the others its companions: translations, say), headers
// are read by name and the offset and word tags are taken by the classic
// rules too. A tag
// without digits ("[sign:]" is seven characters) names no time, and a list
// whose lines ran together at line feeds is not the file's: such files are
// read by the extended rules too. Off, as the plug-in's classic behaviour,
// unless the caller turns it on.
struct LyricOptions {
    bool Extended = false;
};

// --- keys and entries ---------------------------------------------------------

// The key of a time in milliseconds: decimal, right-aligned in 8 characters,
// padded with blanks. Values of 8 digits or more (and long negative ones) are
// written whole, never cut.
std::string TimeKey(int ms);

// The key of a line without a time. Zero-padded, so it sorts after the key of
// every time below 10,000,000 ms; its value is that of the largest tag a file
// can hold, 99 minutes and 99 seconds.
inline constexpr std::string_view UntaggedKey = "06039000";

// The time of an entry in milliseconds: its first 8 characters read as a
// decimal integer, leading blanks skipped, reading stopped at the first
// character that is not a digit (an optional minus sign before the digits
// counts). No digits give 0.
int EntryTime(std::string_view entry);
int EntryTime(const LineEntry& entry);
// The text of an entry: everything from its ninth character on.
std::string_view EntryText(std::string_view entry);
std::string_view EntryText(const LineEntry& entry);
// True when the entry's first 8 characters are UntaggedKey.
bool IsUntagged(std::string_view entry);
bool IsUntagged(const LineEntry& entry);

// The number of entries of the sorted list that sort strictly before
// TimeKey(positionMs); n - 1 is the current line. An entry tagged at exactly
// positionMs does not count, so a line becomes current 1 ms after its tag.
// For positions of 0 to 99,999,999 ms in a list read from a file it compares
// keys as bytes: no allocation, no collation.
int LineIndexAt(const LineList& lines, int positionMs);

// True when entry index of a list in file order has the key of the entry
// before it: a companion (a translation, say) of the line that entry starts.
bool IsCompanion(const LineList& lines, int index);
// Removes every companion from lines, leaving the first line of each time
// with its word times, in the same order.
void DropCompanions(LineList& lines);
// The number of companions in lines, and of entries with word times.
int CompanionCount(const LineList& lines);
int WordTimedCount(const LineList& lines);

// --- lookup -------------------------------------------------------------------

// The base name of a song title: the part after the last backslash or
// colon (a slash is a character of the title, as in "AC/DC"), cut before the
// leftmost "." among its last five characters.
std::string SongBaseName(std::string_view title);
// The same for a song's file name, a path: cut at a slash too.
std::string SongFileBaseName(std::string_view songFile);

// A base name as a lyric file is named after it, for the lookup and for the
// saved name alike: the characters Windows file names refuse (control
// characters and \ / : * ? " < > |) become "_", and a device name such as
// "CON" or "com1.x" gets a "_" in front. So no such name leads out of its
// directory or opens a device.
std::string LyricName(std::string_view baseName);

// The extensions tried, in order.
inline constexpr std::string_view LyricExtensions[] = {".lrc", ".txt"};

// Looks for the song's lyric file: first in the current directory (a bare
// name), then in lyricsPath; in each directory ".lrc" before ".txt"; for each
// extension the file's base name before the title's, each as LyricName makes
// it. On success sets lyricBasePath, lyricBaseName and lyric.FileName and
// returns true. Otherwise sets lyricBaseName to the title's LyricName, leaves
// the other two as they were and returns false. With extended reading on,
// the directory of songFile (the text up to its last backslash, slash or
// colon) is searched third, in the same way.
bool FindLyricFile(const std::string& songFile, const std::string& songTitle,
                   const std::string& lyricsPath, std::string& lyricBasePath,
                   std::string& lyricBaseName, TLyric& lyric, const LyricOptions& options = {});

// Where a new lyric for the song of this title is saved, without the
// extension: in lyricsPath (a backslash appended when missing), or in the
// current directory when lyricsPath is empty, so that the lookup's first or
// second directory holds it. The name is the LyricName of the title's
// SongBaseName, the name the lookup tries, or "Untitled" when that holds
// nothing but dots and blanks. So the file always lands in that directory,
// and the lookup finds it again unless the name had to become "Untitled".
std::string LyricSaveBasePath(const std::string& lyricsPath, std::string_view songTitle);

// --- reader -------------------------------------------------------------------

// Reads the file named by lyric.FileName into lyric: clears Lines and sets it
// sorted, clears Artist and Title, then applies the file's header tags and
// adds one entry per time tag. Language and By keep their values unless the
// file sets them. Throws plat::IoError when the file cannot be read; Lines is
// already cleared then.
void ReadLyricFile(TLyric& lyric, const LyricOptions& options = {});
// The same on bytes already in memory (the file's whole content).
void ParseLyricText(std::string_view bytes, TLyric& lyric, const LyricOptions& options = {});

// A file's text as extended reading decodes it: by its byte-order mark (UTF-8,
// UTF-16 little- or big-endian; the mark removed, invalid sequences made
// U+FFFD), else as UTF-8 when the bytes are valid UTF-8 and hold a non-ASCII
// sequence, else, on a system whose ANSI code page is single-byte, from the
// code page that plat::DetectCodePage names (as UTF-8) when it names one
// other than the ANSI page, else unchanged in the ANSI code page. The reader's decoding, for
// any text file the plug-in takes in (an imported lyric text too).
struct DecodedText {
    std::string Text;
    bool Utf8 = false; // Text is UTF-8; otherwise the ANSI code page
};
DecodedText DecodeText(std::string_view bytes);

// The extended rules alone, on text that is already decoded (utf8 tells which
// way): what an extended read falls back to when the classic rules find no
// timed line. Clears and fills lyric as ParseLyricText does. Word tags and
// later time tags leave the text; the blanks around each become one blank
// when there were any. Word tags become the line's word times; a line with
// word tags and no line tag is timed by its first word tag.
void ParseExtendedLyricText(std::string_view text, bool utf8, TLyric& lyric);

// The length of the word tag ("<m:ss>" with an optional fraction, as the
// extended rules read it) at pos of text; 0 when none stands there.
std::size_t WordTagLength(std::string_view text, std::size_t pos);

// The value of a header line such as "[ar:Someone]": its characters from the
// fifth up to, but not including, the last; empty for lines shorter than 6.
std::string HeaderTagValue(std::string_view line);

// Adds one entry per leading time tag of line ("[mm:ss]", exactly seven
// characters) to lines, each TimeKey followed by the text after the last tag.
// A line without a tag adds nothing. The tags of one line share one copy of
// its text.
void ParseTimedLine(std::string_view line, LineList& lines);

// --- writer -------------------------------------------------------------------

// The time tag "[mm:ss]" of a time in milliseconds. Seconds round up only in
// the last fifth of a second and do not carry into the minutes, so they can be
// 60; 100 minutes or more make a tag longer than seven characters, which the
// reader does not take.
std::string FormatTimeTag(int ms);

// What the lyric editor holds: its four header fields and the memo's lines.
struct LyricFileContent {
    std::string Artist;
    std::string Title;
    std::string Language; // empty when no language is selected
    std::string By;
    std::vector<std::string> Memo;
    // True when the fields and lines are UTF-8 (a decoded file, or text typed
    // beyond the ANSI code page); false for the ANSI code page.
    bool Utf8 = false;
};

// The bytes of a lyric file: the header lines ar, ti, la, by, an empty line,
// then the memo's lines, each ending in CR LF. Values are inserted unchanged.
// ANSI content is written as it is; UTF-8 content in the ANSI code page when
// that holds every character, else as UTF-8 after a byte-order mark, so that
// nothing typed or imported is lost and every ANSI reader keeps working.
std::string LyricFileBytes(const LyricFileContent& content);
// That encoding rule alone, for a whole file's text: ANSI text unchanged;
// UTF-8 text in the ANSI code page when it holds every character, else as
// UTF-8 after a byte-order mark.
std::string LyricTextBytes(std::string text, bool utf8);

// The bytes of a lyric file with its offset header set to offsetMs: an
// "[offset:]" line (its name in any case) becomes "[offset:N]", else one is
// added after the header lines at the file's start (at its very start when
// it has none), ended as the file's first line is (CR LF when it has no line
// end). Every other byte stays as it was; the new text is written in the
// file's own encoding (UTF-16 after its byte-order mark, else bytes, which
// ANSI and UTF-8 share for these characters).
std::string WithOffsetHeader(std::string_view bytes, int offsetMs);

// Sets the offset header of the lyric file at path, atomically. Throws
// plat::IoError when the file cannot be read (removed meanwhile, say) or
// not replaced (read-only); the file is then as it was.
void SaveLyricOffset(const std::string& path, int offsetMs);

// Writes LyricFileBytes(content) to path, replacing an existing file. The
// replacement is atomic: on failure the old file is left as it was, no partial
// file remains, and the plat::IoError propagates to the caller.
void WriteLyricFile(const std::string& path, const LyricFileContent& content);

} // namespace cantix
