/*
 * Passes the requests of the viewer, the dialogs, the lyric maker and the online lookup on to the
 * Plugin object, its forms or the host's window. Nothing is cached: a method follows plugin_ to
 * its target at the time of the call and tests no pointer, so the form or Maker it uses must exist
 * by then. Beyond forwarding, the code converts sizes between units and pixels, picks a button's
 * piece and builds the skin pack's path.
 */
#include "host/plugin_links.h"

#include "host/host_messages.h"
#include "host/plugin.h"

namespace cantix {

// --- the viewer's link ---

void PluginViewerLink::PollTimerTick() {
    plugin_.PollTimerTick();
}
void PluginViewerLink::RenderPosted() {
    plugin_.RenderPosted();
}
void PluginViewerLink::SetHostLatency() {
    plugin_.SetHostLatency();
}
void PluginViewerLink::StopPlugin() {
    plugin_.Quit(Module());
}
// showLyric stands in for the ShowLyric setting and is not stored. While a song view is under way
// the call only records the value; the running view is then redone with the last one recorded.
void PluginViewerLink::UpdateSongView(bool showLyric) {
    plugin_.UpdateSongView(showLyric);
}
void PluginViewerLink::Configure() {
    plugin_.OnConfigure();
}
void PluginViewerLink::ApplySet(int n) {
    plugin_.ConfigForm->ApplySet(n);
}
void PluginViewerLink::NewLyric() {
    plugin_.Maker->OnNew();
}
void PluginViewerLink::OpenLyric() {
    plugin_.Maker->OnOpen();
}
void PluginViewerLink::FindOnline() {
    plugin_.OnFindOnline();
}
void PluginViewerLink::TimeTag() {
    plugin_.Maker->OnTimeTag();
}
void PluginViewerLink::EditNext() {
    plugin_.Maker->OnEditNextClick();
}
void PluginViewerLink::EditLast() {
    plugin_.Maker->OnEditLastClick();
}
void PluginViewerLink::EditorMessage() {
    plugin_.Maker->OnEditorMessage();
}
void PluginViewerLink::ForwardKey(int key) {
    hostmsg::ForwardKey(plugin_.State.WinampWindow, key);
}
void PluginViewerLink::StoreSetting(TSettingId id, int value) {
    plugin_.Settings.SetInt(id, value);
}

// A plat::IoError leaves the shown lyric as it was and passes through here uncaught, so the caller
// has to handle it.
void PluginViewerLink::ReloadLyric() {
    plugin_.ReloadLyric();
}

void PluginViewerLink::JumpTo(int positionMs) {
    hostmsg::JumpTo(plugin_.State.WinampWindow, positionMs);
}

// --- the configuration dialogs' link ---

bool PluginConfigLink::FullScreen() const {
    return plugin_.Form1->FullScreen1.Checked();
}
// The settings sets keep sizes in 96-DPI units, as plugin.ini does.
int PluginConfigLink::VisWidth() const {
    // The viewer holds pixels: at 144 DPI, 450 of them are returned as 300 units.
    return plugin_.Form1->Units(plugin_.Form1->VisWidth);
}
int PluginConfigLink::VisHeight() const {
    return plugin_.Form1->Units(plugin_.Form1->VisHeight);
}
// The reverse of the two getters. Only the fields change here; the window is resized through
// ResizeView.
void PluginConfigLink::SetVisSize(int width, int height) {
    plugin_.Form1->VisWidth = plugin_.Form1->Px(width);
    plugin_.Form1->VisHeight = plugin_.Form1->Px(height);
}
void PluginConfigLink::Windowed1Click() {
    plugin_.Form1->Windowed1Click();
}
void PluginConfigLink::FullScreen1Click() {
    plugin_.Form1->FullScreen1Click();
}
void PluginConfigLink::AnchorForResize(int width, int height) {
    plugin_.Form1->AnchorForResize(plugin_.Form1->Px(width), plugin_.Form1->Px(height));
}
void PluginConfigLink::ResizeView(int width, int height) {
    plugin_.Form1->ResizeView(plugin_.Form1->Px(width), plugin_.Form1->Px(height));
}
void PluginConfigLink::ApplySettings() {
    plugin_.Form1->ApplySettings();
}
void PluginConfigLink::UpdateTitle() {
    plugin_.Form1->UpdateTitle();
}
// This overload reads ShowLyric from the settings, so a new value must be stored before the call.
void PluginConfigLink::UpdateSongView() {
    plugin_.UpdateSongView();
}
void PluginConfigLink::DropTopmost() {
    plugin_.Form1->DropTopmost();
}
void PluginConfigLink::RestoreTopmost() {
    plugin_.Form1->RestoreTopmost();
}
// The item is a member of Form1: the caller must not delete it or keep the pointer beyond the
// viewer's life.
plat::MenuItem* PluginConfigLink::SettingsMenu() {
    return &plugin_.Form1->Settings;
}
void PluginConfigLink::OnSetClick(int position) {
    plugin_.Form1->OnSetClick(position);
}

// Each poll tick that runs rereads SkinDirectory, so the path follows the host's skin:
// C:\Skins\Blue gives C:\Skins\Blue\Cantix.set. Whether the file exists is not checked.
std::string PluginConfigLink::SkinPackFile() const {
    return std::string(plugin_.State.SkinDirectory.data()) + "\\Cantix.set";
}

// --- the lyric maker's link ---

plat::WindowHandle PluginEditorLink::Host() const {
    return plugin_.State.WinampWindow;
}

plat::WindowHandle PluginEditorLink::ViewerWindow() const {
    return plugin_.Form1->Handle();
}

// Any value other than EditLast and TimeTag takes the EditNext piece, so a button added to
// TagButton needs its own case here.
void PluginEditorLink::DrawButton(TagButton button, bool pressed) {
    const int piece = button == TagButton::EditLast  ? TForm1::EditLastButton
                      : button == TagButton::TimeTag ? TForm1::TimeTagButton
                                                     : TForm1::EditNextButton;
    // The pressed look is the piece's first look.
    plugin_.Form1->DrawPiece(piece, pressed);
    plugin_.Form1->Invalidate();
}

void PluginEditorLink::SetDisplayMode(TDisplayMode mode) {
    plugin_.Form1->SetDisplayMode(mode);
}
void PluginEditorLink::RepaintView() {
    plugin_.Form1->RepaintView();
}
void PluginEditorLink::ApplyLyricColor() {
    plugin_.Form1->ApplyLyricColor();
}
void PluginEditorLink::FitToLyric() {
    plugin_.Form1->FitToLyric();
}
void PluginEditorLink::DropTopmost() {
    plugin_.Form1->DropTopmost();
}
void PluginEditorLink::RestoreTopmost() {
    plugin_.Form1->RestoreTopmost();
}

// The host's own position. RenderFrame puts the same reading through LyricPositionMs before it
// looks up a line; that step is not applied here.
int PluginEditorLink::PositionMs() {
    return hostmsg::PositionMs(Host());
}
void PluginEditorLink::JumpTo(int positionMs) {
    hostmsg::JumpTo(Host(), positionMs);
}
// Asked of the host at each call, so it can be newer than State.CurrentSongTitle, which changes
// only with the song's file name.
std::string PluginEditorLink::CurrentTitle() {
    return hostmsg::PlaylistTitle(Host(), hostmsg::PlaylistIndex(Host()));
}
void PluginEditorLink::StartPlayback() {
    hostmsg::StartPlayback(Host());
}
void PluginEditorLink::TogglePause() {
    hostmsg::TogglePause(Host());
}
void PluginEditorLink::UpdateSongView() {
    plugin_.UpdateSongView();
}

// --- the online lookup's link ---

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
// Unlike the title, this is the file recorded at the last song change, returned as a copy.
std::string PluginOnlineLink::CurrentSongFile() {
    return plugin_.State.CurrentSongFile;
}
// Seconds, where positions are in milliseconds: RenderFrame multiplies this value by 1000, so 215
// becomes 215,000.
int PluginOnlineLink::SongLengthSeconds() {
    return hostmsg::SongLengthSeconds(plugin_.State.WinampWindow);
}
// Looks for the lyric file again. If there is still none, ShowSongView calls
// Online->SongHasNoLyric, so control can come back into the lookup before this returns.
void PluginOnlineLink::UpdateSongView() {
    plugin_.UpdateSongView();
}
void PluginOnlineLink::EditNewLyric(const std::string& artist, const std::string& title,
                                    const std::vector<std::string>& lines, bool utf8) {
    plugin_.Maker->OnNewWithText(artist, title, lines, utf8);
}

} // namespace cantix
