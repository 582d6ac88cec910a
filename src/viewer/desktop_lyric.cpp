#include "viewer/desktop_lyric.h"

#include <algorithm>

#include "lyric/lyric.h"
#include "platform/text.h"

namespace cantix {

namespace {

// The text engine's sizes are points at 96 pixels per inch.
int PointsForPixels(int pixels) {
    return std::max(1, (pixels * 3 + 2) / 4);
}

} // namespace

TDesktopLyric::TDesktopLyric(const PluginState& state, const TSettings& settings,
                             StoreSetting store)
    : state_(state), settings_(settings), store_(std::move(store)) {}

TDesktopLyric::~TDesktopLyric() = default;

void TDesktopLyric::EnsureWindow() {
    if (window_) return;
    // The one place the window is made.
    window_ = std::make_unique<plat::LayeredWindow>();
    window_->OnMoved = [this](plat::Point p) { Moved(p); };
}

int TDesktopLyric::FontPixels(int dpi) const {
    return plat::ScaleToDpi(settings_.DesktopFontSize(), dpi);
}

plat::Point TDesktopLyric::StoredToScreen(plat::Point stored, const plat::Monitor& m) {
    return {m.Bounds.Left + plat::ScaleToDpi(stored.X - m.Bounds.Left, m.Dpi),
            m.Bounds.Top + plat::ScaleToDpi(stored.Y - m.Bounds.Top, m.Dpi)};
}

plat::Point TDesktopLyric::ScreenToStored(plat::Point screen, const plat::Monitor& m) {
    return {m.Bounds.Left + plat::ScaleFromDpi(screen.X - m.Bounds.Left, m.Dpi),
            m.Bounds.Top + plat::ScaleFromDpi(screen.Y - m.Bounds.Top, m.Dpi)};
}

void TDesktopLyric::Start() {
    EnsureWindow();
    active_ = true;
    placed_ = false;
    drawn_ = Key{};
    fitted_ = FitKey{};
    const plat::Point stored{settings_.DesktopX(), settings_.DesktopY()};
    const bool unplaced = stored.X == DesktopUnplaced || stored.Y == DesktopUnplaced;
    monitor_ = unplaced ? plat::Monitors().front() : plat::MonitorAt(stored);
    window_->SetLocked(settings_.DesktopLocked());
}

void TDesktopLyric::Stop() {
    active_ = false;
    shown_ = false;
    if (window_) window_->Hide();
}

void TDesktopLyric::Restyle() {
    ++style_;
    if (active_) Follow(lastAt_);
}

void TDesktopLyric::SetLocked(bool locked) {
    if (window_) window_->SetLocked(locked);
    store_(TSettingId::DesktopLocked, locked ? 1 : 0);
}

int TDesktopLyric::ShownLine() const {
    const int count = state_.CurrentLyric.Lines.Count();
    // While tagging, the line last tagged is the one being sung.
    const int line =
        state_.DisplayMode == dmTimeTagging ? state_.CurrentLine - 1 : state_.CurrentLine;
    return line >= 0 && line < count ? line : -1;
}

int TDesktopLyric::BorderAt(const TLyricTiming& at) const {
    if (wordMs_.empty()) return -1;
    return TLyricLayout::WordBorder(wordMs_, wordX_, at.Line == drawn_.Line ? at.Into : 0,
                                    at.Length);
}

void TDesktopLyric::Follow(const TLyricTiming& at) {
    if (!active_) return;
    lastAt_ = at;
    const TDisplayMode mode = state_.DisplayMode;
    if (mode != dmLyric && mode != dmTimeTagging) {
        if (shown_) window_->Hide();
        shown_ = false;
        drawn_ = Key{};
        return;
    }
    const Key key{state_.CurrentLyric.Lines.Stamp(), ShownLine(), mode, style_};
    if (key != drawn_) {
        Draw(key, at);
    } else if (!wordMs_.empty()) {
        const int border = BorderAt(at);
        if (border != border_) {
            const int from = std::min(border, border_), to = std::max(border, border_);
            border_ = border;
            PaintCurrent(from, to);
            ++borderDraws_;
            window_->Present(picture_);
        }
    }
    // Asked of the system only when it changes: a render call stays cheap.
    if (!shown_) window_->Show();
    shown_ = true;
}

void TDesktopLyric::PaintCurrent(int from, int to) {
    for (const Row& row : rows_)
        if (row.Current)
            layers_.ColourInto(picture_, row.Top, row.Bottom, from, to, border_, sung_, row.Unsung);
}

int TDesktopLyric::FitWidth(const Fonts& fonts, plat::TextEncoding encoding, bool tagging,
                            int margin) {
    const LineList& lines = state_.CurrentLyric.Lines;
    const int most = std::max(monitor_.WorkArea.Width(), 1);
    // The largest font each text shows in: a line that can be current in the
    // current font (every line while tagging, else every line but a
    // companion), a companion under its line in the companion font. The next
    // line's font is smaller still, and a line that comes next can be
    // current too. Texts are measured once each, however many tags share
    // them, and long ones in chunks.
    enum : std::uint8_t { Unseen, AsCompanion, AsCurrent };
    std::vector<std::uint8_t> largest(lines.TextCount(), Unseen);
    for (int i = 0; i < lines.Count(); ++i) {
        std::uint8_t& at = largest[lines.TextId(i)];
        at =
            std::max<std::uint8_t>(at, tagging || !IsCompanion(lines, i) ? AsCurrent : AsCompanion);
    }
    auto& text = plat::TextEngine::Shared();
    int widest = 0;
    for (int i = 0; i < lines.Count() && widest + 2 * margin < most; ++i) {
        const std::uint32_t id = lines.TextId(i);
        if (largest[id] == Unseen) continue;
        const plat::FontSpec& font = largest[id] == AsCurrent ? fonts.Current : fonts.Companion;
        largest[id] = Unseen;
        const std::string_view row = EntryText(lines[i]);
        if (row.empty()) continue;
        widest = std::max(
            widest, extents_.Place(text, font, encoding, lines.Stamp(), id, row, 0, false).Width);
    }
    return std::clamp(widest + 2 * margin, 1, most);
}

void TDesktopLyric::Draw(const Key& key, const TLyricTiming& at) {
    drawn_ = key;
    ++draws_;
    auto& text = plat::TextEngine::Shared();
    const LineList& lines = state_.CurrentLyric.Lines;
    const plat::TextEncoding encoding =
        state_.CurrentLyric.Utf8 ? plat::TextEncoding::Utf8 : plat::TextEncoding::Ansi;
    const int pixels = FontPixels(monitor_.Dpi);
    const TOutlineStyle style = TOutlineStyle::ForFontPixels(pixels);
    Fonts fonts;
    fonts.Current = settings_.SpecialFont();
    // The sizes are the monitor's own pixels already.
    fonts.Current.Dpi = plat::BaseDpi;
    fonts.Current.Size = PointsForPixels(pixels);
    fonts.Companion = fonts.Current;
    fonts.Companion.Size = PointsForPixels(pixels * 4 / 5);
    fonts.Next = fonts.Current;
    fonts.Next.Size = PointsForPixels(pixels * 7 / 10);
    const plat::Color normal = settings_.NormalFont().FontColor;
    sung_ = fonts.Current.FontColor;

    // The rows: the line and its companions, then the next line's first row.
    rows_.clear();
    const int line = key.Line;
    int nextLine = 0;
    if (line >= 0) {
        const int unit = TLyricLayout::UnitRows(lines, line);
        for (int i = line; i < line + unit; ++i)
            rows_.push_back(Row{i, EntryText(lines[i]), i == line ? fonts.Current : fonts.Companion,
                                sung_, true});
        nextLine = line + unit;
    }
    if (nextLine < lines.Count())
        rows_.push_back(Row{nextLine, EntryText(lines[nextLine]), fonts.Next, normal, false});

    // Outline and shadow reach beyond the glyphs; the window's margins add
    // an eighth of the font for glyphs (italic ones, say) that reach a
    // little beyond their cells.
    const int pad = style.Reach() + 1;
    const FitKey fit{lines.Stamp(), key.Mode == dmTimeTagging, style_};
    if (fit != fitted_) {
        fitted_ = fit;
        fitWidth_ = FitWidth(fonts, encoding, fit.Tagging, pad + pixels / 8);
    }
    const int width = fitWidth_;
    // Stacked from the top, the next line a quarter line below the unit.
    int y = pad;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        Row& row = rows_[r];
        if (!row.Current && r > 0) y += pixels / 4;
        row.Top = y;
        y += text.Metrics(row.Font).Height();
        row.Bottom = y;
    }
    const int height = std::max(y, pixels) + pad;
    picture_ = plat::Picture32(width, height);
    layers_ = TOutlinedText(width, height);
    plat::Rect inked{width, height, 0, 0};
    wordX_.clear();
    wordMs_.clear();
    for (Row& row : rows_) {
        if (row.Text.empty()) continue;
        const plat::CoverageMask mask = text.TextMask(row.Font, row.Text, encoding, width);
        const int cellWidth = extents_
                                  .Place(text, row.Font, encoding, lines.Stamp(),
                                         lines.TextId(row.Entry), row.Text, 0, false)
                                  .Width;
        // Centred; a line wider than the window starts at its left edge.
        row.X = std::max(pad, (width - cellWidth) / 2);
        layers_.Stamp(mask, row.X, row.Top);
        inked = plat::Rect{std::min(inked.Left, row.X - mask.Origin.X),
                           std::min(inked.Top, row.Top - mask.Origin.Y),
                           std::max(inked.Right, row.X - mask.Origin.X + mask.Width),
                           std::max(inked.Bottom, row.Top - mask.Origin.Y + mask.Height)};
        if (row.Current && &row == &rows_.front() && !lines.Words(line).empty()) {
            // Sung in the special colour, the rest in the normal one, as in
            // the viewer.
            row.Unsung = normal;
            for (const WordTime& w : lines.Words(line)) {
                wordX_.push_back(
                    row.X +
                    text.TextExtent(row.Font, row.Text.substr(0, w.Offset), encoding).Width);
                wordMs_.push_back(w.Ms);
            }
            wordX_.push_back(row.X + cellWidth);
        }
    }
    if (inked.Left < inked.Right) layers_.BuildHalo(style, inked);
    // Each row is coloured over the band from its top to the next row's.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        rows_[r].Top = r == 0 ? 0 : rows_[r].Top;
        rows_[r].Bottom = r + 1 < rows_.size() ? rows_[r + 1].Top : height;
    }
    border_ = BorderAt(at);
    for (const Row& row : rows_)
        layers_.ColourInto(picture_, row.Top, row.Bottom, 0, width,
                           row.Current ? (border_ < 0 ? width : border_) : 0, sung_, row.Unsung);
    const int presentedWidth = window_->Picture().Width();
    window_->Present(picture_);
    // The left edge stays where it was put; a new width (another lyric, font
    // or monitor) only brings it back onto the work area.
    if (!placed_)
        Place();
    else if (width != presentedWidth)
        MoveToAnchor();
}

