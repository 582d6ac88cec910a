// The host's render callback: follows the playback position in lyric mode and
// draws one visualisation frame per call in visualisation mode, from the sound
// data the host put into the module record for this call. A call from another
// thread than the viewer's (a host's audio thread) hands a copy of the sound
// over and leaves the frame to the viewer's thread, since anything that waits
// for that thread (a sent message, a synchronous repaint) can wait forever
// while the host's main thread waits for its audio thread.
#include <algorithm>

#include "host/host_messages.h"
#include "host/plugin.h"
#include "lyric/lyric.h"

namespace cantix {

namespace {
constexpr double MaxScroll = 1 << 20; // pixels
} // namespace

int Plugin::Render(PluginModule& m) {
    if (!Form1->OnOwnThread()) {
        handedOver_.Write([&](SoundFrame& frame) { CopySound(m, frame); });
        Form1->Post();
        return 0;
    }
    RenderFrame(SoundOf(m));
    return 0;
}

void Plugin::RenderFrame(const SoundView& sound) {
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
        // A host length that ends before the line's own time makes the ratio
        // unbounded; it is held within a range an int and the painter's
        // arithmetic can carry.
        int offset = 0;
        if (next != prev) {
            const double raw =
                h - static_cast<double>(next - p) / static_cast<double>(next - prev) * h;
            offset = static_cast<int>(std::clamp(raw, -MaxScroll, MaxScroll));
        }
        if (mode == 2) {
            if (offset == State.ScrollOffset) return;
            State.ScrollOffset = offset;
        } else if (mode == 0 || mode == 1) {
            if (n == State.LastPaintedLine) return;
            State.ScrollOffset = 0;
            State.LastPaintedLine = n;
        }
    }
    if (State.DisplayMode == dmLyric || State.DisplayMode == dmVisualization)
        Form1->RepaintView(sound);
}

} // namespace cantix
