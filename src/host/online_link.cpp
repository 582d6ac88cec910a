/*
 * Forwards the online lookup's requests to the plug-in's form, state, lyric maker and host window,
 * keeping only a reference to the plug-in.
 */
#include "host/online_link.h"

#include "host/host_messages.h"
#include "host/plugin.h"

namespace cantix {

plat::WindowHandle PluginOnlineLink::ViewerWindow() const {
    return plugin_.Form1->Handle();
}
void PluginOnlineLink::DropTopmost() {
    plugin_.Form1->DropTopmost();
}
void PluginOnlineLink::RestoreTopmost() {
    plugin_.Form1->RestoreTopmost();
}
std::string PluginOnlineLink::CurrentTitle() {
    return plugin_.EditorLink.CurrentTitle();
}
std::string PluginOnlineLink::CurrentSongFile() {
    return plugin_.State.CurrentSongFile;
}
// Sent synchronously to the window stored by Init, so the caller waits for the host's answer.
int PluginOnlineLink::SongLengthSeconds() {
    return hostmsg::SongLengthSeconds(plugin_.State.WinampWindow);
}
void PluginOnlineLink::UpdateSongView() {
    plugin_.UpdateSongView();
}
// Blocks while the editor shows modally; the maker itself drops topmost and restores it, also
// after an exception.
void PluginOnlineLink::EditNewLyric(const std::string& artist, const std::string& title,
                                    const std::vector<std::string>& lines, bool utf8) {
    plugin_.Maker->OnNewWithText(artist, title, lines, utf8);
}

} // namespace cantix