void TDesktopLyric::Place() {
    placed_ = true;
    const plat::Rect bounds = window_->Bounds();
    const plat::Rect& work = monitor_.WorkArea;
    const plat::Point stored{settings_.DesktopX(), settings_.DesktopY()};
    if (stored.X == DesktopUnplaced || stored.Y == DesktopUnplaced)
        // Centred near the bottom of the primary monitor's work area.
        anchor_ = {work.Left + (work.Width() - bounds.Width()) / 2,
                   work.Bottom - bounds.Height() -
                       plat::ScaleToDpi(DefaultBottomGap, monitor_.Dpi)};
    else
        anchor_ = StoredToScreen(stored, monitor_);
    MoveToAnchor();
}

void TDesktopLyric::MoveToAnchor() {
    const plat::Rect bounds = window_->Bounds();
    const int w = bounds.Width(), h = bounds.Height();
    const plat::Rect& work = monitor_.WorkArea;
    // Wholly inside the work area where it fits, else from its top-left.
    const plat::Point at{std::clamp(anchor_.X, work.Left, std::max(work.Left, work.Right - w)),
                         std::clamp(anchor_.Y, work.Top, std::max(work.Top, work.Bottom - h))};
    if (at.X != bounds.Left || at.Y != bounds.Top) window_->MoveTo(at);
}

void TDesktopLyric::Moved(plat::Point topLeft) {
    anchor_ = topLeft;
    const plat::Monitor now = plat::MonitorAt(topLeft);
    const plat::Point stored = ScreenToStored(topLeft, now);
    store_(TSettingId::DesktopX, stored.X);
    store_(TSettingId::DesktopY, stored.Y);
    if (now == monitor_) return;
    // On another monitor the text takes that monitor's DPI and width.
    monitor_ = now;
    Restyle();
}

} // namespace cantix
