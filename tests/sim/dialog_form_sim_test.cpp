// Dialog forms and controls on the simulated desktop: placing, tab order,
// pages, a user's input through the desktop only where a user could act, and
// modal showings answered by scripted actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog_form.h"
#include "platform/sim/desktop.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a simulated desktop of its own over a scratch directory. The process id in the
// directory's name keeps test programs that run at the same time apart.
struct DialogSimFixture : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("cantix-dlg-" + std::to_string(::getpid()));
    // Members are initialised in the order they are declared, so root has to stay above desk,
    // whose constructor receives it.
    std::unique_ptr<plat::sim::Desktop> desk = std::make_unique<plat::sim::Desktop>(root);
    void TearDown() override {
        // The desktop goes before the directory it was given, so it never outlives root.
        desk.reset();
        fs::remove_all(root);
    }
};

// A form with nine controls, two of them on the pages of a page control. The order of the Place
// calls in the constructor becomes the tab order, from 0 for the label to 8 for the cancel button,
// and the tests count on those numbers. The form is declared first and therefore destroyed last,
// after the controls placed on it.
struct Dialog {
    plat::DialogForm form;
    plat::Label label{"Name"};
    plat::Edit edit;
    plat::CheckBox check;
    // Lowest value, highest value and starting value: spinning up by 2 gives 7, and typing -40
    // ends at 1.
    plat::SpinEdit spin{1, 10, 5};
    plat::PageControl pages{{"First", "Second"}};
    plat::ListBox onFirst{{"a", "b"}};
    plat::Memo onSecond;
    // The number is the modal result that a click on the button sets, so ShowModal gives 1 for
    // this button and 2 for the cancel button.
    plat::Button ok{"Ok", 1};
    plat::Button cancel{"Cancel", 2};
    Dialog() {
        form.SetCaption("Dialog");
        form.SetClientSize(300, 200);
        label.Place(form, 10, 10, 40, 13);
        edit.Place(form, 60, 8, 100, 21);
        check.Place(form, 10, 40, 100, 17);
        spin.Place(form, 200, 8, 50, 21);
        pages.Place(form, 10, 60, 280, 100);
        // The first number is the index of the page. The position that follows is the control's
        // place, while its parent is still the form and not the page control.
        onFirst.Place(pages, 0, 5, 5, 100, 50);
        onSecond.Place(pages, 1, 5, 5, 100, 50);
        ok.Place(form, 130, 170, 75, 22);
        cancel.Place(form, 210, 170, 75, 22);
    }
};

TEST_F(DialogSimFixture, ClientSizeAndFrameAreKeptApart) {
    plat::DialogForm form;
    // The width and height of 10 are far below either case, so the sizes checked later can come
    // only from SetClientSize.
    form.SetBounds(331, 104, 10, 10);
    struct Case {
        std::uint32_t exStyle;
        int w, h;
    };
    for (const Case& c : {Case{0, 341, 361}, Case{plat::WsExToolWindow, 459, 385}}) {
        // The style goes in before the size, so that the client size is set under the frame of the
        // case being tested.
        form.SetExStyle(c.exStyle);
        form.SetClientSize(c.w, c.h);
        EXPECT_EQ(form.ClientSize(), (plat::Size{c.w, c.h})) << c.exStyle;
        EXPECT_GT(form.Width(), c.w);
        EXPECT_GT(form.Height(), c.h);
        EXPECT_EQ(form.Left(), 331) << "the position stays";
        const plat::Point o = form.ClientOrigin();
        EXPECT_GT(o.X, form.Left());
        EXPECT_GT(o.Y, form.Top());
        // With a left border of b pixels the client area starts at 331 + b. For a client width of
        // 341 it ends at 672 + b, and the right edge of the form must then lie at 672 + 2b.
        EXPECT_EQ(o.X + c.w, form.Bounds().Right - (o.X - form.Left())) << "borders are even";
    }
    EXPECT_EQ(form.WindowColor(), plat::DialogFaceColor());
}

