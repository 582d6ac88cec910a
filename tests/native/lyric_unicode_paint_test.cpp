// A decoded lyric on the screen: its lines are painted with their real
// characters, exactly as the straightforward composition in UTF-8 gives them;
// with extended reading off the same file paints as before, byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lyric/lyric.h"
#include "platform/bitmap.h"
#include "platform/text.h"
#include "support/harness.h"
#include "support/pixels.h"
#include "support/reference_painter.h"

namespace {

using test::Differences;

using test::Harness;

// Classic tags, so that both settings read the same lines.
const char* const Lyric = "[ar:Chor]\r\n"
                          "[00:01]Gr\xC3\xBC\xC3\x9F"
                          "e aus K\xC3\xB6ln\r\n"
                          "[00:03]\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C\r\n"
                          "[00:05]\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\r\n"
                          "[00:07]\xEC\x95\x88\xEB\x85\x95\r\n";

TEST(UnicodePainting, EachLineOfADecodedLyricIsPaintedWithItsCharacters) {
    for (const bool extended : {true, false}) {
        Harness h;
        h.WriteFile(Harness::IniPath, std::string("[Cantorama]\r\nShowLyric=1\r\nMode=1\r\n"
                                                  "Font1Name=Arial\r\nFont2Name=Arial\r\n"
                                                  "ExtendedLyrics=") +
                                          (extended ? "1" : "0") + "\r\n");
        h.WriteFile("C:\\Winamp\\Band - Song.lrc", Lyric);
        h.PlaySong("C:\\Music\\Band - Song.mp3", "Band - Song", 60);
        h.Init();
        h.Tick();
        ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric);
        ASSERT_EQ(h.S().CurrentLyric.Lines.Count(), 4);
        EXPECT_EQ(h.S().CurrentLyric.Utf8, extended);
        for (int line = 0; line < 4; ++line) {
            h.S().CurrentLine = line;
            h.S().ScrollOffset = 0;
            h.Viewer().PaintLyric();
            const plat::Bitmap24& pic = h.Viewer().Image11.Picture();
            const auto utf8 = test::ReferenceLyricPicture(h, plat::TextEncoding::Utf8);
            const auto ansi = test::ReferenceLyricPicture(h, plat::TextEncoding::Ansi);
            // The two readings of the bytes differ on every line shown.
            ASSERT_GT(Differences(utf8, ansi), 50) << "line " << line;
            EXPECT_EQ(Differences(pic, extended ? utf8 : ansi), 0)
                << (extended ? "extended" : "classic") << ", line " << line;
        }
        // The window is fitted to the widest line as measured in its encoding.
        h.Viewer().MeasureLyric();
        int widest = 0;
        for (const auto& entry : h.S().CurrentLyric.Lines)
            for (const auto& font : {h.Settings().NormalFont(), h.Settings().SpecialFont()})
                widest = std::max(widest, plat::TextEngine::Shared()
                                              .TextExtent(font, cantix::EntryText(entry),
                                                          extended ? plat::TextEncoding::Utf8
                                                                   : plat::TextEncoding::Ansi)
                                              .Width);
        EXPECT_EQ(h.Viewer().WidestLine, widest);
    }
}

} // namespace
