// The popup menu model: radio groups, lookup by caption path, access-key marks
// and removal, the same on both backends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu.h"

namespace {

using Path = std::vector<std::string>;

// Builds a menu shaped like a viewer's: a command, a submenu with a radio
// group, and a second group in another submenu.
struct MenuFixture : ::testing::Test {
    // Holds the items the four pointers below point to. They are kept while more items are added,
    // so Add must not move the earlier ones.
    plat::PopupMenu menu;
    plat::MenuItem* lyric = nullptr;
    plat::MenuItem* vis = nullptr;
    plat::MenuItem* windowed = nullptr;
    plat::MenuItem* full = nullptr;
    // Runs before each test on a new fixture. At the top level this gives Head at 0, the separator
    // at 1, Show at 2 and Mode at 3.
    void SetUp() override {
        menu.Items.Add("Head");
        menu.Items.AddSeparator();
        auto& show = menu.Items.Add("&Show");
        lyric = &show.Add("&Lyric");
        vis = &show.Add("Visualization");
        lyric->SetRadioGroup(1);
        vis->SetRadioGroup(1);
        auto& mode = menu.Items.Add("Mode");
        windowed = &mode.Add("Windowed");
        full = &mode.Add("Full Screen");
        windowed->SetRadioGroup(1); // same number, other submenu: its own group
        full->SetRadioGroup(1);
        // The starting state the step table counts on: windowed is on, the other three are off.
        windowed->SetChecked(true);
    }
};

TEST_F(MenuFixture, CheckingARadioItemUnchecksOnlyItsGroupInItsSubmenu) {
    struct Step {
        // A pointer to a fixture member, so that a row can name its item and the loop can look it
        // up in this fixture.
        plat::MenuItem* MenuFixture::*item;
        bool on;
        bool lyric, vis, windowed, full;
    };
    // The steps build on each other, so their order matters. Step 1 checks vis, which turns off
    // the lyric item of step 0 but leaves windowed alone; step 2 then moves the mark from windowed
    // to full.
    const Step steps[] = {
        {&MenuFixture::lyric, true, true, false, true, false},
        {&MenuFixture::vis, true, false, true, true, false},
        {&MenuFixture::full, true, false, true, false, true},
        {&MenuFixture::vis, false, false, false, false, true}, // unchecking checks nothing
        {&MenuFixture::lyric, true, true, false, false, true},
    };
    int n = 0;
    for (const auto& s : steps) {
        (this->*s.item)->SetChecked(s.on);
        EXPECT_EQ(lyric->Checked(), s.lyric) << "step " << n;
        EXPECT_EQ(vis->Checked(), s.vis) << "step " << n;
        EXPECT_EQ(windowed->Checked(), s.windowed) << "step " << n;
        EXPECT_EQ(full->Checked(), s.full) << "step " << n;
        ++n;
    }
}

TEST_F(MenuFixture, ItemsWithoutAGroupCheckIndependently) {
    auto& a = menu.Items.Add("A");
    auto& b = menu.Items.Add("B");
    a.SetChecked(true);
    b.SetChecked(true);
    EXPECT_TRUE(a.Checked());
    EXPECT_TRUE(b.Checked());
}

TEST_F(MenuFixture, FindsItemsByCaptionPathWithoutAccessKeyMarks) {
    struct Case {
        Path path;
        plat::MenuItem* MenuFixture::*expected; // nullptr member: not found
    };
    // The path is followed level by level from the top: Lyric is not found under Mode, and a path
    // that goes on below a plain item gives nothing rather than that item.
    const Case cases[] = {
        {{"Show", "Lyric"}, &MenuFixture::lyric},      {{"&Show", "&Lyric"}, &MenuFixture::lyric},
        {{"Mode", "Full Screen"}, &MenuFixture::full}, {{"Mode", "Lyric"}, nullptr},
        {{"Show", "Lyric", "Deeper"}, nullptr},        {{}, nullptr},
    };
    for (const auto& c : cases) {
        plat::MenuItem* found = menu.Items.Find(c.path);
        // A null member pointer must not be applied to an object, so it is turned into a null item
        // first.
        plat::MenuItem* want = c.expected ? this->*c.expected : nullptr;
        EXPECT_EQ(found, want) << testing::PrintToString(c.path);
    }
    ASSERT_NE(menu.Items.Find({"Show"}), nullptr);
    EXPECT_TRUE(menu.Items.Find({"Show"})->IsSubmenu());
    EXPECT_TRUE(menu.Items[1].IsSeparator());
    // The caption was added as "&Lyric"; the path holds it without the mark, in a form Find
    // accepts.
    EXPECT_EQ(plat::CaptionPath(*lyric), (Path{"Show", "Lyric"}));
}

TEST(MenuCaption, PlainCaptionDropsAccessKeyMarks) {
    // A doubled mark stands for one real ampersand, and a mark at the very end has no letter to
    // belong to and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"&File", "File"}, {"Open ...", "Open ..."}, {"R&&B", "R&B"}, {"end&", "end&"}, {"", ""}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(plat::PlainCaption(in), out) << in;
}

TEST_F(MenuFixture, SubmenusAreRebuiltInPlace) {
    auto& settings = menu.Items.Add("Settings");
    settings.Add("Default");
    settings.Add("Evening");
    EXPECT_EQ(settings.Count(), 2);
    settings.Remove(settings[0]);
    // Evening has moved up to index 0, which is read next, so a wrong count ends the test here.
    ASSERT_EQ(settings.Count(), 1);
    EXPECT_EQ(settings[0].Caption, "Evening");
    settings.Clear();
    EXPECT_EQ(settings.Count(), 0);
    // Being a submenu depends on having items: once emptied, the entry counts as a plain one.
    EXPECT_FALSE(settings.IsSubmenu());
    EXPECT_EQ(menu.Items.Find({"Settings", "Evening"}), nullptr);
}

} // namespace
