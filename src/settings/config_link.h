#pragma once
// The configuration dialog's link up: what the dialog and the settings sets
// make the viewer window and the plug-in do. The settings cannot see the
// viewer or the plug-in (they sit below both), so the plug-in implements this
// over its viewer and hands it to every dialog it creates; it outlives them
// all.
#include <string>

#include "platform/menu.h"

namespace cantix {

class TConfigLink {
public:
    virtual ~TConfigLink() = default;

    // The viewer's display style and its remembered window size. Sizes here
    // are in 96-DPI units, as the settings files keep them.
    virtual bool FullScreen() const = 0;
    virtual int VisWidth() const = 0;
    virtual int VisHeight() const = 0;
    virtual void SetVisSize(int width, int height) = 0;
    // The "Windowed" and "Full Screen" commands of the viewer's menu.
    virtual void Windowed1Click() = 0;
    virtual void FullScreen1Click() = 0;
    // Moves the viewer so that a following resize keeps its docked edges or
    // its centre, and the resize itself.
    virtual void AnchorForResize(int width, int height) = 0;
    virtual void ResizeView(int width, int height) = 0;
    // The settings the viewer copies for itself, its caption, and the one
    // decision between lyric and visualisation.
    virtual void ApplySettings() = 0;
    virtual void UpdateTitle() = 0;
    virtual void UpdateSongView() = 0;
    // The viewer not topmost, and topmost again when the live store's
    // StayOnTop is on.
    virtual void DropTopmost() = 0;
    virtual void RestoreTopmost() = 0;

    // The viewer's "Settings" submenu, rebuilt from a dialog's list of sets;
    // null while the viewer has none.
    virtual plat::MenuItem* SettingsMenu() = 0;
    // The entry at that position of the submenu (from 0) was chosen: its set
    // is applied to the live store and the viewer follows.
    virtual void OnSetClick(int position) = 0;

    // The skin-pack settings file of the host's current skin directory.
    virtual std::string SkinPackFile() const = 0;
};

} // namespace cantix