TEST_F(DialogSimFixture, PlacedControlsKnowTheirPlaceAndTabOrder) {
    Dialog d;
    EXPECT_EQ(d.edit.Parent(), &d.form);
    // Place takes a width and a height, but Bounds holds edges: 60 + 100 = 160 and 8 + 21 = 29.
    EXPECT_EQ(d.edit.Bounds(), (plat::Rect{60, 8, 160, 29}));
    EXPECT_EQ(d.onFirst.Pages(), &d.pages);
    EXPECT_EQ(d.onFirst.Parent(), &d.form);
    EXPECT_EQ(d.form.Controls().size(), 9u);
    EXPECT_EQ(d.label.TabOrder(), 0);
    EXPECT_EQ(d.cancel.TabOrder(), 8);

    // Nothing shows before the form does.
    EXPECT_TRUE(desk->TabCycle(d.form).empty());
    d.form.Show();
    using V = std::vector<plat::Control*>;
    // The label takes no focus and the memo lies on the inactive page, so neither is in the cycle.
    // The page control comes last, although it was placed before the list box and the buttons.
    EXPECT_EQ(desk->TabCycle(d.form),
              (V{&d.edit, &d.check, &d.spin, &d.onFirst, &d.ok, &d.cancel, &d.pages}));
    // Taking position 0 pushes the others back instead of sharing the number, which is why the
    // label is found at 1 below. The disabled check box drops out of the cycle, and the change of
    // page swaps the list box for the memo.
    d.ok.SetTabOrder(0);
    d.check.SetEnabled(false);
    d.pages.SetActivePage(1);
    EXPECT_EQ(desk->TabCycle(d.form),
              (V{&d.ok, &d.edit, &d.spin, &d.onSecond, &d.cancel, &d.pages}));
    EXPECT_EQ(d.ok.TabOrder(), 0);
    EXPECT_EQ(d.label.TabOrder(), 1);

    // A control that dies leaves its form; one moved leaves its page.
    {
        plat::Edit extra;
        extra.Place(d.form, 0, 0, 10, 10);
        EXPECT_EQ(d.form.Controls().size(), 10u);
    }
    EXPECT_EQ(d.form.Controls().size(), 9u);
    // Placing a control a second time moves it. The memo goes straight onto the form, so it must
    // lose its page and the page control must no longer list it.
    d.onSecond.Place(d.form, 0, 0, 10, 10);
    EXPECT_EQ(d.onSecond.Pages(), nullptr);
    EXPECT_EQ(d.pages.PageControls(), std::vector<plat::Control*>{&d.onFirst});
}

TEST_F(DialogSimFixture, ControlsOutliveTheirFormUnplaced) {
    plat::Edit edit;
    {
        // The inner scope destroys the form before the edit. The form has to detach its controls
        // as it dies, or the edit would keep a pointer to a form that is gone.
        plat::DialogForm form;
        edit.Place(form, 0, 0, 10, 10);
    }
    EXPECT_EQ(edit.Parent(), nullptr);
    EXPECT_EQ(edit.TabOrder(), -1);
}

