// The private-profile operations. The same cases run against the real Windows
// calls (under Wine) and against the simulation's own implementation, so that
// the simulation is held to the behaviour of the real thing. Files in the
// cases are written in the layout Wine writes itself (no blank lines, no
// blanks around "=", CR LF after every line): Wine rewrites a whole file in
// that layout while Windows edits it in place, and only for such files do both
// leave the same bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#if CANTIX_SIM
#include "platform/sim/desktop.h"
#endif
#include "support/test_files.h"

namespace {

// Every case gets a file of its own: the Windows calls may cache a file they
// have seen, and a fresh name is never stale.
std::string CaseFile(const test::TestFiles& files, const std::string& name,
                     const std::optional<std::string>& content) {
    // A missing file and an empty one are different cases: without content nothing is written and
    // only the path is returned, while an empty string creates a file of zero bytes.
    const std::string file = name + ".ini";
    if (content) files.Write(file, *content);
    return files.Path(file);
}

// Counts the lines that begin with lineStart, without regard to case. Only the file's text is
// lowered, so lineStart must be given in lower case; "Font1Name=" would never match.
size_t CountLines(const std::string& bytes, const std::string& lineStart) {
    size_t n = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        // For a last line without CR LF, end is npos and substr takes everything that is left.
        const std::string line = bytes.substr(at, end == std::string::npos ? end : end - at);
        std::string lower;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 0x7F have where char is signed.
        for (char c : line.substr(0, lineStart.size()))
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == lineStart) ++n;
        if (end == std::string::npos) break;
        // Steps over both bytes of the line end. After a final CR LF this equals the size and ends
        // the loop, so no empty line is counted behind it.
        at = end + 2;
    }
    return n;
}

// --- defaults ------------------------------------------------------------------

struct MissingCase {
    // Serves as the file's name and as the suffix of the test's name, so it has to be unique
    // within its table and made of letters and digits only, as GoogleTest demands. The other case
    // tables use their names in the same way.
    const char* Name;
    std::optional<std::string> Content; // nothing: no file at all
    const char* Section;
    const char* Key;
};

// The empty class only ties the parameter type to a suite name; TEST_P then runs its body once for
// each row of the table. The suites below are built alike.
class ProfileMissing : public ::testing::TestWithParam<MissingCase> {};

// Two different numbers are asked for so that a fixed fallback inside the read could not pass. The
// empty text default must come back empty as well.
TEST_P(ProfileMissing, GivesTheDefaults) {
    const auto& c = GetParam();
    test::TestFiles files;
    const std::string path = CaseFile(files, c.Name, c.Content);
    EXPECT_EQ(plat::ProfileReadInt(c.Section, c.Key, -7, path), -7);
    EXPECT_EQ(plat::ProfileReadInt(c.Section, c.Key, 123456, path), 123456);
    EXPECT_EQ(plat::ProfileReadString(c.Section, c.Key, "fallback", path), "fallback");
    EXPECT_EQ(plat::ProfileReadString(c.Section, c.Key, "", path), "");
}

