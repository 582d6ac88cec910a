/*
 * Computes the expected lyric picture from the harness's live state: the viewer's picture size,
 * the settings, the current line and the scroll offset. It changes none of these, so it has to be
 * called while they still are as they were when the viewer painted.
 */
#include "support/reference_painter.h"
#if CANTIX_SIM
#include "lyric/lyric.h"
#include "platform/text.h"

namespace test {

plat::Bitmap24 ReferenceLyricPicture(Harness& h) {
    return ReferenceLyricPicture(h, h.S().CurrentLyric.Utf8 ? plat::TextEncoding::Utf8
                                                            : plat::TextEncoding::Ansi);
}

plat::Bitmap24 ReferenceLyricPicture(Harness& h, plat::TextEncoding encoding) {
    const plat::Bitmap24& picture = h.Viewer().Image11.Picture();
    const cantix::TSettings& cfg = h.Settings();
    const cantix::PluginState& s = h.S();
    plat::Bitmap24 off(picture.Width(), picture.Height());
    const int w = off.Width();
    const int mid = off.Height() / 2;
    const bool oneLine =
        s.DisplayMode == cantix::dmLyric && cfg.Mode() == cantix::TLyricMode::OneLine;
    // Lines on each side of the current one: height 100 and line height 20 give mid 50 and n 2.
    const int n = oneLine ? 0 : mid / cfg.LineHeight();
    // Scrolling lifts the lines, so one more can come into view at the bottom.
    const int extra = oneLine ? 0 : 1;
    const plat::Color normalBack = cfg.Shape2Color();
    const plat::Color specialBack = cfg.Shape3Color();
    off.Fill(normalBack);
    auto& text = plat::TextEngine::Shared();
    for (int i = s.CurrentLine - n; i <= s.CurrentLine + n + extra; ++i) {
        // Before the first line and after the last, the rows keep the normal background.
        if (i < 0 || i >= s.CurrentLyric.Lines.Count()) continue;
        const bool isCurrent = i == s.CurrentLine;
        const plat::FontSpec font = isCurrent ? cfg.SpecialFont() : cfg.NormalFont();
        const std::string_view line = cantix::EntryText(s.CurrentLyric.Lines[i]);
        const plat::Size extent = text.TextExtent(font, line, encoding);
        // Centres the text on its row: mid 50, line height 20, the next line, text height 16 and
        // offset 5 give 50 + 20 - 8 - 5 = 57.
        const int y =
            mid + cfg.LineHeight() * (i - s.CurrentLine) - extent.Height / 2 - s.ScrollOffset;
        // Text wider than the picture gets a negative x when centred and loses as much on the left
        // as on the right.
        const int x = cfg.Centered() ? (w - extent.Width) / 2 : 0;
        text.TextRect(off, font, plat::Rect{0, y, w, y + extent.Height}, x, y, line,
                      isCurrent ? &specialBack : &normalBack, encoding);
    }
    return off;
}

} // namespace test
#endif
