// The import filter, the import of a file's lines and the artist and title
// guess from a playlist title.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "editor/text_import.h"

namespace {

using cantix::CleanImportLine;
using cantix::GuessArtistAndTitle;
using cantix::ImportedLines;

TEST(CleanImportLine, TableOfLines) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  \t<p>Hello <b>World</b></p>", "Hello World"},
        {"\t  <i>x</i>", "  x"},                // spaces behind a tab stay
        {"|<a href=x>link</a>", ""},            // a "|" line with a tag is dropped
        {"|plain", "|plain"},                   // without a "<" it stays
        {"a > b <c>", ""},                      // the first ">" comes before the first "<"
        {"x < y", ""},                          // no ">" follows
        {"Rock &amp; Roll", "Rock &amp; Roll"}, // entities stay
        {"   ", ""},
        {"\t\t", ""},
        {"", ""},
        {"  plain text  ", "plain text  "}, // trailing blanks stay
        {"<br>", ""},
        {"a<b>c<d>e", "ace"},
        {"<<x>>", ">"},         // the first "<" to the first ">", then no "<" is left
        {"x <b> y", "x  y"},    // blanks around a removed tag stay
        {" \t <i>y</i>", " y"}, // spaces, then tabs, then the blank after them stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanImportLine(c.in), c.out) << "line: '" << c.in << "'";
}

TEST(CleanImportLine, KeepsWordTagsOnlyWhenAsked) {
    struct Case {
        const char* in;
        const char* kept; // keepWordTags
        const char* cut;  // the classic filter
    };
    const Case cases[] = {
        {"<00:01.00>Hello <00:01.50>world", "<00:01.00>Hello <00:01.50>world", "Hello world"},
        {"[00:01]<00:01.00>a <b>bold</b> <00:02.00>", "[00:01]<00:01.00>a bold <00:02.00>",
         "[00:01]a bold "},
        {"<0:1.0>not a tag", "not a tag", "not a tag"},
        {"<00:01.00>a > b <c>", "", ""}, // a stray ">" before the next tag
        {"<00:01.00>x < y", "", ""},     // no ">" follows the "<"
        {"|<00:01.00>x", "", ""},        // a "|" line with a "<" is dropped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CleanImportLine(c.in, true), c.kept) << "line: '" << c.in << "'";
        EXPECT_EQ(CleanImportLine(c.in), c.cut) << "line: '" << c.in << "'";
    }
    EXPECT_EQ(ImportedLines("[00:01]<00:01.00>a\n<p></p>\n", true, true),
              (std::vector<std::string>{"[00:01]<00:01.00>a"}));
}

// The filter's rule taken literally: one tag cut per round, each time from
// the first "<" to the first ">" of what is left.
std::string CutOneTagPerRound(std::string s) {
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    s.erase(0, std::min(s.find_first_not_of('\t'), s.size()));
    if (s.empty() || s.find('<') == std::string::npos) return s;
    if (s.front() == '|') return {};
    for (std::size_t p; (p = s.find('<')) != std::string::npos;) {
        const std::size_t q = s.find('>');
        if (q == std::string::npos || q < p) return {};
        s.erase(p, q - p + 1);
    }
    return s;
}

TEST(CleanImportLine, EveryShortLineGivesWhatCuttingTagByTagGives) {
    // Every line of up to 7 characters made of those the rule looks at.
    const std::string alphabet = "<>a \t|";
    std::vector<std::string> lines{""};
    for (std::size_t begin = 0, length = 0; length < 7; ++length) {
        const std::size_t end = lines.size();
        for (std::size_t i = begin; i < end; ++i)
            for (char c : alphabet) {
                std::string longer = lines[i];
                longer.push_back(c);
                lines.push_back(std::move(longer));
            }
        begin = end;
    }
    ASSERT_GT(lines.size(), 300'000u);
    for (const std::string& line : lines)
        ASSERT_EQ(CleanImportLine(line), CutOneTagPerRound(line)) << "line: '" << line << "'";
}

TEST(CleanImportLine, LongLinesOfTags) {
    std::string bold, empty, mixed;
    for (int i = 0; i < 100'000; ++i) {
        bold += "<b>";
        empty += "<>";
        const char digit = static_cast<char>('0' + i % 10);
        mixed.append("w<i>").push_back(digit);
    }
    EXPECT_EQ(CleanImportLine(bold), "");
    EXPECT_EQ(CleanImportLine(empty), "");
    std::string words;
    for (int i = 0; i < 100'000; ++i)
        words.append("w").push_back(static_cast<char>('0' + i % 10));
    EXPECT_EQ(CleanImportLine(mixed), words);
    // A stray ">" behind the last tag stays; one before the next "<" empties the line.
    EXPECT_EQ(CleanImportLine(std::string(bold).append("x>")), "x>");
    EXPECT_EQ(CleanImportLine(std::string(bold).append("x>y<z>")), "");
}

TEST(ImportedLines, KeepsCleanedLinesAndDropsEmptyOnes) {
    EXPECT_EQ(ImportedLines("<html>\r\n<body>\r\n  <p>One</p>\r\n\r\n\tTwo\r\n</body>", false),
              (std::vector<std::string>{"One", "Two"}));
    // A file of tags and blank lines only fills nothing, and so does an
    // empty one.
    EXPECT_TRUE(
        ImportedLines("<html>\r\n\r\n  \r\n<br><p></p>\r\n\t\r\n</html>\r\n", false).empty());
    EXPECT_TRUE(ImportedLines("", false).empty());
}

TEST(ImportedLines, LineEndsFollowTheChosenRule) {
    // The plug-in's own rule: only CR ends a line, a lone LF stays in it.
    EXPECT_EQ(ImportedLines("a\nb\r\nc", false), (std::vector<std::string>{"a\nb", "c"}));
    EXPECT_EQ(ImportedLines("a\nb\r\nc", true), (std::vector<std::string>{"a", "b", "c"}));
    // The character 26 ends the text.
    EXPECT_EQ(ImportedLines("a\r\n\x1A"
                            "b\r\n",
                            false),
              (std::vector<std::string>{"a"}));
}

TEST(GuessArtistAndTitle, TableOfTitles) {
    struct Case {
        const char* title;
        std::optional<std::pair<std::string, std::string>> guess;
    };
    const Case cases[] = {
        {"Singer - Song", {{"Singer", "Song"}}},
        {"Singer-Song", {{"Singer", "Song"}}},
        {"A - B - C", {{"A", "B - C"}}},
        {"A-B - C", {{"A-B", "C"}}}, // the three-character separator first
        {"No hyphen here", std::nullopt},
        {"", std::nullopt},
        {"-Song", {{"", "Song"}}},
        {"Band - ", {{"Band", ""}}},
    };
    for (const Case& c : cases) {
        const auto g = GuessArtistAndTitle(c.title);
        ASSERT_EQ(g.has_value(), c.guess.has_value()) << c.title;
        if (!g) continue;
        EXPECT_EQ(g->Artist, c.guess->first) << c.title;
        EXPECT_EQ(g->Title, c.guess->second) << c.title;
    }
}

} // namespace
