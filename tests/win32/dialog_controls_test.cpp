// Dialog controls as real child windows on Win32: values set in code show in
// the windows, real keyboard and mouse input updates the control objects and
// fires their events, Tab walks the controls in tab order inside the modal
// loop, and the close box cancels.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog_form.h"
#include "win32/input.h"

namespace {

// Works before the form is first shown: the first test below asks for handles right after placing
// the controls and expects live windows.
HWND H(const plat::Control& c) {
    return reinterpret_cast<HWND>(c.Handle());
}

// For a window of this process the call sends WM_GETTEXT, so an edit yields its content and a
// button its caption. Text beyond 511 characters is cut off; a failed call leaves the zeroed
// buffer, hence an empty string.
std::string Text(HWND hwnd) {
    char buffer[512] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

char ClassOf(HWND hwnd, std::string& name) {
    char buffer[64] = {};
    GetClassNameA(hwnd, buffer, sizeof buffer);
    name = buffer;
    return 0;
}

// A dialog holding one control of each kind that takes input.
struct Dialog {
    // Declared first, so that it is constructed before the controls placed on it and destroyed
    // after them.
    plat::DialogForm form;
    plat::Label label{"Name"};
    plat::Edit edit;
    plat::CheckBox check;
    // Range 1 to 10, starting at 5. The tests count from here: two Up keys give 7, one click on
    // the upper arrow gives 6, and 99 is held to 10.
    plat::SpinEdit spin{1, 10, 5};
    plat::ComboBox combo{{"a", "b", "c"}, 0};
    plat::ListBox list{{"one", "two", "three"}};
    // Range 0 to 12, starting at 8, so one Right key gives 9.
    plat::TrackBar bar{0, 12, 8};
    plat::PageControl pages{{"First", "Second"}};
    plat::Edit onFirst;
    plat::CheckBox onSecond;
    plat::GroupBox group{"Group"};
    // The second argument is the modal result a click ends the loop with: 1 here, 2 for Cancel.
    // Tests use other numbers, 7 and 99, to tell their own endings apart from a button's.
    plat::Button ok{"Ok", 1};
    plat::Button cancel{"Cancel", 2};

    // The keyboard test's expected tab order follows the order of these Place calls, except that
    // the page control itself comes last there. Keep the two in step when a control is added or
    // moved.
    Dialog() {
        form.SetExStyle(plat::WsExToolWindow);
        form.SetCaption("Controls");
        form.SetBounds(200, 150, 10, 10);
        // Replaces the 10 x 10 outer size just given; only the position of SetBounds lasts. The
        // frame is added around these 360 x 300 pixels.
        form.SetClientSize(360, 300);
        label.Place(form, 10, 12, 40, 13);
        edit.Place(form, 60, 8, 120, 21);
        check.Place(form, 10, 36, 120, 17);
        check.SetCaption("Check");
        spin.Place(form, 200, 8, 60, 21);
        combo.Place(form, 200, 36, 80, 21);
        list.Place(form, 10, 60, 120, 60);
        bar.Place(form, 140, 60, 150, 30);
        pages.Place(form, 10, 130, 300, 100);
        // The second argument is the index of the page. The coordinates count from the page's own
        // area, below the tabs, not from the form.
        onFirst.Place(pages, 0, 10, 10, 100, 21);
        onSecond.Place(pages, 1, 10, 10, 100, 17);
        onSecond.SetCaption("Second page");
        group.Place(form, 5, 240, 170, 50);
        ok.Place(form, 180, 260, 75, 23);
        cancel.Place(form, 260, 260, 75, 23);
    }
};

// Runs steps one by one inside the modal loop, each on a thread timer tick,
// so that the input one step sends is handled before the next looks at it.
// Should the steps not end the loop, it ends with 99, which fails the test
// instead of hanging it.
struct Script {
    std::vector<std::function<void()>> Steps;
    plat::Form* Form = nullptr;
    // Index of the next step. Once the steps are used up it goes on counting idle ticks, which is
    // how Step notices that the loop does not end.
    size_t Next = 0;
};
// A timer callback receives no pointer of the caller's, so the script is handed over here. It is
// null outside RunModal, and one script can run at a time.
Script* running = nullptr;

void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD) {
    if (!running) return;
    // Next is raised before the step's body runs, so a tick arriving while a step dispatches
    // messages starts the following step, not the same one again. With n steps the idle ticks see
    // n, n + 1 and so on; the 22nd sees n + 21, which exceeds n + 20, and ends the loop after
    // about 1.8 seconds.
    if (running->Next < running->Steps.size())
        running->Steps[running->Next++]();
    else if (running->Next++ > running->Steps.size() + 20)
        running->Form->SetModalResult(99);
}

// Shows the form modally while a timer plays the steps, and returns the modal result. A step
// normally reads what the previous step's input did and then sends its own, since input sent
// within a step is not yet handled when that step returns.
int RunModal(plat::Form& form, std::vector<std::function<void()>> steps) {
    Script script{std::move(steps), &form, 0};
    running = &script;
    // A timer without a window belongs to the thread, so whichever message loop runs here calls
    // Step, including the one inside ShowModal. It has to be started first, because ShowModal
    // returns only when the dialog has ended.
    const UINT_PTR timer = SetTimer(nullptr, 0, 80, &Step);
    const int result = form.ShowModal();
    KillTimer(nullptr, timer);
    // KillTimer does not remove timer messages already in the queue. A late one dispatched by a
    // later loop still calls Step, which then finds null instead of a pointer to the finished
    // script.
    running = nullptr;
    return result;
}

TEST(DialogControls, EachControlHasARealWindowOfItsKind) {
    Dialog d;
    const std::pair<const plat::Control*, const char*> cases[] = {
        {&d.label, "Static"},      {&d.edit, "Edit"},          {&d.check, "Button"},
        {&d.spin, "Edit"},         {&d.combo, "ComboBox"},     {&d.list, "ListBox"},
        {&d.bar, TRACKBAR_CLASSA}, {&d.pages, WC_TABCONTROLA}, {&d.group, "Button"},
        {&d.ok, "Button"},
    };
    for (const auto& [control, cls] : cases) {
        const HWND hwnd = H(*control);
        ASSERT_TRUE(IsWindow(hwnd)) << cls;
        EXPECT_EQ(GetParent(hwnd), reinterpret_cast<HWND>(d.form.Handle())) << cls;
        std::string name;
        ClassOf(hwnd, name);
        // Window class names do not depend on case, and a class may report itself in another
        // spelling than the one used to create the window, so case is ignored.
        EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str(), -1, cls, -1),
                  CSTR_EQUAL)
            << name << " vs " << cls;
    }
    // Check boxes, group boxes and push buttons share the class "Button", so the class check above
    // cannot tell them apart; the type bits of the style do.
    const LONG checkStyle = GetWindowLongA(H(d.check), GWL_STYLE);
    EXPECT_EQ(checkStyle & BS_TYPEMASK, BS_AUTOCHECKBOX);
    EXPECT_EQ(GetWindowLongA(H(d.group), GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
    // The combo box kinds are the values 1 to 3 in the two lowest style bits. They are compared as
    // a whole, since the drop-down list has both bits set and a test of a single bit would accept
    // another kind.
    EXPECT_EQ(GetWindowLongA(H(d.combo), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    EXPECT_NE(checkStyle & WS_TABSTOP, 0);
    EXPECT_EQ(GetWindowLongA(H(d.label), GWL_STYLE) & WS_TABSTOP, 0);
    // The spin box's arrows sit beside its edit, as its buddy.
    const HWND upDown =
        FindWindowExA(reinterpret_cast<HWND>(d.form.Handle()), nullptr, UPDOWN_CLASSA, nullptr);
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)), H(d.spin));
    // The client area has the size asked for, and controls sit in it.
    EXPECT_EQ(d.form.ClientSize(), (plat::Size{360, 300}));
    RECT r{};
    GetWindowRect(H(d.edit), &r);
    // GetWindowRect answers in screen coordinates; subtracting the client area's origin gives back
    // the 60 and 8 passed to Place.
    const plat::Point origin = d.form.ClientOrigin();
    EXPECT_EQ(r.left - origin.X, 60);
    EXPECT_EQ(r.top - origin.Y, 8);
    EXPECT_EQ(r.right - r.left, 120);
    // The close box is there.
    EXPECT_NE(GetWindowLongA(reinterpret_cast<HWND>(d.form.Handle()), GWL_STYLE) & WS_SYSMENU, 0);
}