TEST_F(DialogSimFixture, TheUserActsOnlyOnWhatIsShownAndEnabled) {
    Dialog d;
    int listClicks = 0;
    d.onFirst.OnClick = [&] { ++listClicks; };
    EXPECT_FALSE(desk->Type(d.edit, "hidden form")) << "form not shown";
    d.form.Show();
    EXPECT_TRUE(desk->Type(d.edit, "typed"));
    EXPECT_EQ(d.edit.Text(), "typed");
    d.edit.SetEnabled(false);
    EXPECT_FALSE(desk->Type(d.edit, "disabled"));
    EXPECT_EQ(d.edit.Text(), "typed");
    // Page 0 is active at first and the memo sits on page 1, so the typing is refused although the
    // form is shown.
    EXPECT_FALSE(desk->Type(d.onSecond, "other page"));
    EXPECT_TRUE(desk->Pick(d.onFirst, 1));
    EXPECT_TRUE(desk->Pick(d.onFirst, 1)) << "a click on the selected item is reported too";
    EXPECT_EQ(listClicks, 2);
    // The list holds two items, at 0 and 1, so 2 is the first index past the end.
    EXPECT_FALSE(desk->Pick(d.onFirst, 2)) << "no such item";
    EXPECT_TRUE(desk->Choose(d.pages, 1));
    // A line break typed as CR LF separates two entries of Lines and is kept in neither.
    EXPECT_TRUE(desk->Type(d.onSecond, "x\r\ny"));
    EXPECT_EQ(d.onSecond.Lines, (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(desk->Pick(d.onFirst, 0)) << "its page is not active";
    d.pages.SetEnabled(false);
    EXPECT_FALSE(desk->Type(d.onSecond, "disabled pages"));
    // Enabling the pages again before hiding them makes the last refusal depend on visibility
    // alone.
    d.pages.SetEnabled(true);
    d.pages.SetVisible(false);
    EXPECT_FALSE(desk->Type(d.onSecond, "hidden pages"));
}

TEST_F(DialogSimFixture, UserInputFiresEventsAsTheUsersDoes) {
    Dialog d;
    d.form.Show();
    std::vector<std::string> events;
    d.edit.OnChange = [&] { events.push_back("edit " + d.edit.Text()); };
    d.check.OnClick = [&] { events.push_back(d.check.Checked() ? "check on" : "check off"); };
    d.spin.OnChange = [&] { events.push_back("spin " + std::to_string(d.spin.Value())); };
    d.pages.OnChange = [&] { events.push_back("page " + std::to_string(d.pages.ActivePage())); };
    d.onFirst.OnKeyDown = [&](int key) { events.push_back("key " + std::to_string(key)); };
    d.onSecond.OnChange = [&] { events.push_back("memo"); };
    desk->Type(d.edit, "a");
    desk->Type(d.edit, "a"); // no change
    desk->Click(d.check);
    desk->Click(d.check);
    // The value starts at 5 and goes to 7, then to 10, where the step of 100 is cut off. The
    // further step of 1 changes nothing and fires nothing. Typed text is held to the same range,
    // so -40 becomes 1.
    desk->Spin(d.spin, 2);
    desk->Spin(d.spin, 100); // stops at the top
    desk->Spin(d.spin, 1);   // already there
    desk->Type(d.spin, "3");
    desk->Type(d.spin, "x"); // not a number: kept
    desk->Type(d.spin, "-40");
    desk->Key(d.onFirst, plat::VkDelete);
    desk->Choose(d.pages, 0); // already active
    // The page has to change before the typing below, because the memo accepts input only while
    // its page is active.
    desk->Choose(d.pages, 1);
    desk->Type(d.onSecond, "m");
    desk->Type(d.onSecond, "m");
    const std::vector<std::string> expected = {"edit a",  "check on", "check off", "spin 7",
                                               "spin 10", "spin 3",   "spin 1",    "key 46",
                                               "page 1",  "memo"};
    EXPECT_EQ(events, expected);
    // Code's own writes fire only the events that are not the user's.
    events.clear();
    // The two clicks left the box unchecked and the user left page 1 active, so both this write
    // and the next are real changes that stay silent. SetValue does report its change, from 1 to
    // 4.
    d.check.SetChecked(true);
    d.pages.SetActivePage(0);
    d.spin.SetValue(4);
    EXPECT_EQ(events, std::vector<std::string>{"spin 4"});
}

TEST_F(DialogSimFixture, ModalActionsDriveTheShownDialog) {
    Dialog d;
    int okClicks = 0;
    d.ok.OnClick = [&] { ++okClicks; };
    bool shownDuring = false;
    // Each showing takes the next queued answer, in the order pushed. An action runs while the
    // form is visible, so it can type and click as a user does.
    desk->PushModalAction([&](plat::Form& form) {
        EXPECT_EQ(&form, &d.form);
        shownDuring = d.form.Visible();
        desk->Type(d.edit, "name");
        desk->Click(d.ok);
    });
    // This action types but presses no button. The showing still ends, with the result 2 of the
    // close box.
    desk->PushModalAction([&](plat::Form&) { desk->Type(d.edit, "then closed"); });
    desk->PushModalResult(1);
    desk->PushModalAction([&](plat::Form&) { desk->Click(d.cancel); });

    EXPECT_EQ(d.form.ShowModal(), 1);
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(d.form.Visible());
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(d.edit.Text(), "name");
    EXPECT_EQ(d.form.ShowModal(), 2) << "closed without a result: the close box";
    EXPECT_EQ(d.edit.Text(), "then closed");
    EXPECT_EQ(d.form.ShowModal(), 1);
    EXPECT_EQ(d.form.ShowModal(), 2);
    // Four answers were queued and this is the fifth showing. It ends as if closed instead of
    // waiting, and it is logged like the others.
    EXPECT_EQ(d.form.ShowModal(), 2) << "no answer left";
    EXPECT_EQ(desk->ModalLog().size(), 5u);
    EXPECT_EQ(desk->ModalLog()[0], "Dialog");
}

TEST_F(DialogSimFixture, AClickHandlerMayKeepTheDialogOpen) {
    Dialog d;
    bool valid = false;
    d.ok.OnClick = [&] {
        // The button's result is set before its handler runs, so writing 0 here takes it back and
        // the dialog stays open. If the result were set afterwards, it would overwrite the 0.
        if (!valid) d.form.SetModalResult(0);
    };
    desk->PushModalAction([&](plat::Form&) {
        desk->Click(d.ok);
        EXPECT_EQ(d.form.ModalResult(), 0);
        // On the second click the handler leaves the result alone, so the button's 1 stands and
        // ends the showing.
        valid = true;
        desk->Click(d.ok);
    });
    EXPECT_EQ(d.form.ShowModal(), 1);
}

TEST_F(DialogSimFixture, AFailingEventHandlerEndsAtTheGuard) {
    Dialog d;
    d.form.Show();
    // The exception must not leave Click. Its text ends up in the list of error boxes, and the
    // click still counts as delivered.
    d.ok.OnClick = [] { throw std::runtime_error("click failed"); };
    EXPECT_TRUE(desk->Click(d.ok));
    EXPECT_EQ(desk->ErrorBoxes(), std::vector<std::string>{"click failed"});
    EXPECT_EQ(d.form.ModalResult(), 1) << "the button's result is still set";
}

} // namespace
