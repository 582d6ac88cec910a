// The host's render callback: follows the playback position in lyric mode and
// draws one visualisation frame per call in visualisation mode.
#include "host/host_messages.h"
#include "host/plugin.h"

namespace cantix {

int Plugin::Render(PluginModule&) {
    if (State.DisplayMode == dmLyric) {
        const plat::WindowHandle host = State.WinampWindow;
        const int p = hostmsg::PositionMs(host);
        const int h = ConfigForm->LineHeight();
        const int mode = ConfigForm->Mode();
        const auto& lines = State.CurrentLyric.Lines;
        const int n = LineIndexAt(lines, p);
        State.CurrentLine = n - 1;
        const long long prev = n >= 1 ? EntryTime(lines[n - 1]) : 0;
        const long long next =
            n < lines.Count() ? EntryTime(lines[n]) : hostmsg::SongLengthSeconds(host) * 1000LL;
        // The text moves up by one line height over the line's duration. A
        // line of no duration (next = prev) has nothing to scroll: offset 0.
        int offset = 0;
        if (next != prev)
            offset = static_cast<int>(h - static_cast<double>(next - p) /
                                              static_cast<double>(next - prev) * h);
        if (mode == 2) {
            if (offset == State.ScrollOffset) return 0;
            State.ScrollOffset = offset;
        } else {
            if (n == State.LastPaintedLine) return 0;
            State.ScrollOffset = 0;
            State.LastPaintedLine = n;
        }
    }
    if (State.DisplayMode == dmLyric || State.DisplayMode == dmVisualization) Form1->RepaintView();
    return 0;
}

} // namespace cantix
