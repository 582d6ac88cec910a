#pragma once
// The line rules of the plug-in's text files.
//
// Reading: a carriage return (13) ends a line, and a line feed (10) right
// after it belongs to that line end; a line feed alone does not end a line and
// stays in the text. The character 26 ends the text, as does the end of the
// bytes; a last line without a line end is a line like the others, but
// nothing after the last line end makes no extra empty line.
// Writing: every line ends in carriage return and line feed.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The lines of bytes, as views into bytes (which must outlive them).
std::vector<std::string_view> SplitTextLines(std::string_view bytes);

// Every line followed by CR LF, concatenated.
std::string JoinTextLines(const std::vector<std::string>& lines);

} // namespace plat
