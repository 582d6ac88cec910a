// The dialog controls' values, the same on both backends and whether or not a
// control is placed: ranges clamp, lists select nothing outside their items,
// events fire on change only, and the memo's text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"

namespace {

// Dialog controls are made without a form, driven through their setters and read back through
// their getters. Where events matter, a handler counts the calls, so a setter that changes nothing
// can be told from one that does. Most tables make a new control for each row; the steps here
// share one, so their order counts.
TEST(ControlValues, SpinEditClampsAndReportsOnlyChanges) {
    // The arguments are minimum, maximum and value, so 40 is brought down to 30.
    plat::SpinEdit spin{5, 30, 40};
    EXPECT_EQ(spin.Value(), 30) << "clamped at construction";
    int changes = 0;
    spin.OnChange = [&] { ++changes; };
    struct Step {
        int set;
        int value;
        int changes;
    };
    // The count runs on from row to row. In the last row 31 clamps to 30, which the control
    // already holds, so the count stays at 3: a change is judged after clamping.
    const Step steps[] = {{30, 30, 0}, {12, 12, 1}, {12, 12, 1},
                          {-3, 5, 2},  {99, 30, 3}, {31, 30, 3}};
    for (const auto& s : steps) {
        spin.SetValue(s.set);
        EXPECT_EQ(spin.Value(), s.value) << "set " << s.set;
        EXPECT_EQ(changes, s.changes) << "set " << s.set;
    }
}

TEST(ControlValues, TrackBarClampsAndReportsOnlyChanges) {
    plat::TrackBar bar{0, 12, 8};
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    // Position 8 is already set and fires nothing; 20 stops at 12 and -1 at 0, one event each.
    bar.SetPosition(8);
    bar.SetPosition(20);
    EXPECT_EQ(bar.Position(), 12);
    bar.SetPosition(-1);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(changes, 2);
}

TEST(ControlValues, EditReportsOnlyChanges) {
    plat::Edit edit{"a"};
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    // The text given at construction is the starting value, so setting it again is no change.
    edit.SetText("a");
    edit.SetText("b");
    edit.SetText("b");
    EXPECT_EQ(edit.Text(), "b");
    EXPECT_EQ(changes, 1);
}

TEST(ControlValues, ListsSelectNothingOutsideTheirItems) {
    struct Case {
        std::vector<std::string> items;
        int set;
        int index;
        const char* text;
    };
    // An index outside the items is not clamped to the nearest one: 2 in a list of two gives -1,
    // not 1.
    const Case cases[] = {
        {{"a", "b"}, 1, 1, "b"}, {{"a", "b"}, 2, -1, ""}, {{"a", "b"}, -5, -1, ""},
        {{}, 0, -1, ""},         {{"x"}, 0, 0, "x"},
    };
    for (const auto& c : cases) {
        plat::ComboBox combo{c.items, c.set};
        EXPECT_EQ(combo.ItemIndex(), c.index) << c.set;
        EXPECT_EQ(combo.Text(), c.text) << c.set;
        plat::ListBox list{c.items};
        list.SetItemIndex(c.set);
        EXPECT_EQ(list.ItemIndex(), c.index) << c.set;
    }
    plat::ComboBox combo{{"a", "b", "c"}, 2};
    combo.SetItems({"a", "b"});
    EXPECT_EQ(combo.ItemIndex(), -1) << "the selection left the items";
    plat::ListBox list{{"a", "b", "c"}};
    list.SetItemIndex(1);
    // The selection is held by index, not by text: it stays at 1 although that item was "b" and is
    // now "y".
    list.SetItems({"x", "y"});
    EXPECT_EQ(list.ItemIndex(), 1) << "kept while inside the items";
}

TEST(ControlValues, MemoTextSplitsAtEveryLineBreak) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A carriage return followed by a line feed is one break, but in the opposite order they are
    // two, hence the empty line in the last row. A break at the end leaves an empty last line, so
    // two breaks alone give three lines.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo\rthree", {"one", "two", "three"}},
        {"end\r\n", {"end", ""}},
        {"\r\n\r\n", {"", "", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        plat::Memo memo;
        memo.SetText(c.text);
        EXPECT_EQ(memo.Lines, c.lines) << testing::PrintToString(std::string(c.text));
    }
    plat::Memo memo;
    memo.SetLines({"a", "", "b"});
    // Lines are joined with "\r\n" between them and none after the last, so Append has to bring
    // its own break.
    EXPECT_EQ(memo.Text(), "a\r\n\r\nb");
    memo.Append("c");
    EXPECT_EQ(memo.Text(), "a\r\n\r\nb\r\nc");
    memo.Clear();
    EXPECT_TRUE(memo.Lines.empty());
    EXPECT_EQ(memo.Text(), "");
}

TEST(ControlValues, UnplacedControlsTakeNoInput) {
    plat::Edit edit;
    plat::Button button{"Ok", 1};
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    EXPECT_FALSE(plat::ControlInput::Type(edit, "x"));
    EXPECT_FALSE(plat::ControlInput::Click(button));
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit.TabOrder(), -1);
    EXPECT_EQ(edit.Parent(), nullptr);
    EXPECT_FALSE(edit.Showing());
}

TEST(ControlValues, PageControlIgnoresPagesItDoesNotHave) {
    plat::PageControl pages{{"Common", "Lyrics", "Visualization", "Settings"}};
    pages.SetActivePage(2);
    // Four pages have the indexes 0 to 3, so 4 is just past the end; unlike the lists, the control
    // keeps its page.
    pages.SetActivePage(4);
    pages.SetActivePage(-1);
    EXPECT_EQ(pages.ActivePage(), 2);
    // Page 2 no longer exists, and the control falls back to the first page.
    pages.SetPageCaptions({"One"});
    EXPECT_EQ(pages.ActivePage(), 0);
}

} // namespace
