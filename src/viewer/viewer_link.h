#pragma once
// What the viewer window asks of the plug-in: the poll timer's tick and the
// frames posted to the window's thread, the menu's commands that reach past
// the window, the tagging buttons, and the keys and seeks that go to the host.
// The viewer cannot see the host, the editor or the plug-in (they sit above
// and beside it), so the plug-in implements this and hands it to the viewer
// at construction; it outlives the viewer.
#include "settings/settings.h"

namespace cantix {

class TViewerLink {
public:
    virtual ~TViewerLink() = default;

    // --- the plug-in ---
    // The poll timer's procedure, every 100 ms from Init to Quit.
    virtual void PollTimerTick() = 0;
    // A frame that a render call on another thread posted to the window.
    virtual void RenderPosted() = 0;
    // Asks the host for the latency and delay of the current settings.
    virtual void SetHostLatency() = 0;
    // Stops the plug-in as the host's Quit call does.
    virtual void StopPlugin() = 0;
    // The one decision between lyric and visualisation for the playing song,
    // made as if ShowLyric were showLyric.
    virtual void UpdateSongView(bool showLyric) = 0;
    // "Configuration ...": the live dialog, shown and its outcome applied.
    virtual void Configure() = 0;
    // The live dialog's list entry n (1 "Default", then the sets) applied
    // to the store.
    virtual void ApplySet(int n) = 0;
    // Reads the shown lyric's file again into the shown lyric; throws
    // plat::IoError, leaving the lyric as it was, when it cannot be read.
    virtual void ReloadLyric() = 0;
    // A setting the viewer itself changed (the desktop lyric's place and
    // lock), into the live store.
    virtual void StoreSetting(TSettingId id, int value) = 0;

    // --- making a lyric ---
    // File -> New, Open ... and Find Online ..., the presses of the three tagging buttons,
    // and the message that shows the editor while playback pauses.
    virtual void NewLyric() = 0;
    virtual void OpenLyric() = 0;
    virtual void FindOnline() = 0;
    virtual void TimeTag() = 0;
    virtual void EditNext() = 0;
    virtual void EditLast() = 0;
    virtual void EditorMessage() = 0;

    // --- the host ---
    virtual void ForwardKey(int key) = 0;
    virtual void JumpTo(int positionMs) = 0;
};

} // namespace cantix
