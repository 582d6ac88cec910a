// The online lookup's two settings: the check box on the Lyrics page, their
// place at the end of plugin.ini, and that sets leave them alone.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/settings_values.h"

namespace {

using cantix::TConfigForm;
using test::Harness;

const std::string SetsFile = std::string(Harness::PluginDir) + "Cantix.set";

TEST(OnlineSettings, TheCheckBoxSitsOnTheLyricsPageAndIsSavedOnOk) {
    Harness h;
    h.Init();
    TConfigForm& f = h.Config();
    EXPECT_EQ(f.CheckBox13.Caption(), "Find lyrics online when none is found");
    EXPECT_EQ(f.CheckBox13.Page(), TConfigForm::LyricsTab);
    EXPECT_EQ(f.CheckBox13.Bounds(), (plat::Rect{8, 256, 236, 273}));
    // Clear of the page's Default button and of the check box above it.
    const plat::Rect button = f.Button3.Bounds();
    EXPECT_LE(f.CheckBox13.Bounds().Right, button.Left);
    EXPECT_LE(f.CheckBox12.Bounds().Bottom, f.CheckBox13.Bounds().Top);
    EXPECT_FALSE(f.Store().FindOnline());
    EXPECT_EQ(f.Store().LyricServer(), cantix::DefaultLyricServer);
    test::Configure(h, [&](TConfigForm& form) {
        h.Desk().Choose(form.Pages, TConfigForm::LyricsTab);
        EXPECT_TRUE(h.Desk().Click(form.CheckBox13));
        h.Desk().Click(form.Ok);
    });
    EXPECT_TRUE(h.Settings().FindOnline());
    h.Quit();
    const std::string ini = h.ReadFile(Harness::IniPath);
    EXPECT_NE(ini.find(std::string("\r\nFindOnline=1\r\nLyricServer=") +
                       cantix::DefaultLyricServer + "\r\n"),
              std::string::npos)
        << ini;
}

TEST(OnlineSettings, ASetHoldingThemChangesNeither) {
    Harness h;
    h.WriteFile(SetsFile,
                "[Calm]\r\nWaves=4\r\nFindOnline=1\r\nLyricServer=http://elsewhere.invalid\r\n");
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nLyricServer=http://mirror.invalid\r\n");
    h.Init();
    h.Tick(); // the viewer shows, and with it its menu
    EXPECT_EQ(h.ChooseFromMenu({"Settings", "Calm"}), "chosen");
    EXPECT_EQ(h.Settings().Waves(), 4) << "the set was applied";
    EXPECT_FALSE(h.Settings().FindOnline());
    EXPECT_EQ(h.Settings().LyricServer(), "http://mirror.invalid");
    // Nor does the Lyrics page's Default button.
    h.Settings().SetInt(cantix::TSettingId::FindOnline, 1);
    EXPECT_TRUE(h.Config().CheckBox13.Checked()) << "the dialog follows the store";
    h.Config().SetLyricsDefaults();
    EXPECT_TRUE(h.Settings().FindOnline());
}

} // namespace
