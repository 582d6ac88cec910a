// Display modes, the repaint dispatcher, the lyric painter and the lyric's
// measurement.
#include <algorithm>
#include <vector>

#include "lyric/lyric.h"
#include "platform/bitmap.h"
#include "platform/text.h"
#include "settings/config_form.h"
#include "viewer/form1.h"

namespace cantix {

void TForm1::SetDisplayMode(TDisplayMode mode) {
    if (mode == dmLyric || mode == dmVisualization || mode == dmAbout)
        for (int i : {EditLastButton, TimeTagButton, EditNextButton})
            PieceControl(i).Hide();
    switch (mode) {
    case dmLyric:
        UpdateArrowButton();
        PieceControl(ResizeCorner).Show();
        Mode1.Enabled = Show1.Enabled = true;
        Lyric1.SetChecked(true);
        break;
    case dmVisualization:
        PieceControl(ArrowButton).Hide();
        PieceControl(ResizeCorner).Show();
        Mode1.Enabled = Show1.Enabled = true;
        Vis1.SetChecked(true);
        break;
    case dmTimeTagging:
        UpdateArrowButton();
        PieceControl(ResizeCorner).Show();
        for (int i : {EditLastButton, TimeTagButton, EditNextButton})
            PieceControl(i).Show();
        Mode1.Enabled = Show1.Enabled = false;
        break;
    case dmAbout:
        PieceControl(ArrowButton).Hide();
        PieceControl(ResizeCorner).Hide();
        break;
    default:
        break;
    }
    // Whatever showed before drew into the picture the frames compose into.
    if (mode == dmVisualization) Vis.InvalidateScreen();
    State.DisplayMode = mode;
}

void TForm1::ShowSongState(bool found, bool shown) {
    File2.Enabled = !found;
    Lyric1.Enabled = found;
    if (shown) {
        State.LastPaintedLine = -1;
        SetDisplayMode(dmLyric);
        ApplyLyricColor();
    } else {
        SetDisplayMode(dmVisualization);
        ApplySettings();
    }
    RestoreModeSize();
    RepaintView();
    Show();
}

void TForm1::RepaintView(const SoundView& sound) {
    switch (State.DisplayMode) {
    case dmLyric:
    case dmTimeTagging:
        PaintLyric();
        break;
    case dmVisualization:
        DrawVisFrame(sound);
        break;
    case dmAbout:
        PaintAbout();
        break;
    default:
        break;
    }
}

void TForm1::PaintLyric() {
    // The picture is composed in place: the window takes it over only at the
    // next paint, after this returns, so it never shows a half-drawn layout.
    plat::Bitmap24& picture = Image11.Picture();
    const int w = picture.Width(), h = picture.Height();
    const TConfigForm& cfg = Config();
    const int lineHeight = cfg.LineHeight(); // never below 6
    const int mid = h / 2;
    int n = mid / lineHeight;
    int extra = 1;
    if (State.DisplayMode == dmLyric && cfg.Mode() == 0) {
        n = 0;
        extra = 0;
    }
    const plat::Color normalBack = cfg.Shape2Color();
    const plat::Color specialBack = cfg.Shape3Color();
    picture.Fill(normalBack);
    const plat::FontSpec normal = cfg.NormalFont();
    const plat::FontSpec special = cfg.SpecialFont();
    const bool centered = cfg.Centered();
    auto& text = plat::TextEngine::Shared();
    const auto& lines = State.CurrentLyric.Lines;
    const plat::TextEncoding encoding = LyricEncoding();
    const int current = State.CurrentLine;
    // Each line's band is opaque: it covers what earlier lines drew where
    // bands overlap (a line height below the font's height). Rows outside
    // every earlier band still hold the normal background, so a band in that
    // colour needs filling only where it meets them; touched spans the rows
    // drawn on so far (rows it covers that were never drawn on are filled
    // again with the colour they already have).
    int touchedTop = 0, touchedBottom = 0;
    for (int i = current - n; i <= current + n + extra; ++i) {
        if (i < 0 || i >= lines.Count()) continue;
        const bool isCurrent = i == current;
        const plat::FontSpec& font = isCurrent ? special : normal;
        // Only the part of a long line that can be seen is drawn.
        const TLineExtents::Placed placed = lineExtents_.Place(
            text, font, encoding, lines.Stamp(), lines.TextId(i), EntryText(lines[i]), w, centered);
        const int y = mid + lineHeight * (i - current) - placed.Height / 2 - State.ScrollOffset;
        const plat::Rect band{0, y, w, y + placed.Height};
        if (isCurrent && specialBack != normalBack)
            picture.FillRect(band, specialBack);
        else if (touchedTop < touchedBottom)
            picture.FillRect(
                plat::Rect{0, std::max(y, touchedTop), w, std::min(band.Bottom, touchedBottom)},
                normalBack);
        text.TextRect(picture, font, band, placed.X, y, placed.Text, nullptr, encoding);
        if (touchedTop >= touchedBottom) {
            touchedTop = band.Top;
            touchedBottom = band.Bottom;
        } else {
            touchedTop = std::min(touchedTop, band.Top);
            touchedBottom = std::max(touchedBottom, band.Bottom);
        }
    }
    RepaintImage11();
}

plat::TextEncoding TForm1::LyricEncoding() const {
    return State.CurrentLyric.Utf8 ? plat::TextEncoding::Utf8 : plat::TextEncoding::Ansi;
}

void TForm1::MeasureLyric() {
    if (State.DisplayMode != dmLyric && State.DisplayMode != dmTimeTagging) {
        State.WidestLine = State.TallestLine = -1;
        return;
    }
    auto& text = plat::TextEngine::Shared();
    const plat::FontSpec normal = Config().NormalFont();
    const plat::FontSpec special = Config().SpecialFont();
    const plat::TextEncoding encoding = LyricEncoding();
    const LineList& lines = State.CurrentLyric.Lines;
    int widest = 0, tallest = 0;
    // The tags of one line share its text: each text is measured once,
    // however many entries carry it.
    std::vector<bool> measured(lines.TextCount());
    for (int i = 0; i < lines.Count(); ++i) {
        const std::uint32_t id = lines.TextId(i);
        if (measured[id]) continue;
        measured[id] = true;
        const std::string_view line = EntryText(lines[i]);
        for (const plat::FontSpec* font : {&normal, &special}) {
            const plat::Size e = text.TextExtent(*font, line, encoding);
            widest = std::max(widest, e.Width);
            tallest = std::max(tallest, e.Height);
        }
    }
    State.WidestLine = widest;
    State.TallestLine = tallest;
}

} // namespace cantix