TEST(DialogControls, ValuesSetInCodeShowInTheWindows) {
    Dialog d;
    d.form.Show();
    d.edit.SetText("from code");
    d.spin.SetValue(99); // clamps to 10
    d.check.SetChecked(true);
    d.combo.SetItemIndex(2);
    d.list.SetItemIndex(1);
    d.bar.SetPosition(3);
    d.ok.SetCaption("Save");
    d.ok.SetEnabled(false);
    EXPECT_EQ(Text(H(d.edit)), "from code");
    EXPECT_EQ(Text(H(d.spin)), "10");
    EXPECT_EQ(SendMessageA(H(d.check), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(H(d.combo), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageA(H(d.list), LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(H(d.bar), TBM_GETPOS, 0, 0), 3);
    EXPECT_EQ(Text(H(d.ok)), "Save");
    EXPECT_FALSE(IsWindowEnabled(H(d.ok)));
    // Three items become two while index 1 is selected. The selection is kept by position, not by
    // text: it was "two" and is now "y".
    d.list.SetItems({"x", "y"});
    EXPECT_EQ(SendMessageA(H(d.list), LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(H(d.list), LB_GETCURSEL, 0, 0), 1);
    // An index of -1 means no selection, for which the window answers CB_ERR.
    d.combo.SetItemIndex(-1);
    EXPECT_EQ(SendMessageA(H(d.combo), CB_GETCURSEL, 0, 0), CB_ERR);

    // Writes into the memo's lines directly show at the next showing.
    plat::Memo memo;
    memo.Place(d.form, 10, 10, 100, 50);
    memo.Lines = {"one", "two"};
    d.form.Hide();
    d.form.Show();
    // Line breaks stand between the lines only; none follows the last one.
    EXPECT_EQ(Text(H(memo)), "one\r\ntwo");
    // Unlike a write into Lines, Append must reach the window at once, without another showing.
    memo.Append("three");
    EXPECT_EQ(Text(H(memo)), "one\r\ntwo\r\nthree");
    d.form.Hide();
}

// Text that another program sets into an edit window (automation and
// accessibility tools send WM_SETTEXT; a multi-line edit reports none of it
// through EN_CHANGE) reaches the control object as typed text would, also
// while the control is disabled; the control's own writes are no input.
TEST(DialogControls, TextSetIntoAnEditWindowFromOutsideReachesItsControl) {
    plat::DialogForm form;
    form.SetBounds(200, 150, 10, 10);
    form.SetClientSize(300, 200);
    plat::Edit edit;
    plat::SpinEdit spin{1, 10, 5};
    plat::Memo memo, disabled;
    edit.Place(form, 10, 10, 120, 21);
    spin.Place(form, 150, 10, 60, 21);
    memo.Place(form, 10, 40, 200, 60);
    disabled.Place(form, 10, 110, 200, 60);
    disabled.SetEnabled(false);
    int changes = 0;
    // All four controls share one counter, so each case below compares it with its value just
    // before the case.
    edit.OnChange = spin.OnChange = memo.OnChange = disabled.OnChange = [&] { ++changes; };
    form.Show();
    // SendMessage returns after the window has handled the text, so the control can be checked
    // right away without dispatching messages.
    const auto setText = [](const plat::Control& c, const char* text) {
        SendMessageA(H(c), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    };
    // Selects everything and replaces it. Here a multi-line edit does send EN_CHANGE, unlike with
    // WM_SETTEXT, so the two memo cases cover both ways a change can become known.
    const auto replaceAll = [](const plat::Control& c, const char* text) {
        SendMessageA(H(c), EM_SETSEL, 0, -1);
        SendMessageA(H(c), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    };
    struct Case {
        const char* Name;
        std::function<void()> Set;
        std::function<std::string()> Value;
        const char* Expected;
    } const cases[] = {
        {"an edit", [&] { setText(edit, "set by a tool"); }, [&] { return edit.Text(); },
         "set by a tool"},
        {"a spin box", [&] { setText(spin, "7"); }, [&] { return std::to_string(spin.Value()); },
         "7"},
        {"a memo", [&] { setText(memo, "one\r\ntwo"); }, [&] { return memo.Text(); }, "one\r\ntwo"},
        {"a memo, its selection replaced", [&] { replaceAll(memo, "three"); },
         [&] { return memo.Text(); }, "three"},
        {"a disabled memo", [&] { setText(disabled, "four\r\n"); }, [&] { return disabled.Text(); },
         "four\r\n"},
    };
    // The order of the cases matters: the selection case replaces the text the memo case before it
    // left, and the checks on Lines after the loop see the last text of each memo.
    for (const Case& c : cases) {
        const int before = changes;
        c.Set();
        EXPECT_EQ(c.Value(), c.Expected) << c.Name;
        // Exactly one more: a change missed fails, and so does one reported twice, by the message
        // and by the notification.
        EXPECT_EQ(changes, before + 1) << c.Name;
    }
    EXPECT_EQ(memo.Lines, (std::vector<std::string>{"three"}));
    // The text ends in a line break, so an empty second line follows it.
    EXPECT_EQ(disabled.Lines, (std::vector<std::string>{"four", ""}));
    // Writes from code show in the window and are no input.
    const int before = changes;
    memo.SetText("from code");
    EXPECT_EQ(Text(H(memo)), "from code");
    EXPECT_EQ(changes, before);
    form.Hide();
}

TEST(DialogControls, OnlyTheActivePagesControlsShow) {
    Dialog d;
    d.form.Show();
    EXPECT_TRUE(IsWindowVisible(H(d.onFirst)));
    EXPECT_FALSE(IsWindowVisible(H(d.onSecond)));
    d.pages.SetActivePage(1);
    EXPECT_EQ(SendMessageA(H(d.pages), TCM_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(IsWindowVisible(H(d.onFirst)));
    EXPECT_TRUE(IsWindowVisible(H(d.onSecond)));
    // Page controls sit below the tabs, inside the tab control.
    RECT tab{}, child{};
    GetWindowRect(H(d.pages), &tab);
    GetWindowRect(H(d.onSecond), &child);
    EXPECT_GT(child.top, tab.top + 10);
    EXPECT_GE(child.left, tab.left + 10);
    // The second page is still the active one; its control must vanish because the page control
    // around it is hidden.
    d.pages.SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(H(d.onSecond)));
    d.form.Hide();
}

TEST(DialogControls, KeyboardWalksAndEditsTheDialog) {
    Dialog d;
    int editChanges = 0, checkClicks = 0, spinChanges = 0, comboChanges = 0, listClicks = 0;
    int barChanges = 0, okClicks = 0;
    std::vector<int> listKeys;
    d.edit.OnChange = [&] { ++editChanges; };
    d.check.OnClick = [&] { ++checkClicks; };
    d.spin.OnChange = [&] { ++spinChanges; };
    d.combo.OnChange = [&] { ++comboChanges; };
    d.list.OnClick = [&] { ++listClicks; };
    d.list.OnKeyDown = [&](int key) { listKeys.push_back(key); };
    d.bar.OnChange = [&] { ++barChanges; };
    d.ok.OnClick = [&] { ++okClicks; };

    std::vector<HWND> focus;
    // GetFocus sees only the calling thread's focus. That suffices, as the steps run on the thread
    // that owns the dialog.
    auto note = [&] { focus.push_back(GetFocus()); };
    std::string typed;
    bool checked = false;
    int spun = 0, picked = -1, listed = -1, slid = -1;
    std::vector<HWND> cycle;
    const int result =
        RunModal(d.form, {
                             [&] {
                                 // Taken while the dialog is shown and its first page active,
                                 // which is why the control on the second page is missing from the
                                 // expected cycle.
                                 for (auto* c : plat::TabCycle(d.form))
                                     cycle.push_back(H(*c));
                                 note();
                                 // Nothing was clicked before, so this also relies on the dialog
                                 // giving its first focus to the edit.
                                 test::SendText("abc");
                             },
                             [&] {
                                 typed = d.edit.Text();
                                 test::SendKeys({{VK_TAB}});
                             },
                             [&] {
                                 note();
                                 test::SendKeys({{VK_SPACE}});
                             },
                             [&] {
                                 checked = d.check.Checked();
                                 test::SendKeys({{VK_TAB}});
                             },
                             [&] {
                                 note();
                                 test::SendKeys({{VK_UP}, {VK_UP}});
                             },
                             [&] {
                                 spun = d.spin.Value();
                                 test::SendKeys({{VK_TAB}});
                             },
                             [&] {
                                 note();
                                 test::SendKeys({{VK_DOWN}});
                             },
                             [&] {
                                 picked = d.combo.ItemIndex();
                                 test::SendKeys({{VK_TAB}});
                             },
                             [&] {
                                 note();
                                 // No item is selected at first: the first Down picks index 0, the
                                 // second index 1. Each counts as a click of the list, hence the
                                 // two clicks expected below.
                                 test::SendKeys({{VK_DOWN}, {VK_DOWN}});
                             },
                             [&] {
                                 listed = d.list.ItemIndex();
                                 test::SendKeys({{VK_DELETE}, {VK_TAB}});
                             },
                             [&] {
                                 note();
                                 test::SendKeys({{VK_RIGHT}});
                             },
                             [&] {
                                 slid = d.bar.Position();
                                 test::SendKeys({{VK_TAB, true}}); // Shift+Tab goes back
                             },
                             [&] {
                                 note();
                                 test::SendKeys({{VK_TAB}, {VK_TAB}, {VK_TAB}});
                             },
                             [&] {
                                 note(); // on Ok
                                 // Space presses the focused Ok button, which ends the loop with
                                 // 1; a focus gone astray would end it with 99.
                                 test::SendKeys({{VK_SPACE}});
                             },
                         });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(typed, "abc");
    EXPECT_EQ(d.edit.Text(), "abc");
    EXPECT_EQ(editChanges, 3);
    EXPECT_TRUE(checked);
    EXPECT_EQ(checkClicks, 1);
    EXPECT_EQ(spun, 7);
    EXPECT_EQ(spinChanges, 2);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(comboChanges, 1);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(listClicks, 2);
    EXPECT_EQ(slid, 9);
    EXPECT_EQ(barChanges, 1);
    // Only searched for, since the list may report other keys pressed on it as well, such as the
    // Down keys.
    EXPECT_NE(std::find(listKeys.begin(), listKeys.end(), plat::VkDelete), listKeys.end());
    // Tab order: edit, check, spin, combo, list, bar; Shift+Tab back to the
    // list; three Tabs on to the page's edit and Ok.
    ASSERT_GE(cycle.size(), 9u);
    const std::vector<HWND> expected = {H(d.edit), H(d.check), H(d.spin), H(d.combo),
                                        H(d.list), H(d.bar),   H(d.list), H(d.ok)};
    EXPECT_EQ(focus, expected);
    const std::vector<HWND> expectedCycle = {H(d.edit),   H(d.check), H(d.spin),    H(d.combo),
                                             H(d.list),   H(d.bar),   H(d.onFirst), H(d.ok),
                                             H(d.cancel), H(d.pages)};
    EXPECT_EQ(cycle, expectedCycle);
}

// The close box's screen point, found by asking the frame.
POINT CloseBox(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // Where the box lies depends on the frame's look, so the top right corner is scanned from the
    // right edge leftwards, row by row, and the first point that the window itself reports as its
    // close box is taken. If there is none, the result is (-1, -1), which the caller checks.
    for (int y = r.top + 2; y < r.top + 30; ++y)
        for (int x = r.right - 2; x > r.right - 60; --x)
            if (SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) return {x, y};
    return {-1, -1};
}

TEST(DialogControls, MouseClicksAndTheCloseBox) {
    Dialog d;
    int pressed = 0;
    plat::Shape swatch{0x0000FF};
    swatch.Place(d.form, 300, 100, 30, 20);
    swatch.OnMouseDown = [&] { ++pressed; };
    bool checked = false;
    int spun = 0;
    POINT close{-1, -1};
    HWND pageFocus = nullptr;
    const int result =
        RunModal(d.form, {
                             [&] { test::SendClick(test::CentreOf(H(d.check))); },
                             [&] {
                                 checked = d.check.Checked();
                                 test::SendClick(test::CentreOf(H(swatch)));
                             },
                             [&] {
                                 // The upper half of the arrows steps up.
                                 const HWND upDown =
                                     FindWindowExA(reinterpret_cast<HWND>(d.form.Handle()), nullptr,
                                                   UPDOWN_CLASSA, nullptr);
                                 RECT r{};
                                 GetWindowRect(upDown, &r);
                                 test::SendClick({(r.left + r.right) / 2, r.top + 3});
                             },
                             [&] {
                                 spun = d.spin.Value();
                                 // A page's control lies above the tab control.
                                 test::SendClick(test::CentreOf(H(d.onFirst)));
                             },
                             [&] {
                                 pageFocus = GetFocus();
                                 close = CloseBox(reinterpret_cast<HWND>(d.form.Handle()));
                                 test::SendClick(close);
                             },
                         });
    EXPECT_NE(close.x, -1);
    EXPECT_EQ(result, 2); // the close box cancels
    EXPECT_TRUE(checked);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(spun, 6);
    EXPECT_EQ(pageFocus, H(d.onFirst));
    EXPECT_FALSE(d.form.Visible());

    // The form that the close box ended is shown again twice, so each showing has to start without
    // the result of the last. One step is enough, because the click itself ends the loop.
    const int viaButton = RunModal(d.form, {[&] { test::SendClick(test::CentreOf(H(d.cancel))); }});
    EXPECT_EQ(viaButton, 2);
    const int viaOk = RunModal(d.form, {[&] { test::SendClick(test::CentreOf(H(d.ok))); }});
    EXPECT_EQ(viaOk, 1);
}

TEST(DialogControls, EnterAndEscapeEndNothingWhenNoButtonIsBoundToThem) {
    Dialog d;
    // Turns off Escape as a way to cancel. No call here binds Enter to a button, and the focus
    // starts on the edit, not on Ok.
    d.form.SetEscapeCancels(false);
    bool stillShown = false;
    const int result = RunModal(d.form, {
                                            [&] {
                                                test::SendKeys({{VK_ESCAPE}, {VK_RETURN}});
                                            },
                                            [&] {
                                                stillShown = d.form.Visible();
                                                // Neither button's result nor the script's 99, so
                                                // getting 7 back proves that this step ended the
                                                // loop and not one of the keys.
                                                d.form.SetModalResult(7);
                                            },
                                        });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(result, 7);
}

TEST(DialogControls, TabsChosenWithTheKeyboardSwitchPages) {
    Dialog d;
    int changes = 0;
    d.pages.OnChange = [&] { ++changes; };
    bool secondShown = false, firstHidden = false;
    RunModal(d.form, {
                         [&] {
                             // Focus is set directly instead of by Tab keys, as the page control
                             // comes last in the tab order. The arrow key then moves from the
                             // first tab to the second.
                             SetFocus(H(d.pages));
                             test::SendKeys({{VK_RIGHT}});
                         },
                         [&] {
                             secondShown = IsWindowVisible(H(d.onSecond)) != FALSE;
                             firstHidden = !IsWindowVisible(H(d.onFirst));
                             d.form.SetModalResult(1);
                         },
                     });
    EXPECT_EQ(d.pages.ActivePage(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(secondShown);
    EXPECT_TRUE(firstHidden);
}

} // namespace
