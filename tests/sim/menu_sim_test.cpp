// Popup menus on the simulated desktop: what was shown is logged with every
// state, the scripted answer is chosen only as a user could choose it, and the
// handler runs after the menu has closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/menu.h"
#include "platform/sim/desktop.h"

namespace {

namespace fs = std::filesystem;
using Path = std::vector<std::string>;

// Builds a menu with a plain command, a separator and two submenus. Each handler appends its
// caption to ran, so a test sees which handlers ran and in what order.
struct SimMenuFixture : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("cantix-menu-" + std::to_string(::getpid()));
    std::unique_ptr<plat::sim::Desktop> desk;
    plat::PopupMenu menu;
    std::vector<std::string> ran;
    // Points at an item owned by the menu, so it is valid only until Items is cleared.
    plat::MenuItem* mode = nullptr;
    void SetUp() override {
        desk = std::make_unique<plat::sim::Desktop>(root);
        menu.Items.Add("Head", [this] { ran.push_back("Head"); });
        menu.Items.AddSeparator();
        // The ampersand marks the access key and is no part of the name: paths reach this item as
        // "File".
        auto& file = menu.Items.Add("&File");
        file.Add("New", [this] { ran.push_back("New"); });
        auto& off = file.Add("Off", [this] { ran.push_back("Off"); });
        off.Enabled = false;
        mode = &menu.Items.Add("Mode");
        auto& windowed = mode->Add("Windowed", [this] { ran.push_back("Windowed"); });
        auto& full = mode->Add("Full Screen", [this] { ran.push_back("Full Screen"); });
        // Sharing one group makes the two items exclusive, so checking one clears the other.
        windowed.SetRadioGroup(2);
        full.SetRadioGroup(2);
        windowed.SetChecked(true);
    }
    void TearDown() override {
        desk.reset();
        fs::remove_all(root);
    }
};

TEST_F(SimMenuFixture, ScriptedAnswersAreChosenOnlyAsAUserCould) {
    struct Case {
        Path answer;
        bool disableMode;
        const char* outcome;
        std::vector<std::string> ran;
    };
    // A path names one item per level. It fails as disabled if any item along it is disabled, even
    // when the last one is enabled. A submenu or a separator can be reached but not chosen, and an
    // empty path dismisses the menu.
    const Case cases[] = {
        {{"File", "New"}, false, "chosen", {"New"}},
        {{"Head"}, false, "chosen", {"Head"}},
        {{"Mode", "Full Screen"}, false, "chosen", {"Full Screen"}},
        {{"Mode", "Full Screen"}, true, "disabled", {}}, // through a disabled submenu
        {{"File", "Off"}, false, "disabled", {}},
        {{"File"}, false, "not a command", {}},
        {{"-"}, false, "not a command", {}},
        {{"File", "Gone"}, false, "missing", {}},
        {{}, false, "dismissed", {}},
    };
    for (const auto& c : cases) {
        ran.clear();
        // Written for each case, so the one that disables the submenu does not affect those after
        // it.
        mode->Enabled = !c.disableMode;
        desk->PushMenuChoice(c.answer);
        const bool chosen = menu.Popup(0x1234, {40, 50});
        const auto& shown = desk->MenuLog().back();
        const std::string label = testing::PrintToString(c.answer);
        EXPECT_EQ(shown.Outcome, c.outcome) << label;
        EXPECT_EQ(shown.Answer, c.answer) << label;
        EXPECT_EQ(chosen, std::string(c.outcome) == "chosen") << label;
        EXPECT_EQ(ran, c.ran) << label;
        // LastChoice is emptied by a showing that chose nothing, so the path of an earlier case
        // must not survive here.
        EXPECT_EQ(menu.LastChoice(), chosen ? c.answer : Path{}) << label;
    }
}

TEST_F(SimMenuFixture, WithoutAnAnswerTheMenuIsDismissed) {
    EXPECT_FALSE(menu.Popup(0, {0, 0}));
    ASSERT_EQ(desk->MenuLog().size(), 1u);
    EXPECT_EQ(desk->MenuLog()[0].Outcome, "dismissed");
    EXPECT_TRUE(ran.empty());
}

