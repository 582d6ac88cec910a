#include "host/viewer_link.h"

#include "host/plugin.h"

namespace cantix {

bool PluginViewerLink::FullScreen() const {
    return plugin_.Form1->FullScreen1.Checked;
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
// Stand-ins until the viewer's placement operations land.
void PluginViewerLink::Windowed1Click() {
    TForm1& v = *plugin_.Form1;
    if (v.Windowed1.Checked) return;
    v.Windowed1.Checked = true;
    v.FullScreen1.Checked = false;
    v.Docked = false;
    v.SetBounds(v.PosBeforeFullScreen.X, v.PosBeforeFullScreen.Y, v.VisWidth, v.VisHeight);
    v.LayoutChrome();
}
void PluginViewerLink::FullScreen1Click() {
    plugin_.Form1->FullScreen1Click();
}
void PluginViewerLink::AnchorForResize(int, int) {}
void PluginViewerLink::ResizeView(int width, int height) {
    TForm1& v = *plugin_.Form1;
    v.SetBounds(v.Left(), v.Top(), width, height);
    v.LayoutChrome();
}
void PluginViewerLink::ApplySettings() {
    plugin_.Form1->ApplySettings();
}
void PluginViewerLink::UpdateTitle() {
    plugin_.Form1->UpdateTitle();
}
void PluginViewerLink::UpdateSongView() {
    plugin_.UpdateSongView();
}
void PluginViewerLink::DropTopmost() {
    plugin_.Form1->SetTopmost(false);
}
void PluginViewerLink::RestoreTopmost() {
    if (plugin_.ConfigForm->StayOnTop()) plugin_.Form1->SetTopmost(true);
}
plat::MenuItem* PluginViewerLink::SettingsMenu() {
    return &settingsMenu_;
}

void PluginViewerLink::OnSetClick(int position) {
    TForm1& viewer = *plugin_.Form1;
    plugin_.ConfigForm->ApplySet(position + 1);
    AnchorForResize(viewer.VisWidth, viewer.VisHeight);
    ResizeView(viewer.VisWidth, viewer.VisHeight);
    viewer.ApplySettings();
    plugin_.UpdateSongView();
}

std::string PluginViewerLink::SkinPackFile() const {
    return std::string(plugin_.State.SkinDirectory.data()) + "\\Cantix.set";
}

} // namespace cantix
