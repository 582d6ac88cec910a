#pragma once
// A viewer link for a configuration dialog that has no viewer to follow it:
// a windowed viewer of the default size, without a menu. Loading, storing
// and saving settings ask nothing more of a viewer.
#include <string>

#include "settings/viewer_link.h"

namespace test {

class NoViewer final : public cantix::TViewerLink {
public:
    bool FullScreen() const override { return false; }
    int VisWidth() const override { return 325; }
    int VisHeight() const override { return 261; }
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
