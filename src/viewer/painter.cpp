// Display modes, the repaint dispatcher, the lyric painter and the lyric's
// measurement.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "lyric/lyric.h"
#include "platform/bitmap.h"
#include "platform/text.h"
#include "viewer/form1.h"
#include "viewer/lyric_layout.h"

namespace cantix {

namespace {

// A companion (a translation under its line) in its line's style, at four
// fifths of its size, never below one point.
plat::FontSpec CompanionFont(plat::FontSpec font) {
    font.Size = std::max(1, (font.Size * 4 + 2) / 5);
    return font;
}

} // namespace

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
    if (desktopLyric_.Active()) desktopLyric_.Follow(followed_);
}

bool TForm1::FollowLyric(const TLyricTiming& at) {
    State.CurrentLine = at.Line;
    followed_ = at;
    // A repaint only when what shows moves: the offset in the smooth mode,
    // the line in the line modes, the border of the words sung. With no mode
    // selected every call repaints.
    const TLyricMode mode = Config().Mode();
    bool moved = true;
    if (mode == TLyricMode::SmoothScrolling) {
        moved = at.Scroll != State.ScrollOffset;
        State.ScrollOffset = at.Scroll;
    } else if (mode == TLyricMode::OneLine || mode == TLyricMode::LineScrolling) {
        const int n = at.Line + 1; // lines at or before the position
        if (n == State.LastPaintedLine) {
            moved = false;
        } else {
            State.ScrollOffset = at.ScrollIn(mode);
            State.LastPaintedLine = n;
        }
    }
    if (!moved && wordPlaces_.Line == at.Line && at.Line >= 0)
        moved = WordBorder() != paintedBorder_;
    // The desktop lyric keeps its own border, at its own font.
    if (desktopLyric_.Active()) desktopLyric_.Follow(at);
    return moved;
}

int TForm1::WordBorder() const {
    // From the places kept for the line alone: the render asks this on every
    // call, so it touches no list.
    const int line = State.CurrentLine;
    if (line < 0 || wordPlaces_.Line != line ||
        wordPlaces_.Stamp != State.CurrentLyric.Lines.Stamp())
        return -1;
    // The time into the line, as the view last followed it.
    const int into = followed_.Line == line ? followed_.Into : 0;
    return TLyricLayout::WordBorder(wordPlaces_.Ms, wordPlaces_.X, into, followed_.Length);
}

void TForm1::PlaceWords(const plat::FontSpec& font, int lineX) {
    const LineList& lines = State.CurrentLyric.Lines;
    const int line = State.CurrentLine;
    if (wordPlaces_.Line == line && wordPlaces_.Stamp == lines.Stamp() &&
        wordPlaces_.Font == font && wordPlaces_.LineX == lineX)
        return;
    auto& text = plat::TextEngine::Shared();
    const plat::TextEncoding encoding = LyricEncoding();
    const std::string_view whole = EntryText(lines[line]);
    wordPlaces_.X.clear();
    wordPlaces_.Ms.clear();
    for (const WordTime& w : lines.Words(line)) {
        wordPlaces_.X.push_back(lineX +
                                text.TextExtent(font, whole.substr(0, w.Offset), encoding).Width);
        wordPlaces_.Ms.push_back(w.Ms);
    }
    wordPlaces_.X.push_back(lineX + text.TextExtent(font, whole, encoding).Width);
    wordPlaces_.Line = line;
    wordPlaces_.Stamp = lines.Stamp();
    wordPlaces_.Font = font;
    wordPlaces_.LineX = lineX;
}

