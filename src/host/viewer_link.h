/*
 * Lets code that knows only the TViewerLink interface reach the viewer and the plug-in, through
 * one overriding method per request and a single reference to the plug-in.
 */
#pragma once
// The plug-in's side of what the configuration dialogs make the viewer do.
#include "settings/viewer_link.h"

namespace cantix {

// A forward declaration is enough because only a reference is held here.
class Plugin;

class PluginViewerLink final : public TViewerLink {
public:
    explicit PluginViewerLink(Plugin& plugin) : plugin_(plugin) {}

    bool FullScreen() const override;
    int VisWidth() const override;
    int VisHeight() const override;
    void SetVisSize(int width, int height) override;
    void Windowed1Click() override;
    void FullScreen1Click() override;
    void AnchorForResize(int width, int height) override;
    void ResizeView(int width, int height) override;
    void ApplySettings() override;
    void UpdateTitle() override;
    void UpdateSongView() override;
    void DropTopmost() override;
    void RestoreTopmost() override;
    plat::MenuItem* SettingsMenu() override;
    void OnSetClick(int position) override;
    std::string SkinPackFile() const override;

private:
    // Not owned: the plug-in must outlive this link.
    Plugin& plugin_;
};

} // namespace cantix
