// How often the plug-in reads its ini files: once for each run of keys
// (loading or saving the settings, the placement, applying a set), however
// many keys the run reads and however large the file is.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace {

using test::Harness;

const std::string SetsFile = std::string(Harness::PluginDir) + "Cantix.set";

TEST(ProfileReads, StartAndQuitReadPluginIniOnceForThePlacementAndOnceForTheSettings) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nWaves=20\r\nWidth=300\r\nShowLyric=1\r\n");
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.Init();
    EXPECT_EQ(h.Desk().FileReads(Harness::IniPath), 2);
    EXPECT_EQ(h.Settings().Waves(), 20);
    EXPECT_EQ(h.Viewer().Width(), 300);
    h.Tick(3);
    h.Quit();
    EXPECT_EQ(h.Desk().FileReads(Harness::IniPath), 4);
    const std::string ini = h.ReadFile(Harness::IniPath);
    EXPECT_NE(ini.find("Waves=20\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ExtendedLyrics=1\r\n"), std::string::npos) << ini;
}

TEST(ProfileReads, ApplyingASetReadsTheSetsFileOnce) {
    Harness h;
    std::string sets;
    for (int i = 0; i < 300; ++i)
        sets += "[Set" + std::to_string(i) + "]\r\nWaves=4\r\nVisPerform=1\r\n";
    sets += "[Chosen]\r\nWaves=20\r\nVisPerform=12\r\nSunSize=7\r\nVisWidth=350\r\n";
    h.WriteFile(SetsFile, sets);
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.Init();
    h.Tick();
    const int before = h.Desk().FileReads(SetsFile);
    ASSERT_EQ(h.ChooseFromMenu({"Settings", "Chosen"}), "chosen");
    EXPECT_EQ(h.Desk().FileReads(SetsFile) - before, 1);
    EXPECT_EQ(h.Settings().Waves(), 20);
    EXPECT_EQ(h.Settings().VisPerform(), 12);
    EXPECT_EQ(h.Config().SpinEdit7.Value(), 7);
    EXPECT_EQ(h.Viewer().VisWidth, 350);
}

} // namespace