void TForm1::PaintLyric() {
    // The picture is composed in place: the window takes it over only at the
    // next paint, after this returns, so it never shows a half-drawn layout.
    plat::Bitmap24& picture = Image11.Picture();
    const int w = picture.Width(), h = picture.Height();
    const TSettings& cfg = Config();
    const plat::Color normalBack = cfg.Shape2Color();
    const plat::Color specialBack = cfg.Shape3Color();
    picture.Fill(normalBack);
    const plat::FontSpec normal = AtViewDpi(cfg.NormalFont());
    const plat::FontSpec special = AtViewDpi(cfg.SpecialFont());
    const bool centered = cfg.Centered();
    auto& text = plat::TextEngine::Shared();
    const auto& lines = State.CurrentLyric.Lines;
    const plat::TextEncoding encoding = LyricEncoding();
    const int currentRows = State.CurrentLine >= 0 && State.CurrentLine < lines.Count()
                                ? TLyricLayout::UnitRows(lines, State.CurrentLine)
                                : 1;
    const TLyricLayout layout(h, LineHeightPx(),
                              TLyricLayout::ShowsOneLine(State.DisplayMode, cfg.Mode()),
                              State.CurrentLine, State.ScrollOffset, currentRows);
    const int current = layout.Current();
    const int currentEnd = layout.CurrentEnd();
    const plat::FontSpec normalCompanion = CompanionFont(normal);
    const plat::FontSpec specialCompanion = CompanionFont(special);
    // Each line's band is opaque: it covers what earlier lines drew where
    // bands overlap (a line height below the font's height). Rows outside
    // every earlier band still hold the normal background, so a band in that
    // colour needs filling only where it meets them; touched spans the rows
    // drawn on so far (rows it covers that were never drawn on are filled
    // again with the colour they already have). The current unit (the line
    // and its companions) has one band over all its rows; an empty line of
    // an extended read, the end of the line before it, has none.
    int touchedTop = 0, touchedBottom = 0;
    int unitBottom = 0; // of the current unit's band, while its rows are drawn
    for (int i = layout.First(), last = layout.Last(lines.Count()); i <= last; ++i) {
        const bool inUnit = i >= current && i <= currentEnd;
        const bool companion = IsCompanion(lines, i);
        const plat::FontSpec& font = inUnit ? (companion ? specialCompanion : special)
                                            : (companion ? normalCompanion : normal);
        // Only the part of a long line that can be seen is drawn.
        const TLineExtents::Placed placed = lineExtents_.Place(
            text, font, encoding, lines.Stamp(), lines.TextId(i), EntryText(lines[i]), w, centered);
        const int y = layout.BandTop(i, placed.Height);
        plat::Rect band{0, y, w, y + placed.Height};
        if (i == current) {
            const int endHeight =
                currentEnd == i
                    ? placed.Height
                    : text.TextExtent(specialCompanion, EntryText(lines[currentEnd]), encoding)
                          .Height;
            unitBottom = std::max(band.Bottom, layout.BandTop(currentEnd, endHeight) + endHeight);
            const plat::Rect unitBand{0, y, w, unitBottom};
            // Extended reading keeps its lists in file order.
            const bool lineEnd = lines.FileOrder() && EntryText(lines[i]).empty();
            if (specialBack != normalBack && !lineEnd)
                picture.FillRect(unitBand, specialBack);
            else if (touchedTop < touchedBottom)
                picture.FillRect(
                    plat::Rect{0, std::max(y, touchedTop), w, std::min(unitBottom, touchedBottom)},
                    normalBack);
            band.Bottom = std::max(band.Bottom, unitBottom);
        } else if (!inUnit && touchedTop < touchedBottom) {
            picture.FillRect(
                plat::Rect{0, std::max(y, touchedTop), w, std::min(band.Bottom, touchedBottom)},
                normalBack);
        }
        const bool wordTimed = i == current && !companion && !lines.Words(i).empty();
        if (wordTimed) PlaceWords(font, centered ? (w - placed.Width) / 2 : 0);
        const int border = wordTimed ? WordBorder() : -1;
        if (i == current) paintedBorder_ = border;
        if (border < 0) {
            text.TextRect(picture, font, plat::Rect{0, y, w, y + placed.Height}, placed.X, y,
                          placed.Text, nullptr, encoding);
        } else {
            // Sung in the special colour, the rest still in the normal one.
            plat::FontSpec unsung = font;
            unsung.FontColor = normal.FontColor;
            text.TextRect(picture, font, plat::Rect{0, y, border, y + placed.Height}, placed.X, y,
                          placed.Text, nullptr, encoding);
            text.TextRect(picture, unsung, plat::Rect{border, y, w, y + placed.Height}, placed.X, y,
                          placed.Text, nullptr, encoding);
        }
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
        WidestLine = TallestLine = -1;
        return;
    }
    auto& text = plat::TextEngine::Shared();
    const plat::FontSpec normal = AtViewDpi(Config().NormalFont());
    const plat::FontSpec special = AtViewDpi(Config().SpecialFont());
    const plat::TextEncoding encoding = LyricEncoding();
    const LineList& lines = State.CurrentLyric.Lines;
    int widest = 0, tallest = 0;
    if (!lines.FileOrder()) {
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
    } else {
        const plat::FontSpec fonts[] = {normal, special, CompanionFont(normal),
                                        CompanionFont(special)};
        const int lineHeight = LineHeightPx();
        // A unit (a line and its companions) is as tall as the rows it spans.
        // A text is measured once per pair of fonts, however many entries
        // carry it.
        std::vector<std::array<plat::Size, 2>> sizes(2 * lines.TextCount());
        std::vector<bool> measured(sizes.size());
        int unitTop = 0, topHeight = 0;
        for (int i = 0; i < lines.Count(); ++i) {
            const bool companion = IsCompanion(lines, i);
            if (!companion) {
                unitTop = i;
                topHeight = 0;
            }
            const std::size_t slot = 2 * std::size_t{lines.TextId(i)} + (companion ? 1 : 0);
            if (!measured[slot]) {
                measured[slot] = true;
                const std::string_view line = EntryText(lines[i]);
                for (int f = 0; f < 2; ++f)
                    sizes[slot][static_cast<std::size_t>(f)] =
                        text.TextExtent(fonts[f + (companion ? 2 : 0)], line, encoding);
            }
            for (const plat::Size& e : sizes[slot]) {
                widest = std::max(widest, e.Width);
                if (!companion) topHeight = std::max(topHeight, e.Height);
                // From the top of the unit's first row to the bottom of this one.
                const int rows = i - unitTop;
                tallest = std::max(tallest, rows == 0 ? e.Height
                                                      : rows * lineHeight + topHeight / 2 +
                                                            (e.Height + 1) / 2 + topHeight % 2);
            }
        }
    }
    WidestLine = widest;
    TallestLine = tallest;
}

} // namespace cantix
