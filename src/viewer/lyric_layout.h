#pragma once
// Where the lyric stands and what of it the text area shows: the one rule
// that the render callback (which follows the song), the painter (which draws
// the lines) and the click-to-line navigation (which finds a line under the
// pointer) share.
//
// Each entry is one row, centred on its own place: the current line's centre
// lies at the middle of the text area and every other entry a whole line
// height further per entry, all lifted by the scroll offset. A line's
// companions (entries read under its time, in a list in file order) are the
// rows under it, and the line and its companions move as one unit.
#include <algorithm>

#include "core/plugin_state.h"
#include "lyric/lyric.h"
#include "settings/lyric_mode.h"

namespace cantix {

// The playback position read against the lyric.
struct TLyricTiming {
    int Line = -1;  // the current line; -1 before the first
    int Scroll = 0; // pixels the text has moved up within the line, smoothly
    int Into = 0;   // milliseconds since the current line's time
    int Length = 0; // milliseconds from the current line's time to the next one's

    // The scroll offset a mode shows: only Smooth Scrolling glides, the line
    // modes stand still on each line.
    int ScrollIn(TLyricMode mode) const { return mode == TLyricMode::SmoothScrolling ? Scroll : 0; }
};

class TLyricLayout {
public:
    // The line at positionMs and how far the text has moved towards the next
    // one: one line height over the line's duration. The last line lasts to
    // the song's end, which songEndMs () gives; it is asked only then, since
    // it is a query of the host.
    template <class SongEnd>
    static TLyricTiming Timing(const LineList& lines, int positionMs, int lineHeight,
                               SongEnd&& songEndMs) {
        const int n = LineIndexAt(lines, positionMs);
        // The current line is the first of its unit: the line and the
        // companions read under its time, which all count before n.
        const int line = n >= 1 ? UnitStart(lines, n - 1) : -1;
        const long long rows = n - std::max(line, 0);
        const long long prev = line >= 0 ? EntryTime(lines[line]) : 0;
        const long long next = n < lines.Count() ? EntryTime(lines[n]) : songEndMs();
        // The text moves up by the unit's rows over the unit's duration. A
        // unit of no duration (next = prev) has nothing to scroll: offset 0.
        // A host length that ends before the line's own time makes the ratio
        // unbounded; it is held within a range an int and the painter's
        // arithmetic can carry.
        int scroll = 0;
        if (next != prev) {
            const double height = static_cast<double>(std::max(rows, 1LL) * lineHeight);
            const double raw = height - static_cast<double>(next - positionMs) /
                                            static_cast<double>(next - prev) * height;
            scroll = static_cast<int>(std::clamp(raw, -MaxScroll, MaxScroll));
        }
        const auto ms = [](long long v) { return static_cast<int>(std::clamp(v, -MaxMs, MaxMs)); };
        return {line, scroll, ms(positionMs - prev), ms(next - prev)};
    }

    // The first entry of the unit that entry index belongs to, and the number
    // of entries (rows) of the unit that starts at index.
    // The x of the border between the sung and the unsung part of a line
    // whose words start at x[k] (x holding one more entry, the line's right
    // end) at ms[k] into the line: gliding through the word being sung from
    // its start to the next word's (the last word's to the line's end by the
    // next line's time, length), at into milliseconds into the line.
    static int WordBorder(const std::vector<int>& ms, const std::vector<int>& x, int into,
                          int length) {
        if (ms.empty() || x.size() != ms.size() + 1) return -1;
        std::size_t k = 0; // words begun
        while (k < ms.size() && ms[k] <= into)
            ++k;
        if (k == 0) return x[0];
        --k;
        const long long t0 = ms[k];
        const long long t1 = k + 1 < ms.size() ? ms[k + 1] : length;
        const int x0 = x[k];
        const int x1 = x[k + 1];
        if (t1 <= t0 || into >= t1) return x1;
        return x0 + static_cast<int>(static_cast<long long>(x1 - x0) * (into - t0) / (t1 - t0));
    }
    static int UnitStart(const LineList& lines, int index) {
        while (IsCompanion(lines, index))
            --index;
        return index;
    }
    static int UnitRows(const LineList& lines, int index) {
        int rows = 1;
        while (IsCompanion(lines, index + rows))
            ++rows;
        return rows;
    }

    // One Line shows the current line alone in the lyric view; tagging shows
    // the lines around the next line to tag in every mode.
    static bool ShowsOneLine(TDisplayMode display, TLyricMode mode) {
        return display == dmLyric && mode == TLyricMode::OneLine;
    }

    // The layout of a text area viewHeight pixels high around line current,
    // lifted by scroll pixels. lineHeight is never below 6. The current unit
    // holds currentRows rows: the line and its companions, one line height
    // each below it; One Line shows them all, centred as one.
    TLyricLayout(int viewHeight, int lineHeight, bool oneLine, int current, int scroll,
                 int currentRows = 1)
        : mid_(viewHeight / 2 - (oneLine ? lineHeight * (currentRows - 1) / 2 : 0)),
          lineHeight_(lineHeight), current_(current), scroll_(scroll),
          around_(oneLine ? 0 : viewHeight / 2 / lineHeight), below_(oneLine ? 0 : 1),
          rows_(std::max(currentRows, 1)) {}

    int Current() const { return current_; }
    // The rows of the current unit: current .. CurrentEnd().
    int CurrentEnd() const { return current_ + rows_ - 1; }
    // The first and last line that can show, within a lyric of count lines;
    // first > last when none can. As many lines above the current one as fit
    // in the upper half, and one more below, which the smooth mode lifts in.
    int First() const { return std::max(current_ - around_, 0); }
    int Last(int count) const {
        return std::min(current_ + rows_ - 1 + around_ + below_, count - 1);
    }
    // The top row of line index's band, bandHeight pixels high.
    int BandTop(int index, int bandHeight) const {
        return mid_ + lineHeight_ * (index - current_) - bandHeight / 2 - scroll_;
    }

private:
    static constexpr double MaxScroll = 1 << 20; // pixels
    static constexpr long long MaxMs = 1LL << 30;

    int mid_;
    int lineHeight_;
    int current_;
    int scroll_;
    int around_; // lines shown above the current one
    int below_;  // lines shown below it beyond those
    int rows_;   // of the current unit
};

} // namespace cantix
