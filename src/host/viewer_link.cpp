/*
 * Forwards each request to the plug-in's viewer form, except that the song view update goes to the
 * plug-in itself and the skin pack path is built from its state. Nothing is cached: Form1 is
 * looked up on every call, so it must exist by then.
 */
#include "host/viewer_link.h"

#include "host/plugin.h"

namespace cantix {

bool PluginViewerLink::FullScreen() const {
    return plugin_.Form1->FullScreen1.Checked();
}
int PluginViewerLink::VisWidth() const {
    return plugin_.Form1->VisWidth;
}
int PluginViewerLink::VisHeight() const {
    return plugin_.Form1->VisHeight;
}
void PluginViewerLink::SetVisSize(int width, int height) {
    plugin_.Form1->VisWidth = width;
    plugin_.Form1->VisHeight = height;
}
void PluginViewerLink::Windowed1Click() {
    plugin_.Form1->Windowed1Click();
}
void PluginViewerLink::FullScreen1Click() {
    plugin_.Form1->FullScreen1Click();
}
void PluginViewerLink::AnchorForResize(int width, int height) {
    plugin_.Form1->AnchorForResize(width, height);
}
void PluginViewerLink::ResizeView(int width, int height) {
    plugin_.Form1->ResizeView(width, height);
}
void PluginViewerLink::ApplySettings() {
    plugin_.Form1->ApplySettings();
}
void PluginViewerLink::UpdateTitle() {
    plugin_.Form1->UpdateTitle();
}
// Repeats the lyric search for the song already held in State, which FollowSongChange skips while
// the file name stays the same.
void PluginViewerLink::UpdateSongView() {
    plugin_.UpdateSongView();
}
void PluginViewerLink::DropTopmost() {
    plugin_.Form1->DropTopmost();
}
void PluginViewerLink::RestoreTopmost() {
    plugin_.Form1->RestoreTopmost();
}
// Points into the form, which keeps ownership; the pointer is valid only as long as the form.
plat::MenuItem* PluginViewerLink::SettingsMenu() {
    return &plugin_.Form1->Settings;
}
void PluginViewerLink::OnSetClick(int position) {
    plugin_.Form1->OnSetClick(position);
}

// Follows the directory that QueryHost last read, so PollTimerTick queries the host before it asks
// for this path.
std::string PluginViewerLink::SkinPackFile() const {
    return std::string(plugin_.State.SkinDirectory.data()) + "\\Cantix.set";
}

} // namespace cantix