TEST_F(SimMenuFixture, TheLogHoldsEveryItemWithItsStateAtShowing) {
    desk->PushMenuChoice({"Mode", "Full Screen"});
    // Replaces the handler from SetUp, so this choice changes the menu and leaves ran alone.
    menu.Items.Find({"Mode", "Full Screen"})->OnClick = [this] {
        // The handler runs after the menu closed: the log already holds the
        // states as they were shown, and a change here shows next time.
        ASSERT_EQ(desk->MenuLog().size(), 1u);
        menu.Items.Find({"Mode", "Full Screen"})->SetChecked(true);
    };
    menu.Popup(0x42, {7, 9});
    // Only one answer was queued, so this showing is dismissed. It is there to log the menu again
    // after the handler changed it.
    menu.Popup(0x42, {7, 9});
    ASSERT_EQ(desk->MenuLog().size(), 2u);
    const auto& first = desk->MenuLog()[0];
    EXPECT_EQ(first.Owner, 0x42u);
    EXPECT_EQ(first.At, (plat::Point{7, 9}));
    // Each submenu is logged together with its items: Head, the separator, File with its two and
    // Mode with its two make eight lines.
    ASSERT_EQ(first.Lines.size(), 8u);
    EXPECT_EQ(first.Lines[2].Path, (Path{"File"}));
    EXPECT_TRUE(first.Lines[2].Submenu);
    EXPECT_TRUE(first.Lines[1].Separator);
    const auto* off = first.Find({"File", "Off"});
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->Enabled);
    const auto* windowed = first.Find({"Mode", "Windowed"});
    ASSERT_NE(windowed, nullptr);
    EXPECT_TRUE(windowed->Radio);
    EXPECT_TRUE(windowed->Checked);
    EXPECT_FALSE(first.Find({"Mode", "Full Screen"})->Checked);
    const auto& second = desk->MenuLog()[1];
    // The handler checked only the other item; this one was cleared through the shared radio
    // group.
    EXPECT_FALSE(second.Find({"Mode", "Windowed"})->Checked);
    EXPECT_TRUE(second.Find({"Mode", "Full Screen"})->Checked);
}

TEST_F(SimMenuFixture, AHandlerMayShowTheMenuAgainAndRebuildIt) {
    int heads = 0;
    // The item and the function stored in it are removed by Clear while the function is still
    // running and still needs its captures. Popup therefore has to keep the function alive by
    // itself and must not touch the item afterwards.
    menu.Items.Find({"Head"})->OnClick = [&] {
        ++heads;
        // The nested showing takes the second answer and runs this handler again, with heads at 2,
        // so it goes no deeper. The inner run rebuilds the menu first and the outer run does it
        // once more, which still leaves a single item.
        if (heads == 1) menu.Popup(0, {1, 1}); // reopens, as a header item does
        menu.Items.Clear();                    // and rebuilds while its item runs
        menu.Items.Add("Fresh");
    };
    desk->PushMenuChoice({"Head"});
    desk->PushMenuChoice({"Head"});
    EXPECT_TRUE(menu.Popup(0, {1, 1}));
    EXPECT_EQ(heads, 2);
    EXPECT_EQ(desk->MenuLog().size(), 2u);
    ASSERT_EQ(menu.Items.Count(), 1);
    EXPECT_EQ(menu.Items[0].Caption, "Fresh");
}

TEST_F(SimMenuFixture, AFailingHandlerEndsAtTheGuard) {
    // Popup catches the exception and reports the item as chosen, because the choice was made
    // before the handler failed.
    menu.Items.Find({"File", "New"})->OnClick = [] { throw std::runtime_error("no new"); };
    desk->PushMenuChoice({"File", "New"});
    EXPECT_TRUE(menu.Popup(0, {0, 0}));
    EXPECT_EQ(desk->ErrorBoxes(), std::vector<std::string>{"no new"});
}

} // namespace
