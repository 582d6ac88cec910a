#pragma once
// A viewer link for a configuration dialog that has no viewer to follow it:
// a windowed viewer of the default size, without a menu. Loading, storing
// and saving settings ask nothing more of a viewer.
#include <string>

#include "settings/config_link.h"
#include "settings/plugin_ini.h"

namespace test {

class NoViewer final : public cantix::TConfigLink {
public:
    bool FullScreen() const override { return false; }
    int VisWidth() const override { return cantix::TPlacement::FirstVisWidth; }
    int VisHeight() const override { return cantix::TPlacement::FirstVisHeight; }
    void SetVisSize(int, int) override {}
    void Windowed1Click() override {}
    void FullScreen1Click() override {}
    void AnchorForResize(int, int) override {}
    void ResizeView(int, int) override {}
    void ApplySettings() override {}
    void UpdateTitle() override {}
    void UpdateSongView() override {}
    void DropTopmost() override {}
    void RestoreTopmost() override {}
    plat::MenuItem* SettingsMenu() override { return nullptr; }
    void OnSetClick(int) override {}
    std::string SkinPackFile() const override { return {}; }
};

} // namespace test