// The rows cover the near misses of a lookup: the right key in a later section or before any
// section, and a key that merely begins with the wanted name, as WidthX does with Width.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileMissing,
    ::testing::Values(
        MissingCase{"NoFile", std::nullopt, "Cantorama", "Width"},
        MissingCase{"EmptyFile", std::string(), "Cantorama", "Width"},
        MissingCase{"OtherSection", std::string("[Other]\r\nWidth=5\r\n"), "Cantorama", "Width"},
        MissingCase{"OtherKey", std::string("[Cantorama]\r\nHeight=5\r\n"), "Cantorama", "Width"},
        MissingCase{"KeyInLaterSection",
                    std::string("[Cantorama]\r\nHeight=5\r\n[Other]\r\nWidth=6\r\n"), "Cantorama",
                    "Width"},
        MissingCase{"KeyBeforeAnySection", std::string("Width=5\r\n[Cantorama]\r\nHeight=6\r\n"),
                    "Cantorama", "Width"},
        MissingCase{"PrefixOfKey", std::string("[Cantorama]\r\nWidthX=5\r\n"), "Cantorama",
                    "Width"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A key with nothing after "=" counts as present for text and as absent for numbers, so "fallback"
// is not used but 42 is.
TEST(ProfileDefaults, EmptyValueGivesTheIntegerDefaultButAnEmptyText) {
    test::TestFiles files;
    const std::string path = CaseFile(files, "empty", std::string("[S]\r\nk=\r\n"));
    EXPECT_EQ(plat::ProfileReadInt("S", "k", 42, path), 42);
    EXPECT_EQ(plat::ProfileReadString("S", "k", "fallback", path), "");
}

// The default is treated much like a value from the file, except that its leading blanks stay: "
// padded  " loses only the two at its end. Of 300 characters 254 come back.
TEST(ProfileDefaults, TextDefaultLosesTrailingBlanksAndIsCutTo254) {
    test::TestFiles files;
    const std::string path = CaseFile(files, "nofile", std::nullopt);
    EXPECT_EQ(plat::ProfileReadString("S", "k", "  padded  ", path), "  padded");
    const std::string longDefault(300, 'd');
    EXPECT_EQ(plat::ProfileReadString("S", "k", longDefault, path), longDefault.substr(0, 254));
}

// --- values ----------------------------------------------------------------------

struct ValueCase {
    const char* Name;
    // Written into the file as it stands, so a row can hold several lines or zero bytes. Rows with
    // a zero byte pass the length to the std::string constructor, which would otherwise stop at
    // that byte.
    std::string Line; // the key's line in section [Values], key "n"
    int Int;          // read with the default -99
    // One matching pair of outer quotes is removed, and the blanks inside it stay. The result
    // holds at most 254 characters.
    std::string Text; // read with the default "D"
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter.
// PrintToString escapes control characters, so such rows stay readable in the output.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.Line);
}

class ProfileValue : public ::testing::TestWithParam<ValueCase> {};

// The key stands between two others, so a value that ran past its line, or a search that stopped
// at the wrong one, would show in the result.
TEST_P(ProfileValue, ReadsAsIntegerAndText) {
    const auto& c = GetParam();
    test::TestFiles files;
    const std::string path =
        CaseFile(files, c.Name, "[Values]\r\nbefore=1\r\n" + c.Line + "\r\nafter=2\r\n");
    // The default -99 is expected only where nothing is left to read, as with n="" or a leading
    // zero byte; the text is then empty rather than "D". A value that is there but is no number
    // gives 0.
    EXPECT_EQ(plat::ProfileReadInt("Values", "n", -99, path), c.Int) << c.Line;
    EXPECT_EQ(plat::ProfileReadString("Values", "n", "D", path), c.Text) << c.Line;
}

// Numbers wrap at 32 bits instead of stopping at the limits: 4294967297 is 2^32 + 1 and reads as
// 1, and -2147483649 reads as 2147483647. Digits are taken up to the first one that does not fit
// the base, so 0o78 gives 7. Quoted text shows the room's edge: 253 characters come back whole,
// 254 lose one together with the closing quote, and 255 come back as 254.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileValue,
    ::testing::Values(
        ValueCase{"Positive", "n=42", 42, "42"}, ValueCase{"Negative", "n=-42", -42, "-42"},
        ValueCase{"PlusSign", "n=+17", 17, "+17"},
        ValueCase{"BlanksAroundValue", "n=  -42  ", -42, "-42"},
        ValueCase{"BlanksAroundKey", "  n  =7", 7, "7"},
        ValueCase{"TextAfterDigits", "n=12abc", 12, "12abc"},
        ValueCase{"BlankInsideNumber", "n=12 34", 12, "12 34"},
        ValueCase{"NotANumber", "n=abc", 0, "abc"}, ValueCase{"SignOnly", "n=-", 0, "-"},
        ValueCase{"Largest", "n=2147483647", INT_MAX, "2147483647"},
        ValueCase{"Smallest", "n=-2147483648", INT_MIN, "-2147483648"},
        ValueCase{"OnePastLargestWraps", "n=2147483648", INT_MIN, "2147483648"},
        ValueCase{"PastThirtyTwoBitsWraps", "n=4294967297", 1, "4294967297"},
        ValueCase{"EqualsInValue", "n=a=b", 0, "a=b"},
        ValueCase{"DoubleQuotes", "n=\"quoted text\"", 0, "quoted text"},
        ValueCase{"QuotesKeepInnerBlanks", "n=\"  in  \"", 0, "  in  "},
        ValueCase{"SingleQuotes", "n='single'", 0, "single"},
        ValueCase{"QuotedNumber", "n=\"12\"", 12, "12"},
        ValueCase{"UnmatchedQuotes", "n=\"mixed'", 0, "\"mixed'"},
        ValueCase{"UpperCaseKey", "N=5", 5, "5"},
        ValueCase{"LongTextIsCut", "n=" + std::string(300, 'x'), 0, std::string(254, 'x')},
        ValueCase{"LongNumberWraps", "n=99999999999999999999", 1661992959, "99999999999999999999"},
        ValueCase{"NegativeWraps", "n=-2147483649", INT_MAX, "-2147483649"},
        ValueCase{"LeadingZerosAreDecimal", "n=010", 10, "010"},
        // Hexadecimal, octal and binary by a lower-case prefix after the sign.
        ValueCase{"Hex", "n=0x10", 16, "0x10"},
        ValueCase{"HexDigitsInEitherCase", "n=0xaBcDeF", 0xABCDEF, "0xaBcDeF"},
        ValueCase{"HexWithSign", "n=-0x10", -16, "-0x10"},
        ValueCase{"HexPlusSign", "n=+0x1f", 31, "+0x1f"},
        ValueCase{"HexAllBitsSet", "n=0xFFFFFFFF", -1, "0xFFFFFFFF"},
        ValueCase{"HexHighBit", "n=0x80000000", INT_MIN, "0x80000000"},
        ValueCase{"HexPastThirtyTwoBitsWraps", "n=0x123456789", 0x23456789, "0x123456789"},
        ValueCase{"HexStopsAtANonDigit", "n=0x1g", 1, "0x1g"},
        ValueCase{"HexWithoutDigits", "n=0x", 0, "0x"},
        ValueCase{"HexInQuotes", "n=\"0x10\"", 16, "0x10"},
        ValueCase{"UpperCasePrefixIsNoPrefix", "n=0X10", 0, "0X10"},
        ValueCase{"PrefixAfterAZero", "n=00x10", 0, "00x10"},
        ValueCase{"BlankAfterPrefix", "n=0x 10", 0, "0x 10"},
        ValueCase{"SignAfterPrefix", "n=0x-1", 0, "0x-1"}, ValueCase{"Octal", "n=0o17", 15, "0o17"},
        ValueCase{"OctalStopsAtEight", "n=0o78", 7, "0o78"},
        ValueCase{"Binary", "n=0b101", 5, "0b101"},
        ValueCase{"BinaryStopsAtTwo", "n=0b12", 1, "0b12"},
        ValueCase{"TwoSigns", "n=+-1", 0, "+-1"}, ValueCase{"BlankAfterSign", "n=- 5", 0, "- 5"},
        // Blanks and control characters before the number are skipped.
        ValueCase{"QuotedLeadingBlanks", "n=\"  -12\"", -12, "  -12"},
        ValueCase{"ControlCharactersBefore", "n=\x01\x1f 12", 12, "\x01\x1f 12"},
        ValueCase{"DeleteIsNoBlank",
                  "n=\x7f"
                  "12",
                  0,
                  "\x7f"
                  "12"},
        ValueCase{"QuotedBlankOnly", "n=\" \"", 0, " "},
        ValueCase{"EmptyQuotes", "n=\"\"", -99, ""},
        // The number is read from the value's first 29 characters only.
        ValueCase{"ThirtyDigitsReadAsTwentyNine", "n=" + std::string(30, '1'), 1729917383,
                  std::string(30, '1')},
        ValueCase{"TwentyNineDigits", "n=" + std::string(29, '1'), 1729917383,
                  std::string(29, '1')},
        ValueCase{"NumberAfterTwentyNineBlanks", "n=\"" + std::string(29, ' ') + "5\"", 0,
                  std::string(29, ' ') + "5"},
        // A quoted value one character too long for the room loses its last
        // inner character with the closing quote.
        ValueCase{"QuotedTwentyNineDigitsReadAsTwentyEight", "n=\"" + std::string(29, '1') + "\"",
                  1461481927, std::string(29, '1')},
        // White space around the value goes, control characters stay; a
        // zero byte ends the value, and so does a lone carriage return.
        ValueCase{"VerticalTabAndFormFeedAround", "n=\v\f12\v", 12, "12"},
        ValueCase{"EndOfFileMarkAround",
                  "n=\x1a"
                  "12\x1a",
                  12, "12"},
        ValueCase{"OtherControlCharacterKept", "n=ab\x01", 0, "ab\x01"},
        ValueCase{"ZeroByteEndsTheValue",
                  std::string("n=12\0"
                              "34",
                              7),
                  12, "12"},
        ValueCase{"ZeroByteAfterABlank", std::string("n=ab \0 ", 7), 0, "ab "},
        ValueCase{"ZeroByteFirst",
                  std::string("n=\0"
                              "12",
                              5),
                  -99, ""},
        ValueCase{"CarriageReturnEndsTheLine", "n=ab\rcd", 0, "ab"},
        ValueCase{"CarriageReturnBeforeTheKey", "x=1\rn=7", 7, "7"},
        ValueCase{"QuotedTextFillingTheRoom", "n=\"" + std::string(253, 'q') + "\"", 0,
                  std::string(253, 'q')},
        ValueCase{"QuotedTextOneTooLong", "n=\"" + std::string(254, 'q') + "\"", 0,
                  std::string(253, 'q')},
        ValueCase{"QuotedTextTwoTooLong", "n=\"" + std::string(255, 'q') + "\"", 0,
                  std::string(254, 'q')}),
    [](const auto& info) { return std::string(info.param.Name); });

struct MatchCase {
    const char* Name;
    std::string Content;
    const char* Section;
    const char* Key;
    // Compared as a number and, through std::to_string, as text, so the value in the file must be
    // spelled just as to_string prints it, without a plus sign or leading zeros.
    int Expected;
};

class ProfileMatch : public ::testing::TestWithParam<MatchCase> {};

// Both reads have to choose the same line. Their defaults, -1 and "D", are not expected by any
// row, so a key that is not found always fails.
TEST_P(ProfileMatch, FindsTheKeyOfTheRightSection) {
    const auto& c = GetParam();
    test::TestFiles files;
    const std::string path = CaseFile(files, c.Name, c.Content);
    EXPECT_EQ(plat::ProfileReadInt(c.Section, c.Key, -1, path), c.Expected);
    EXPECT_EQ(plat::ProfileReadString(c.Section, c.Key, "D", path), std::to_string(c.Expected));
}

// The first of two equal keys wins, and a lone CR or LF ends a line as CR LF does. Lines without a
// key, comments and a stray "]" inside the section are passed over and do not end it.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileMatch,
    ::testing::Values(
        MatchCase{"SectionAndKeyInOtherCase", "[Cantorama]\r\nLineHeight=30\r\n", "cANTORAMA",
                  "lineheight", 30},
        MatchCase{"SameKeyInTwoSections",
                  "[First]\r\nKey=1\r\n[Second]\r\nKey=2\r\n[Third]\r\nKey=3\r\n", "SECOND", "key",
                  2},
        MatchCase{"KeyBeforeAnySectionIsNotInIt", "Key=9\r\n[Sec]\r\nKey=1\r\n", "Sec", "Key", 1},
        MatchCase{"FirstOfTwoEqualKeys", "[Sec]\r\nKey=1\r\nKEY=2\r\n", "Sec", "Key", 1},
        MatchCase{"GarbageAround",
                  "\x01\x02garbage\r\n[Sec]\r\ngarbage line\r\n;comment\r\n=novalue\r\n]\r\n"
                  "Key=3\r\nmore garbage\r\n\x01\x7f\r\n",
                  "Sec", "Key", 3},
        MatchCase{"LastLineWithoutLineEnd", "[Sec]\r\nKey=4", "Sec", "Key", 4},
        MatchCase{"LineFeedsOnly", "[Sec]\nOther=1\nKey=5\n", "Sec", "Key", 5},
        MatchCase{"CarriageReturnsOnly", "[Sec]\rOther=1\rKey=6\r", "Sec", "Key", 6},
        MatchCase{"WhiteSpaceAroundNames", "\v[\vSec\f]\n\fKey\v=7\n", "Sec", "Key", 7}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file the settings fuzzer found: a carriage return, then zero bytes
// before the line feed, after a font name.
TEST(ProfileFiles, ValueEndingInACarriageReturnBeforeZeroBytes) {
    // Opened in binary mode, since text mode on Windows would change the line ends that this case
    // is about.
    std::ifstream in(std::string(CANTIX_TEST_DATA) +
                         "/profile/value_ending_in_cr_before_zero_bytes.ini",
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Checks that the file could be opened: a failed open marks the stream, while copying through
    // rdbuf leaves the stream's own state alone.
    ASSERT_TRUE(in) << "fixture missing";
    test::TestFiles files;
    // The bytes are copied into a file of the test's own, so the fixture itself is never handed to
    // the profile calls.
    const std::string path = CaseFile(files, "found", bytes.str());
    // The value must end at the carriage return, with neither that nor the zero bytes in the text.
    // The two reads that follow show that the other keys of the file can still be found.
    EXPECT_EQ(plat::ProfileReadString("Cantorama", "Font2Name", "D", path), "MS Sans Serif");
    EXPECT_EQ(plat::ProfileReadString("Cantorama", "Font1Name", "D", path), "MS Sans Serif");
    EXPECT_EQ(plat::ProfileReadInt("Cantorama", "Font2Size", -1, path), 10);
}

// --- writing ---------------------------------------------------------------------

struct WriteCase {
    const char* Name;
    // An empty string here would mean an existing file without content, which is not the same as
    // no file.
    std::optional<std::string> Before; // nothing: no file yet
    const char* Section;
    const char* Key;
    const char* Value;
    // The whole file as it must be afterwards, not just the changed line, so damage to any other
    // line shows up too.
    std::string After;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

// Each write is checked twice, by the bytes of the file and by reading the value back. A row's
// value must therefore survive the reading rules: no outer quotes or blanks, and at most 254
// characters.
TEST_P(ProfileWrite, LeavesExactlyTheseBytes) {
    const auto& c = GetParam();
    test::TestFiles files;
    const std::string path = CaseFile(files, c.Name, c.Before);
    EXPECT_TRUE(plat::ProfileWriteString(c.Section, c.Key, c.Value, path));
    EXPECT_EQ(plat::ReadFileBytes(path), c.After);
    EXPECT_EQ(plat::ProfileReadString(c.Section, c.Key, "D", path), c.Value);
}

// Holds what a write could damage: a comment, a key before any section, a line that is no key, and
// Font1Name in two sections. Many tests below rely on its exact content, such as Mode=2 and
// Font1Name=Keep, and the table spells out its lines again, so a change here has to be made there
// as well.
const std::string Sample = "; settings of the plug-in\r\n"
                           "loose=1\r\n"
                           "[Cantorama]\r\n"
                           "Font1Size=10\r\n"
                           "Font1Name=Arial\r\n"
                           "garbage line\r\n"
                           "Mode=2\r\n"
                           "[Other]\r\n"
                           "Font1Name=Keep\r\n";

// A replaced key keeps its place, and a new one goes behind the last line of its section, so
// Height lands after Mode=2 and before [Other]. A key above the first section belongs to none:
// writing "loose" to [Cantorama] leaves loose=1 alone and adds a second line.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileWrite,
    ::testing::Values(
        WriteCase{"CreatesFile", std::nullopt, "Cantorama", "Width", "275",
                  "[Cantorama]\r\nWidth=275\r\n"},
        WriteCase{"ReplacesInPlace", Sample, "Cantorama", "Font1Name", "Times New Roman",
                  "; settings of the plug-in\r\nloose=1\r\n[Cantorama]\r\nFont1Size=10\r\n"
                  "Font1Name=Times New Roman\r\ngarbage line\r\nMode=2\r\n[Other]\r\n"
                  "Font1Name=Keep\r\n"},
        WriteCase{"ReplacesInTheLastSection", Sample, "Other", "Font1Name", "",
                  "; settings of the plug-in\r\nloose=1\r\n[Cantorama]\r\nFont1Size=10\r\n"
                  "Font1Name=Arial\r\ngarbage line\r\nMode=2\r\n[Other]\r\nFont1Name=\r\n"},
        WriteCase{"AddsKeyAtTheEndOfItsSection", Sample, "Cantorama", "Height", "-116",
                  "; settings of the plug-in\r\nloose=1\r\n[Cantorama]\r\nFont1Size=10\r\n"
                  "Font1Name=Arial\r\ngarbage line\r\nMode=2\r\nHeight=-116\r\n[Other]\r\n"
                  "Font1Name=Keep\r\n"},
        WriteCase{"AppendsSection", Sample, "New", "Key", "v", Sample + "[New]\r\nKey=v\r\n"},
        WriteCase{"KeyBeforeAnySectionStaysOutside", Sample, "Cantorama", "loose", "2",
                  "; settings of the plug-in\r\nloose=1\r\n[Cantorama]\r\nFont1Size=10\r\n"
                  "Font1Name=Arial\r\ngarbage line\r\nMode=2\r\nloose=2\r\n[Other]\r\n"
                  "Font1Name=Keep\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Checked by counting lines rather than by comparing bytes, so the test does not depend on which
// spelling of the section and key the file ends up with.
TEST(ProfileWriting, MatchesSectionAndKeyWithoutRegardToCase) {
    test::TestFiles files;
    const std::string path = CaseFile(files, "case", Sample);
    EXPECT_TRUE(plat::ProfileWriteString("CANTORAMA", "font1name", "Courier", path));
    const std::string after = plat::ReadFileBytes(path);
    // A second header would mean that the write had missed the section because of its case and had
    // appended a new one.
    EXPECT_EQ(CountLines(after, "[cantorama]"), 1u) << after;
    EXPECT_EQ(CountLines(after, "font1name="), 2u) << after; // one per section
    // The old value must be gone; a line added beside it would leave it in the file.
    EXPECT_EQ(CountLines(after, "font1name=arial"), 0u) << after;
    EXPECT_EQ(plat::ProfileReadString("Cantorama", "Font1Name", "D", path), "Courier");
    // The key of the same name in the other section must not have been touched.
    EXPECT_EQ(plat::ProfileReadString("Other", "Font1Name", "D", path), "Keep");
    EXPECT_EQ(plat::ProfileReadInt("Cantorama", "Mode", -1, path), 2);
}

// Appends rather than uses operator+, which trips a false -Wrestrict warning
// of the mingw g++ 12 at -O3.
std::string KeyFor(long long v) {
    // The sign becomes part of the key, so -325 gives "K-325", and 1 and -1 have separate keys.
    std::string key = "K";
    key += std::to_string(v);
    return key;
}

// Covers zero, both signs and both ends of the int range, each under its own key in one growing
// file.
TEST(ProfileWriting, SignedValuesReadBack) {
    test::TestFiles files;
    const std::string path = CaseFile(files, "signed", std::nullopt);
    for (int v : {0, 1, -1, -325, 65280, 0x400040, INT_MAX, INT_MIN}) {
        const std::string key = KeyFor(v);
        EXPECT_TRUE(plat::ProfileWriteString("Cantorama", key, std::to_string(v), path));
        // The default 7 is not among the values, so a failed read cannot pass for a right one.
        EXPECT_EQ(plat::ProfileReadInt("Cantorama", key, 7, path), v) << key;
    }
    // Rewriting every key again keeps one line per key.
    for (int v : {0, 1, -1, -325, 65280, 0x400040, INT_MAX, INT_MIN})
        plat::ProfileWriteString("Cantorama", KeyFor(v), std::to_string(-static_cast<long long>(v)),
                                 path);
    // The second pass wrote the negated values. It negates in long long because 2147483648, the
    // negative of INT_MIN, does not fit in an int.
    const std::string after = plat::ReadFileBytes(path);
    // Only key lines begin with "k", as the section header begins with "[". Eight values leave
    // eight lines, so the second pass replaced lines and added none.
    EXPECT_EQ(CountLines(after, "k"), 8u) << after;
    EXPECT_EQ(plat::ProfileReadInt("Cantorama", KeyFor(-325), 7, path), 325);
}

TEST(ProfileWriting, ManyKeysInTheirOrder) {
    // The plug-in writes its 46 keys one call each into a missing file.
    test::TestFiles files;
    const std::string path = CaseFile(files, "many", std::nullopt);
    // The expected file is put together next to the writes: one header, then the keys in the order
    // of the calls, ending with Key45=135.
    std::string expected = "[Cantorama]\r\n";
    for (int i = 0; i < 46; ++i) {
        const std::string key = "Key" + std::to_string(i);
        // An ASSERT ends the test at the first failed write, because every later comparison would
        // then fail as well.
        ASSERT_TRUE(plat::ProfileWriteString("Cantorama", key, std::to_string(i * 3), path));
        expected += key + "=" + std::to_string(i * 3) + "\r\n";
    }
    EXPECT_EQ(plat::ReadFileBytes(path), expected);
    // Key1 is also the beginning of Key10 to Key19, so these reads show that whole names are
    // compared: Key1 must give 3 and Key10 must give 30.
    for (int i = 0; i < 46; ++i)
        EXPECT_EQ(plat::ProfileReadInt("Cantorama", "Key" + std::to_string(i), -1, path), i * 3);
}

// The write may create a file but not the directory for it. It reports the failure by its return
// value and leaves nothing behind.
TEST(ProfileWriting, FailsQuietlyInAMissingDirectory) {
    test::TestFiles files;
    const std::string path = files.Path("missing\\plugin.ini");
    EXPECT_FALSE(plat::ProfileWriteString("Cantorama", "Width", "275", path));
    EXPECT_FALSE(plat::FileExists(path));
    EXPECT_EQ(files.List(), std::vector<std::string>{});
}

// --- files that must not be written -------------------------------------------

TEST(ProfileUnreadable, GivesTheDefaultsAndIsNeverWritten) {
    test::TestFiles files;
    const std::string path = CaseFile(files, "unreadable", Sample);
    {
        // The file is unreadable for as long as this object lives. The inner block ends it before
        // the content is compared, as that comparison has to read the file.
        const test::UnreadableFile held(files, "unreadable.ini");
        // The file holds Mode=2, so a result of -1 shows that an unreadable file is treated like a
        // missing one when reading.
        EXPECT_EQ(plat::ProfileReadInt("Cantorama", "Mode", -1, path), -1);
        EXPECT_EQ(plat::ProfileReadString("Other", "Font1Name", "D", path), "D");
        // Writing must not treat it like a missing file: starting from nothing would replace all
        // the settings with one key. Both a replaced key and a new section are tried.
        EXPECT_FALSE(plat::ProfileWriteString("Cantorama", "Mode", "1", path));
        EXPECT_FALSE(plat::ProfileWriteString("New", "Key", "v", path));
    }
    EXPECT_EQ(files.Read("unreadable.ini"), Sample);
    // The directory must hold the one file only, so a refused write leaves no helper file next to
    // it.
    EXPECT_EQ(files.List(), std::vector<std::string>{"unreadable.ini"});
}

TEST(ProfileReadOnly, ReadsButIsNeverWritten) {
    test::TestFiles files;
    const std::string path = CaseFile(files, "readonly", Sample);
    files.SetReadOnly("readonly.ini", true);
    // The flag is tried out first, since a process with enough rights can write the file in spite
    // of it and the checks below would then mean nothing. With CANTIX_UNPRIVILEGED set the run
    // promises that the flag holds, so the skip becomes a failure.
    if (!files.ReadOnlyIsEnforced("readonly.ini")) {
        // scripts/wine-run-unprivileged runs this case where it can hold.
        if (std::getenv("CANTIX_UNPRIVILEGED")) FAIL() << "a read-only file opens for writing";
        GTEST_SKIP() << "this process may write read-only files (Wine run as root)";
    }
    // In contrast to the unreadable file, reading works here and gives the stored 2 rather than
    // the default.
    EXPECT_EQ(plat::ProfileReadInt("Cantorama", "Mode", -1, path), 2);
    EXPECT_FALSE(plat::ProfileWriteString("Cantorama", "Mode", "1", path));
    EXPECT_FALSE(plat::ProfileWriteString("New", "Key", "v", path));
    EXPECT_EQ(files.Read("readonly.ini"), Sample);
    // The failed writes must not have cleared the flag on their way.
    EXPECT_TRUE(files.IsReadOnly("readonly.ini"));
    EXPECT_EQ(files.List(), std::vector<std::string>{"readonly.ini"});
    EXPECT_EQ(plat::ProfileReadString("Other", "Font1Name", "D", path), "Keep");

    // Once writable again, the same write goes through.
    files.SetReadOnly("readonly.ini", false);
    // Shows that the flag alone was the reason for the refusals above, not the path or the
    // arguments.
    EXPECT_TRUE(plat::ProfileWriteString("Cantorama", "Mode", "1", path));
    EXPECT_EQ(plat::ProfileReadInt("Cantorama", "Mode", -1, path), 1);
}

// --- a run of calls on one file ------------------------------------------------

// A run reads and writes as the single calls do: each write reaches the file
// at once, the reads after it see it, and the file ends as the same calls
// one by one leave it.
TEST(ProfileRun, ActsAsTheSameCallsOneByOne) {
    // Two files start with the same content: one is changed through the run, the other by single
    // calls, and the two are compared after every step.
    test::TestFiles files;
    const std::string runPath = CaseFile(files, "run", Sample);
    const std::string onePath = CaseFile(files, "one", Sample);
    struct Write {
        const char *Section, *Key, *Value;
    };
    // The steps build on each other: "new" must find the section [New] that the step before it
    // created, which works only if the run sees its own writes. The last one stores an empty
    // value, which has to read back as empty and not as the default "D".
    const Write writes[] = {{"Cantorama", "Font1Name", "Courier"},
                            {"CANTORAMA", "Height", "-116"},
                            {"New", "Key", "v"},
                            {"new", "Second", "2"},
                            {"Other", "font1name", ""}};
    plat::ProfileFile run(runPath);
    EXPECT_EQ(run.ReadInt("Cantorama", "Mode", -1), 2);
    EXPECT_EQ(run.ReadString("Other", "Font1Name", "D"), "Keep");
    for (const Write& w : writes) {
        // Adds the section and key to the message of any check that fails within this pass of the
        // loop.
        SCOPED_TRACE(std::string(w.Section) + "/" + w.Key);
        EXPECT_TRUE(run.WriteString(w.Section, w.Key, w.Value));
        EXPECT_TRUE(plat::ProfileWriteString(w.Section, w.Key, w.Value, onePath));
        // Compared inside the loop, because a run that held its writes back until the end would
        // pass a single comparison after it.
        EXPECT_EQ(plat::ReadFileBytes(runPath), plat::ReadFileBytes(onePath));
        EXPECT_EQ(run.ReadString(w.Section, w.Key, "D"), w.Value);
    }
    // Height was written under "CANTORAMA" and is read under another spelling, so the lookup
    // within a run ignores case too.
    EXPECT_EQ(run.ReadInt("Cantorama", "Height", 0), -116);
    EXPECT_EQ(run.ReadString("Cantorama", "Font1Size", "D"), "10");
    EXPECT_EQ(run.ReadString("Missing", "Key", "D"), "D");
}

// Making the run and reading from it must leave the disk alone; only a write may bring the file
// into being.
TEST(ProfileRun, CreatesAMissingFileAtItsFirstWrite) {
    test::TestFiles files;
    const std::string path = CaseFile(files, "created", std::nullopt);
    plat::ProfileFile run(path);
    EXPECT_EQ(run.ReadInt("Cantorama", "Width", 275), 275);
    EXPECT_FALSE(plat::FileExists(path));
    EXPECT_TRUE(run.WriteString("Cantorama", "Width", "300"));
    // The second write has to extend the file that the first one created, under the same header,
    // and not start it anew.
    EXPECT_TRUE(run.WriteString("Cantorama", "Height", "116"));
    EXPECT_EQ(plat::ReadFileBytes(path), "[Cantorama]\r\nWidth=300\r\nHeight=116\r\n");
    EXPECT_EQ(run.ReadInt("Cantorama", "Width", 275), 300);
}

TEST(ProfileRun, AnUnreadableFileGivesDefaultsAndIsNeverWritten) {
    test::TestFiles files;
    const std::string path = CaseFile(files, "unreadable-run", Sample);
    {
        // Declared before the run, so the file is unreadable when the run is made and stays so
        // until after the run is gone.
        const test::UnreadableFile held(files, "unreadable-run.ini");
        plat::ProfileFile run(path);
        EXPECT_EQ(run.ReadInt("Cantorama", "Mode", -1), -1);
        EXPECT_FALSE(run.WriteString("Cantorama", "Mode", "1"));
        // The refused value must not live on inside the run: after the failed write the read still
        // gives the default and not "1".
        EXPECT_EQ(run.ReadString("Cantorama", "Mode", "D"), "D");
    }
    EXPECT_EQ(files.Read("unreadable-run.ini"), Sample);
}

#if CANTIX_SIM
// The simulation reads the file once for a whole run, however many keys it
// reads and writes and however large the file is; each single call reads it
// once.
TEST(ProfileRun, ReadsTheFileOnceForTheWholeRun) {
    test::TestFiles files;
    // Behind the sample follow 2000 sections, each with Waves set to its number modulo 30, so the
    // right value for any section can be worked out.
    std::string big = Sample;
    for (int i = 0; i < 2000; ++i)
        big += "[Set" + std::to_string(i) + "]\r\nWaves=" + std::to_string(i % 30) + "\r\n";
    const std::string path = CaseFile(files, "big", big);
    // The simulated desktop keeps a count of reads for each path, which is what the checks at the
    // end look at.
    plat::sim::Desktop& desk = plat::sim::Desktop::Current();
    {
        // The block ends the run before the count is taken, so a read made while closing it would
        // be counted as well.
        plat::ProfileFile run(path);
        // Reads every fiftieth section from Set0 to Set1950. Set50, for instance, gives 50 % 30 =
        // 20, and the default -1 can never be a remainder.
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(run.ReadInt("Set" + std::to_string(i * 50), "Waves", -1), i * 50 % 30);
        // One write replaces a value in the middle of the file, where Set7 held 7, and the other
        // adds a key to the very last section. The reads after them must see both without a new
        // read of the file.
        EXPECT_TRUE(run.WriteString("Set7", "Waves", "3"));
        EXPECT_TRUE(run.WriteString("Set1999", "Mode", "1"));
        EXPECT_EQ(run.ReadInt("Set7", "Waves", -1), 3);
        EXPECT_EQ(run.ReadInt("Set1999", "Mode", -1), 1);
        // The new key in the last section leaves its neighbour alone: 1999 % 30 is 19.
        EXPECT_EQ(run.ReadInt("Set1999", "Waves", -1), 1999 % 30);
    }
    EXPECT_EQ(desk.FileReads(path), 1);
    EXPECT_EQ(plat::ProfileReadInt("Set7", "Waves", -1, path), 3);
    EXPECT_EQ(plat::ProfileReadInt("Set8", "Waves", -1, path), 8);
    // One read for the whole run and one for each of the two single calls make 3.
    EXPECT_EQ(desk.FileReads(path), 3);
}

// Windows edits the file in place and so keeps every other byte, blank lines
// and odd spacing included. Wine rewrites the file in its own layout, so only
// the simulation is held to this here.
struct InPlaceCase {
    // The fields have the same meaning as in WriteCase, but Before is always given, as each case
    // edits an existing file.
    const char* Name;
    std::string Before;
    const char* Section;
    const char* Key;
    const char* Value;
    std::string After;
};

class ProfileInPlace : public ::testing::TestWithParam<InPlaceCase> {};

// Compares the bytes only; unlike the write table above, it does not read the value back.
TEST_P(ProfileInPlace, KeepsEveryOtherByte) {
    const auto& c = GetParam();
    test::TestFiles files;
    const std::string path = CaseFile(files, c.Name, c.Before);
    EXPECT_TRUE(plat::ProfileWriteString(c.Section, c.Key, c.Value, path));
    EXPECT_EQ(plat::ReadFileBytes(path), c.After);
}

// A replaced line keeps its key's spelling and its line end but loses the blanks around "=":
// "MyKey = old" becomes "MyKey=new". A new line goes before the blank lines that close its section
// and ends in CR LF, even in a file that uses lone carriage returns. A last line without an end
// gets one only when something is added behind it. A header without its "]" opens no section, so
// the key after it still belongs to [A].
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileInPlace,
    ::testing::Values(
        InPlaceCase{"BlankLinesAndSpacing", "[A]\r\n  spaced = 1 \r\n\r\n[B]\r\nk=1\r\n\r\n", "A",
                    "new", "2", "[A]\r\n  spaced = 1 \r\nnew=2\r\n\r\n[B]\r\nk=1\r\n\r\n"},
        InPlaceCase{"ReplacedLineKeepsItsKeySpellingAndLineEnd", "[A]\nMyKey = old\nz=1\n", "a",
                    "MYKEY", "new", "[A]\nMyKey=new\nz=1\n"},
        InPlaceCase{"LastLineGetsALineEnd", "[A]\r\nk=1", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
        InPlaceCase{"NewSectionAfterALastLineWithoutEnd", "[A]\r\nk=1", "B", "j", "2",
                    "[A]\r\nk=1\r\n[B]\r\nj=2\r\n"},
        InPlaceCase{"EmptySection", "[A]\r\n\r\n[B]\r\n", "A", "k", "v",
                    "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        InPlaceCase{"BinaryGarbageKept", "\xff\xfe\x01\r\n[A]\r\n\x80\x81=\r\nk=1\r\n\x1a\r\n", "A",
                    "k", "2", "\xff\xfe\x01\r\n[A]\r\n\x80\x81=\r\nk=2\r\n\x1a\r\n"},
        InPlaceCase{"CarriageReturnLineEndsKept", "[A]\rk=1\rz=2", "A", "k", "3", "[A]\rk=3\rz=2"},
        InPlaceCase{"NewKeyAfterACarriageReturn", "[A]\rk=1\r", "A", "j", "2", "[A]\rk=1\rj=2\r\n"},
        InPlaceCase{"UnclosedBracketIsNoSection", "[A]\r\n[B\r\nk=1\r\n", "A", "k", "2",
                    "[A]\r\n[B\r\nk=2\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });
#endif

} // namespace
