#pragma once
// The plug-in's side of what making a lyric needs from the viewer and the host.
#include "editor/editor_link.h"

namespace cantix {

class Plugin;

class PluginEditorLink final : public TEditorLink {
public:
    explicit PluginEditorLink(Plugin& plugin) : plugin_(plugin) {}

    plat::WindowHandle ViewerWindow() const override;
    void DrawButton(TagButton button, bool pressed) override;
    void SetDisplayMode(TDisplayMode mode) override;
    void RepaintView() override;
    void ApplyLyricColor() override;
    void FitToLyric() override;
    void DropTopmost() override;
    void RestoreTopmost() override;
    int PositionMs() override;
    void JumpTo(int positionMs) override;
    std::string CurrentTitle() override;
    void StartPlayback() override;
    void TogglePause() override;
    void UpdateSongView() override;

private:
    plat::WindowHandle Host() const;
    Plugin& plugin_;
};

} // namespace cantix
