/*
 * Carries out what lyric making asks for by passing each call on: drawing and window requests go
 * to the viewer form, playback requests go to the host window through the hostmsg helpers. It
 * holds only a reference to the plug-in and looks up the form and the host handle at each call.
 * Form1 is used without a null check, so calls must fall within the form's lifetime; Plugin's
 * destructor therefore destroys the maker before the form.
 */
#include "host/editor_link.h"

#include "host/host_messages.h"
#include "host/plugin.h"

namespace cantix {

// Read afresh each time, because Plugin::Init stores the handle only after this link has been
// constructed.
plat::WindowHandle PluginEditorLink::Host() const {
    return plugin_.State.WinampWindow;
}

plat::WindowHandle PluginEditorLink::ViewerWindow() const {
    return plugin_.Form1->Handle();
}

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

int PluginEditorLink::PositionMs() {
    return hostmsg::PositionMs(Host());
}
void PluginEditorLink::JumpTo(int positionMs) {
    hostmsg::JumpTo(Host(), positionMs);
}
std::string PluginEditorLink::CurrentTitle() {
    // Two messages in turn: the index is fetched first, then the title at that index. A null title
    // address comes back as an empty string.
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

} // namespace cantix
