/*
 * Declares four adapters, one for each interface through which the forms and their helpers call
 * back. Each holds a single reference to Plugin, and its overrides lead from there to the form,
 * setting or host message concerned. The links keep no other state, so nothing in them needs
 * updating when the song, skin or a setting changes.
 */
#pragma once
// The plug-in's side of the forms' links: what the viewer, the configuration
// dialogs, the lyric maker and the online lookup ask of the plug-in, the other forms and the
// host, each implemented over the plug-in. They are made before the forms and
// gone after them.
#include "editor/editor_link.h"
#include "online/online_link.h"
#include "settings/config_link.h"
#include "viewer/viewer_link.h"

namespace cantix {

// Only named here, which is enough for a reference. plugin.h includes this header to hold the
// links by value, so including it back would make a cycle.
class Plugin;

class PluginViewerLink final : public TViewerLink {
public:
    // Binds the reference and nothing more: Plugin passes *this while it is still being
    // constructed, when its later members do not exist yet.
    explicit PluginViewerLink(Plugin& plugin) : plugin_(plugin) {}

    void PollTimerTick() override;
    void RenderPosted() override;
    void SetHostLatency() override;
    void StopPlugin() override;
    void UpdateSongView(bool showLyric) override;
    void Configure() override;
    void ApplySet(int n) override;
    void ReloadLyric() override;
    void StoreSetting(TSettingId id, int value) override;
    void NewLyric() override;
    void OpenLyric() override;
    void FindOnline() override;
    void TimeTag() override;
    void EditNext() override;
    void EditLast() override;
    void EditorMessage() override;
    void ForwardKey(int key) override;
    void JumpTo(int positionMs) override;

private:
    // Not owned. The link is itself a member of this Plugin, so the reference stays valid for the
    // link's whole life.
    Plugin& plugin_;
};

// Sizes cross this interface in 96-DPI units in both directions, while the viewer works in pixels;
// a new size method must convert too.
class PluginConfigLink final : public TConfigLink {
public:
    explicit PluginConfigLink(Plugin& plugin) : plugin_(plugin) {}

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
    Plugin& plugin_;
};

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
    // A helper for the playback methods, not part of TEditorLink. It reads the handle from the
    // state at each call instead of keeping a copy.
    plat::WindowHandle Host() const;
    Plugin& plugin_;
};

// CurrentTitle goes through Plugin's EditorLink, which is declared before this link and therefore
// outlives it.
class PluginOnlineLink final : public TOnlineLink {
public:
    explicit PluginOnlineLink(Plugin& plugin) : plugin_(plugin) {}

    plat::WindowHandle ViewerWindow() const override;
    void DropTopmost() override;
    void RestoreTopmost() override;
    std::string CurrentTitle() override;
    std::string CurrentSongFile() override;
    int SongLengthSeconds() override;
    void UpdateSongView() override;
    void EditNewLyric(const std::string& artist, const std::string& title,
                      const std::vector<std::string>& lines, bool utf8) override;

private:
    Plugin& plugin_;
};

} // namespace cantix
