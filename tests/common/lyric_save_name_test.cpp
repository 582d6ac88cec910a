// The name a new lyric is saved under: always inside the lyrics folder (or
// the current directory), under the name the lookup tries for the title.
#include <gtest/gtest.h>

#include <string>

#include "lyric/lyric.h"

namespace {

using cantix::LyricSaveBasePath;
using cantix::SongBaseName;

// The titles fall into groups: cut at the last backslash or colon, characters no file name may
// hold turned into underscores, nothing usable left, and reserved device names. In "a/../../b" the
// slashes are replaced and not cut at, so the dots that remain cannot climb out of the folder.
TEST(LyricSaveBasePath, TableOfTitles) {
    struct Case {
        const char* lyricsPath;
        const char* title;
        // Expected path without an extension.
        const char* basePath;
    };
    // In "tab\there" the escape is a real tab character followed by "here". A device name gets its
    // underscore in either case, while "Console" merely begins with one and stays.
    const Case cases[] = {
        {"C:\\Lyrics", "Band - Song", "C:\\Lyrics\\Band - Song"},
        {"C:\\Lyrics\\", "Band - Song", "C:\\Lyrics\\Band - Song"},
        {"", "Band - Song", "Band - Song"},          // the current directory
        {"C:\\Lyrics", "Vol. 2", "C:\\Lyrics\\Vol"}, // cut as the lookup cuts it
        {"C:\\Lyrics", "Live: Intro", "C:\\Lyrics\\ Intro"},
        {"C:\\Lyrics", "..\\..\\Windows\\evil", "C:\\Lyrics\\evil"},
        {"C:\\Lyrics", "a/../../b", "C:\\Lyrics\\a_.._"},
        {"C:\\Lyrics", "AC/DC - Back in Black", "C:\\Lyrics\\AC_DC - Back in Black"},
        {"C:\\Lyrics", "C:/Music/x", "C:\\Lyrics\\_Music_x"},
        {"C:\\Lyrics", "D:\\x", "C:\\Lyrics\\x"},
        {"C:\\Lyrics", "What? *Now* \"quoted\" <a|b>", "C:\\Lyrics\\What_ _Now_ _quoted_ _a_b_"},
        {"C:\\Lyrics", "tab\there", "C:\\Lyrics\\tab_here"},
        {"C:\\Lyrics", "", "C:\\Lyrics\\Untitled"},
        {"C:\\Lyrics", "..", "C:\\Lyrics\\Untitled"},
        {"C:\\Lyrics", "Band:", "C:\\Lyrics\\Untitled"},
        {"C:\\Lyrics", "   ", "C:\\Lyrics\\Untitled"},
        {"C:\\Lyrics", "con", "C:\\Lyrics\\_con"},
        {"C:\\Lyrics", "LPT1", "C:\\Lyrics\\_LPT1"},
        {"C:\\Lyrics", "Console", "C:\\Lyrics\\Console"},
        {"C:\\Lyrics", "COM0", "C:\\Lyrics\\COM0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LyricSaveBasePath(c.lyricsPath, c.title), c.basePath)
            << "path '" << c.lyricsPath << "', title '" << c.title << "'";
}

// These titles need no replacement, so SongBaseName alone gives the name; "Live: Intro" qualifies
// because its colon is cut away with the text before it.
TEST(LyricSaveBasePath, AnUnchangedNameIsTheOneTheLookupTries) {
    for (const char* title : {"Band - Song", "Vol. 2", "track.ogg.mp3", "Live: Intro"}) {
        const std::string base = LyricSaveBasePath("C:\\Lyrics", title);
        EXPECT_EQ(base, "C:\\Lyrics\\" + SongBaseName(title)) << title;
    }
}

// Here the name does change. The order matters for "lpt9.mp3": SongBaseName drops the extension
// first, and LyricName then sees the bare device name.
TEST(LyricSaveBasePath, IsTheLyricNameTheLookupTries) {
    for (const char* title : {"AC/DC - Back in Black", "x/y", "a<b>c", "COM1", "lpt9.mp3"}) {
        const std::string base = LyricSaveBasePath("C:\\Lyrics", title);
        EXPECT_EQ(base, "C:\\Lyrics\\" + cantix::LyricName(SongBaseName(title))) << title;
    }
}

} // namespace
