// Damaged or hostile values in plugin.ini, in the sets file and in a skin
// pack, one key at a time: the plug-in starts, shows a lyric and the
// visualisation, applies a set (and the skin pack) that carries the value,
// renders, ticks and saves, and every value it keeps lies within its key's
// range. Run under the sanitizers, any arithmetic the value reaches
// unchecked fails the case.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/profile.h"
#include "platform/window.h"
#include "settings/config_form.h"
#include "settings/user_settings.h"
#include "support/harness.h"
#include "support/sound_synth.h"

namespace {

using test::Harness;

const std::string SetsFile = std::string(Harness::PluginDir) + "Cantix.set";

const std::string SkinDir = "C:\\Winamp\\Skins\\Damaged";
// A skin pack's own keys.
const char* const SkinPackKeys[] = {
    "NormFontName",  "SpecFontName",    "NormFontColor",   "SpecFontColor", "NormFontStyle",
    "SpecFontStyle", "NormFontBgColor", "SpecFontBgColor", "SunColor1",     "SunColor2",
    "SpecColor1",    "SpecColor2",      "StarsColor",
};

// The placement keys beside the user settings.
const std::vector<std::string> PlacementKeys = {"DockFlag",  "ScreenPosX", "ScreenPosY",
                                                "Width",     "Height",     "VisWidth",
                                                "VisHeight", "FullScreen"};

// Whether the dialog holds the setting within its control's range.
bool WithinRange(const cantix::UserSetting& s, const cantix::TSettings& form) {
    const auto& facts = s.Of();
    if (const auto* spin = std::get_if<cantix::SpinSetting>(&facts))
        return s.Int(form) >= spin->Min && s.Int(form) <= spin->Max;
    if (const auto* track = std::get_if<cantix::TrackSetting>(&facts))
        return s.Int(form) >= track->Min && s.Int(form) <= track->Max;
    if (std::holds_alternative<cantix::ListSetting>(facts))
        return s.Int(form) >= -1 && s.Int(form) <= 2;
    if (std::holds_alternative<cantix::FontStyleSetting>(facts))
        return s.Int(form) >= 0 && s.Int(form) <= 15;
    if (s.Kind() == cantix::SettingKind::Text) return s.Text(form).size() <= 254;
    return true;
}

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (const cantix::UserSetting& s : cantix::UserSettings())
        keys.emplace_back(s.Key());
    keys.insert(keys.end(), PlacementKeys.begin(), PlacementKeys.end());
    return keys;
}

// What a damaged file may hold: the ends of the 32-bit range, the numbers
// next to 0, a number too long for 32 bits, the same in hexadecimal, and
// text that is no number at all.
const std::vector<std::string> ExtremeValues = {
    "-2147483648",
    "2147483647",
    "-1",
    "0",
    "99999999999999999999999",
    "0xFFFFFFFF",
    "-0x80000000",
    "x\x01\xff[]=;",
    std::string(300, '9'),
};

class ExtremeValue : public ::testing::TestWithParam<std::string> {};

TEST_P(ExtremeValue, IsKeptWithinItsRangeThroughLoadApplyRenderAndSave) {
    const std::string key = GetParam();
    for (const std::string& value : ExtremeValues) {
        SCOPED_TRACE(key + "=" + value);
        Harness h;
        // A lyric is shown, so that its layout runs on the value too.
        std::string ini = "[Cantorama]\r\n";
        if (key != "ShowLyric") ini += "ShowLyric=1\r\n";
        h.WriteFile(Harness::IniPath, ini + key + "=" + value + "\r\n");
        h.WriteFile(SetsFile, "[Damaged]\r\n" + key + "=" + value + "\r\n");
        // A skin pack whose every key holds the value, taken over with the set.
        std::string pack = "[Cantorama]\r\n";
        for (const char* packKey : SkinPackKeys)
            pack += std::string(packKey) + "=" + value + "\r\n";
        h.Host().SkinDirectory = SkinDir;
        h.WriteFile(SkinDir + "\\Cantix.set", pack);
        h.WriteFile("C:\\Winamp\\Band - Song.lrc",
                    "[00:00]One\r\n[00:01]A longer second line\r\n[00:02]Three\r\n");
        h.PlaySong("C:\\Music\\Band - Song.mp3", "Band - Song", 100);
        h.Init();
        h.Tick(3);
        test::SoundSynth music(test::SoundSynth::Kind::Music);
        auto renders = [&] {
            for (int i = 0; i < 3; ++i) {
                h.WriteSound(music.Next());
                h.Render();
            }
        };
        renders();
        // The set through the submenu, then the visualisation of a song
        // without a lyric.
        EXPECT_EQ(h.ChooseFromMenu({"Settings", "Damaged"}), "chosen");
        h.Tick(2);
        renders();
        h.PlaySong("C:\\Music\\Other.mp3", "Other", 100);
        h.Tick(3);
        renders();
        // What the viewer keeps is within what a form can be.
        const plat::Size max = plat::MaxFormSize();
        const plat::Rect b = h.Viewer().Bounds();
        EXPECT_GE(b.Width(), 0);
        EXPECT_GE(b.Height(), 0);
        EXPECT_LE(b.Width(), max.Width);
        EXPECT_LE(b.Height(), max.Height);
        EXPECT_GE(h.Viewer().VisWidth, 0);
        EXPECT_GE(h.Viewer().VisHeight, 0);
        EXPECT_LE(h.Viewer().VisWidth, max.Width);
        EXPECT_LE(h.Viewer().VisHeight, max.Height);
        for (const cantix::UserSetting& s : cantix::UserSettings())
            EXPECT_TRUE(WithinRange(s, h.P().Settings)) << s.Key() << "=" << s.Text(h.P().Settings);
        h.Quit();
        // The sizes written back are the ones kept.
        for (const char* size : {"Width", "VisWidth"})
            EXPECT_LE(plat::ProfileReadInt("Cantorama", size, -1, Harness::IniPath), max.Width)
                << size;
        for (const char* size : {"Height", "VisHeight"})
            EXPECT_LE(plat::ProfileReadInt("Cantorama", size, -1, Harness::IniPath), max.Height)
                << size;
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty())
            << (h.Desk().ErrorBoxes().empty() ? "" : h.Desk().ErrorBoxes().front());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, ExtremeValue, ::testing::ValuesIn(AllKeys()),
                         [](const auto& info) { return info.param; });

} // namespace
