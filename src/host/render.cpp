// The host's render callback: follows the playback position in lyric mode and
// draws one visualisation frame per call in visualisation mode, from the sound
// data the host put into the module record for this call. A call from another
// thread than the viewer's (a host's audio thread) hands a copy of the sound
// over and leaves the frame to the viewer's thread, since anything that waits
// for that thread (a sent message, a synchronous repaint) can wait forever
// while the host's main thread waits for its audio thread.
#include "host/host_messages.h"
#include "host/plugin.h"
#include "lyric/lyric.h"
#include "viewer/lyric_layout.h"

namespace cantix {

int Plugin::Render(PluginModule& m) {
    if (!Form1->OnOwnThread()) {
        handedOver_.Write([&](SoundFrame& frame) { CopySound(m, frame); });
        Form1->Post();
        return 0;
    }
    RenderFrame(SoundOf(m));
    return 0;
}

void Plugin::RenderPosted() {
    // The latest sound handed over wins.
    RenderFrame(handedOver_.Read().View());
}

void Plugin::RenderFrame(const SoundView& sound) {
    if (State.DisplayMode == dmLyric) {
        const plat::WindowHandle host = State.WinampWindow;
        const TLyricTiming at = TLyricLayout::Timing(
            State.CurrentLyric.Lines, Form1->LyricPositionMs(hostmsg::PositionMs(host)),
            Form1->LineHeightPx(), [host] { return hostmsg::SongLengthSeconds(host) * 1000LL; });
        if (!Form1->FollowLyric(at)) return;
    }
    if (State.DisplayMode == dmLyric || State.DisplayMode == dmVisualization)
        Form1->RepaintView(sound);
}

} // namespace cantix
