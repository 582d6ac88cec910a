// The file dialogs' filter in the form Windows takes it.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs.h"

namespace {

// FilterForWindows gets filters with bars between their parts, and each result is compared whole,
// including the closing NULs.
TEST(DialogFilter, BarsBecomeNulsAndTheListEndsWithTwo) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs; a plain literal would end at the first.
    const std::pair<std::string, std::string> cases[] = {
        {"Lyric Files (*.txt,*.html)|*.txt;*.htm;*.html|All Files (*.*)|*.*",
         "Lyric Files (*.txt,*.html)\0*.txt;*.htm;*.html\0All Files (*.*)\0*.*\0\0"s},
        {"Sets|*.ini", "Sets\0*.ini\0\0"s},
        {"", "\0\0"s},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(plat::FilterForWindows(in), out) << in;
}

} // namespace
