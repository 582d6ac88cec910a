#pragma once
// What making a lyric needs from the viewer window, the host and the plug-in.
// The editor cannot see the viewer or the plug-in (they sit beside and above
// it), so the plug-in implements this over them and hands it to the editor's
// operations; it outlives them.
#include <string>

#include "core/plugin_state.h"
#include "platform/types.h"

namespace cantix {

// The viewer's three tagging buttons.
enum class TagButton { EditLast, TimeTag, EditNext };

class TEditorLink {
public:
    virtual ~TEditorLink() = default;

    // --- the viewer ---
    // The viewer window, owner of the dialogs shown from its commands.
    virtual plat::WindowHandle ViewerWindow() const = 0;
    // A tagging button in its pressed or released look, shown at once.
    virtual void DrawButton(TagButton button, bool pressed) = 0;
    virtual void SetDisplayMode(TDisplayMode mode) = 0;
    virtual void RepaintView() = 0;
    // The window colour of the lyric modes.
    virtual void ApplyLyricColor() = 0;
    // Sizes the window to the measured lyric.
    virtual void FitToLyric() = 0;
    // Around the editor: the viewer not topmost, then topmost again when
    // StayOnTop is on.
    virtual void DropTopmost() = 0;
    virtual void RestoreTopmost() = 0;

    // --- the host ---
    virtual int PositionMs() = 0;
    virtual void JumpTo(int positionMs) = 0;
    // The title of the playlist entry the host stands on now.
    virtual std::string CurrentTitle() = 0;
    virtual void StartPlayback() = 0;
    virtual void TogglePause() = 0;

    // --- the plug-in ---
    // The one decision between lyric and visualisation for the playing song.
    virtual void UpdateSongView() = 0;
};

} // namespace cantix
