#pragma once
// The plug-in's side of what the online lookup and its dialog need.
#include "online/online_link.h"

namespace cantix {

class Plugin;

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
