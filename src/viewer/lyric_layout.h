#pragma once
// Where the lyric stands and what of it the text area shows: the one rule
// that the render callback (which follows the song), the painter (which draws
// the lines) and the click-to-line navigation (which finds a line under the
// pointer) share.
//
// Each line is one row today, centred on its own place: the current line's
// centre lies at the middle of the text area and every other line a whole
// line height further per line, all lifted by the scroll offset. Rows that
// belong to a line without being a line of their own (companion lines drawn
// under it) are to be placed here as well, so that the three users keep
// agreeing.
#include <algorithm>

#include "core/plugin_state.h"
#include "lyric/lyric.h"
#include "settings/lyric_mode.h"

namespace cantix {

// The playback position read against the lyric.
struct TLyricTiming {
    int Line = -1;  // the current line; -1 before the first
    int Scroll = 0; // pixels the text has moved up within the line, smoothly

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
        const long long prev = n >= 1 ? EntryTime(lines[n - 1]) : 0;
        const long long next = n < lines.Count() ? EntryTime(lines[n]) : songEndMs();
        // A line of no duration (next = prev) has nothing to scroll: offset 0.
        // A host length that ends before the line's own time makes the ratio
        // unbounded; it is held within a range an int and the painter's
        // arithmetic can carry.
        int scroll = 0;
        if (next != prev) {
            const double raw = lineHeight - static_cast<double>(next - positionMs) /
                                                static_cast<double>(next - prev) * lineHeight;
            scroll = static_cast<int>(std::clamp(raw, -MaxScroll, MaxScroll));
        }
        return {n - 1, scroll};
    }

    // One Line shows the current line alone in the lyric view; tagging shows
    // the lines around the next line to tag in every mode.
    static bool ShowsOneLine(TDisplayMode display, TLyricMode mode) {
        return display == dmLyric && mode == TLyricMode::OneLine;
    }

    // The layout of a text area viewHeight pixels high around line current,
    // lifted by scroll pixels. lineHeight is never below 6.
    TLyricLayout(int viewHeight, int lineHeight, bool oneLine, int current, int scroll)
        : mid_(viewHeight / 2), lineHeight_(lineHeight), current_(current), scroll_(scroll),
          around_(oneLine ? 0 : mid_ / lineHeight), below_(oneLine ? 0 : 1) {}

    int Current() const { return current_; }
    // The first and last line that can show, within a lyric of count lines;
    // first > last when none can. As many lines above the current one as fit
    // in the upper half, and one more below, which the smooth mode lifts in.
    int First() const { return std::max(current_ - around_, 0); }
    int Last(int count) const { return std::min(current_ + around_ + below_, count - 1); }
    // The top row of line index's band, bandHeight pixels high.
    int BandTop(int index, int bandHeight) const {
        return mid_ + lineHeight_ * (index - current_) - bandHeight / 2 - scroll_;
    }

private:
    static constexpr double MaxScroll = 1 << 20; // pixels

    int mid_;
    int lineHeight_;
    int current_;
    int scroll_;
    int around_; // lines shown above the current one
    int below_;  // lines shown below it beyond those
};

} // namespace cantix
