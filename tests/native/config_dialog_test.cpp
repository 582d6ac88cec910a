// The configuration dialog: its window and tabs, the pickers, the coupling of
// the font sizes and the line height, the Default buttons, the window order
// around nested dialogs, and Ok and Cancel from the viewer and from the host's
// Config call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/settings_values.h"

namespace {

using cantix::TConfigForm;
using test::Configure;
using test::Harness;
using test::Values;

// The client size 341 by 361 is used twice here, once for the form itself and once as the limit
// for the controls in the loop, so a new dialog size has to be entered in both checks.
TEST(ConfigDialog, IsAToolWindowOfItsSizeAndPlaceWithFourTabs) {
    Harness h;
    h.Init();
    TConfigForm& f = h.Config();
    EXPECT_EQ(f.Caption(), "Cantorama Configuration");
    // Masking with the flag and then comparing with it tests this one style bit and leaves the
    // other extended style bits free to change.
    EXPECT_EQ(f.ExStyle() & plat::WsExToolWindow, plat::WsExToolWindow);
    EXPECT_EQ(f.ClientSize(), (plat::Size{341, 361}));
    EXPECT_EQ(f.Left(), 331);
    EXPECT_EQ(f.Top(), 104);
    EXPECT_FALSE(f.EscapeCancels()) << "no button answers Escape";
    EXPECT_EQ(f.Pages.PageCaptions(),
              (std::vector<std::string>{"Common", "Lyrics", "Visualization", "Settings"}));
    EXPECT_EQ(f.Ok.ModalResult, 1);
    EXPECT_EQ(f.Cancel.ModalResult, 2);
    // Every control lies inside the dialog's client area.
    for (const plat::Control* c : f.Controls()) {
        plat::Rect b = c->Bounds();
        // Bounds of a control on a tab count from the corner of the page control, so that corner
        // is added to all four edges before they are compared with the client area. For a control
        // placed directly on the form, such as Ok, Pages() is null and the bounds are used as they
        // stand.
        if (c->Pages()) {
            b.Left += f.Pages.Bounds().Left;
            b.Right += f.Pages.Bounds().Left;
            b.Top += f.Pages.Bounds().Top;
            b.Bottom += f.Pages.Bounds().Top;
        }
        // Right and Bottom lie one past the last pixel, so they may equal the client size: a
        // control that ends at 341 still fills no column beyond 340.
        EXPECT_TRUE(b.Left >= 0 && b.Top >= 0 && b.Right <= 341 && b.Bottom <= 361)
            << c->Caption() << " at " << b.Left << "," << b.Top << "-" << b.Right << ","
            << b.Bottom;
    }
}

TEST(ConfigDialog, EveryControlSitsOnItsTabWithItsCaption) {
    Harness h;
    h.Init();
    TConfigForm& f = h.Config();
    // The control is held by reference into the form of this harness, so the table is valid only
    // as long as h lives.
    struct Case {
        const plat::Control& control;
        int page;
        const char* caption;
    };
    // The page numbers are tab positions counted from 0 in the order Common, Lyrics,
    // Visualization, Settings. A control moved to another tab needs its number changed here, and
    // an empty caption is an expectation too, not a gap in the table.
    const Case cases[] = {
        {f.Edit1, 0, ""},
        {f.TrackBar1, 0, ""},
        {f.SpinEdit4, 0, ""},
        {f.CheckBox1, 0, "Always On Top"},
        {f.CheckBox6, 0, "Show Lyric If Available"},
        {f.CheckBox5, 0, "Edit After Time Tagging"},
        {f.CheckBox10, 0, "Show Songtitle"},
        {f.Button5, 0, "Default"},
        {f.Shape2, 1, ""},
        {f.StaticText1, 1, "Text"},
        {f.SpinEdit1, 1, ""},
        {f.Shape3, 1, ""},
        {f.StaticText2, 1, "Text"},
        {f.SpinEdit2, 1, ""},
        {f.ComboBox1, 1, ""},
        {f.CheckBox2, 1, "Lyrics Centered"},
        {f.SpinEdit3, 1, ""},
        {f.SpinEdit12, 1, ""},
        {f.CheckBox3, 1, "Adjust Special Text to Normal Text"},
        {f.CheckBox4, 1, "Adjust Line Height"},
        {f.CheckBox12, 1, "Read extended lyric files"},
        {f.CheckBox14, 1, "Show translation lines"},
        {f.Button3, 1, "Default"},
        {f.Shape1, 2, ""},
        {f.Shape4, 2, ""},
        {f.SpinEdit7, 2, ""},
        {f.SpinEdit6, 2, ""},
        {f.SpinEdit5, 2, ""},
        {f.SpinEdit11, 2, ""},
        {f.CheckBox7, 2, "Enabled"},
        {f.Shape5, 2, ""},
        {f.Shape6, 2, ""},
        {f.SpinEdit8, 2, ""},
        {f.SpinEdit10, 2, ""},
        {f.SpinEdit9, 2, ""},
        {f.CheckBox8, 2, "Enabled"},
        {f.Shape7, 2, ""},
        {f.CheckBox9, 2, "Enabled"},
        {f.Button6, 2, "Default"},
        {f.ListBox1, 3, ""},
        {f.Edit2, 3, ""},
        {f.Button4, 3, "Store"},
        {f.Button7, 3, "Save actual settings for skin pack"},
        {f.CheckBox11, 3, "Use settings from skin pack"},
    };
    for (const Case& c : cases) {
        // The page control is compared by address, so a control that was put on the form itself
        // fails here with a null pointer.
        EXPECT_EQ(c.control.Pages(), &f.Pages) << c.caption;
        EXPECT_EQ(c.control.Page(), c.page) << c.caption;
        EXPECT_EQ(c.control.Caption(), c.caption);
    }
    EXPECT_EQ(f.ComboBox1.Items(),
              (std::vector<std::string>{"One Line", "Line Scrolling", "Smooth Scrolling"}));
    EXPECT_EQ(f.TrackBar1.MinValue(), 0);
    EXPECT_EQ(f.TrackBar1.MaxValue(), 12);
    // The captions beside the controls, per tab.
    std::vector<std::vector<std::string>> labels(4);
    // One walk over the controls of all tabs sorts the captions by page and keeps the order in
    // which PageControls gives them. The expected lists below therefore fix that order as well as
    // the texts, and a new label or group box has to be entered at its right position. The page
    // number indexes a vector of four, so a fifth tab needs a larger one.
    for (const plat::Control* c : f.Pages.PageControls())
        if (c->Kind() == plat::ControlKind::Label || c->Kind() == plat::ControlKind::GroupBox)
            labels[static_cast<size_t>(c->Page())].push_back(c->Caption());
    using V = std::vector<std::string>;
    EXPECT_EQ(labels[0], (V{"Lyrics Path", "Performance", "low", "high", "Winamp Attraction"}));
    EXPECT_EQ(labels[1],
              (V{"Normal Text", "Special Text", "Lyrics Mode", "Line Height", "Delay (ms)"}));
    // "Color" and "Size" occur twice, once after "Sun" and once after "Spectrum"; the position in
    // the list is all that tells the two pairs apart.
    EXPECT_EQ(labels[2], (V{"Sun", "Color", "Size", "Waves", "Complexity", "Activity", "Spectrum",
                            "Color", "Size", "Speed", "Fade", "Stars"}));
    EXPECT_EQ(labels[3], (V{"Name"}));
    // The buttons lie outside the tabs.
    EXPECT_EQ(f.Ok.Pages(), nullptr);
    EXPECT_EQ(f.Ok.Caption(), "Ok");
    EXPECT_EQ(f.Cancel.Caption(), "Cancel");
}

// The two lyric-page controls of the companion lines and the output delay
// show the store and write what the user does into it at once; the delay is
// held in its range.
TEST(ConfigDialog, TranslationLinesAndDelayShowAndChangeTheStore) {
    Harness h;
    // The file has to be there before Init for the store to start with these values. The negative
    // delay also shows that the sign survives the reading.
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShowCompanions=0\r\nLyricDelay=-250\r\n");
    h.Init();
    Configure(h, [&](TConfigForm& f) {
        EXPECT_FALSE(f.CheckBox14.Checked());
        EXPECT_EQ(f.SpinEdit12.Value(), -250);
        EXPECT_EQ(f.SpinEdit12.MinValue(), -5000);
        EXPECT_EQ(f.SpinEdit12.MaxValue(), 5000);
        h.Desk().Choose(f.Pages, TConfigForm::LyricsTab);
        EXPECT_TRUE(h.Desk().Click(f.CheckBox14));
        EXPECT_TRUE(f.Store().ShowCompanions()) << "written through at once";
        EXPECT_TRUE(h.Desk().Type(f.SpinEdit12, "120"));
        EXPECT_EQ(f.Store().LyricDelay(), 120);
        // 9000 lies above the maximum of 5000, so the store takes 5000, and that held value is the
        // one expected in the file at the end.
        EXPECT_TRUE(h.Desk().Type(f.SpinEdit12, "9000"));
        EXPECT_EQ(f.Store().LyricDelay(), 5000);
        h.Desk().Click(f.Ok);
    });
    // Closing the dialog with Ok does not write the file; Quit does, so the file is read only
    // after it.
    h.Quit();
    const std::string ini = h.ReadFile(Harness::IniPath);
    EXPECT_NE(ini.find("ShowCompanions=1\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("LyricDelay=5000\r\n"), std::string::npos) << ini;
}

// The new check box lies under "Read extended lyric files" and clear of the
// page's Default button; the delay box lies on the Line Height row, right of it.
TEST(ConfigDialog, TheNewLyricControlsOverlapNoOtherControl) {
    Harness h;
    h.Init();
    TConfigForm& f = h.Config();
    // The comparisons are strict, so rectangles that merely touch do not overlap. With a spanning
    // 0 to 10 and b spanning 10 to 20, b.Left < a.Right is 10 < 10, which is false.
    const auto overlap = [](const plat::Rect& a, const plat::Rect& b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    // The two controls have different types, and the casts give the braced list the single element
    // type that the loop needs.
    for (const plat::Control* added : {static_cast<const plat::Control*>(&f.CheckBox14),
                                       static_cast<const plat::Control*>(&f.SpinEdit12)})
        for (const plat::Control* c : f.Pages.PageControls()) {
            // Controls of other tabs may occupy the same coordinates, as they are not shown
            // together with these, and the control itself would overlap its own bounds.
            if (c == added || c->Page() != TConfigForm::LyricsTab) continue;
            EXPECT_FALSE(overlap(added->Bounds(), c->Bounds()))
                << added->Caption() << " overlaps " << c->Caption();
        }
    EXPECT_EQ(f.CheckBox14.Bounds().Left, f.CheckBox12.Bounds().Left);
    EXPECT_GT(f.CheckBox14.Bounds().Top, f.CheckBox12.Bounds().Top);
    EXPECT_EQ(f.SpinEdit12.Bounds().Top, f.SpinEdit3.Bounds().Top);
    EXPECT_GT(f.SpinEdit12.Bounds().Left, f.SpinEdit3.Bounds().Right);
}

TEST(ConfigDialog, OpensOnVisualizationFirstAndLaterOnTheTabLastShown) {
    Harness h;
    h.Init();
    std::vector<int> opened;
    // The pointers are collected while the dialog shows and compared after it has closed. This
    // works because the dialog is one form object that lives on between openings.
    std::vector<plat::Control*> cycle;
    Configure(h, [&](TConfigForm& f) {
        opened.push_back(f.Pages.ActivePage());
        // The cycle depends on the tab being shown, so it has to be taken before the next line
        // switches to Lyrics.
        cycle = h.Desk().TabCycle(f);
        EXPECT_TRUE(h.Desk().Choose(f.Pages, TConfigForm::LyricsTab));
        // Cancel puts the values back but not the tab, which is why the second opening is expected
        // on Lyrics.
        h.Desk().Click(f.Cancel);
    });
    Configure(h, [&](TConfigForm& f) { opened.push_back(f.Pages.ActivePage()); });
    EXPECT_EQ(opened, (std::vector<int>{TConfigForm::VisualizationTab, TConfigForm::LyricsTab}));
    // Tab visits the shown tab's controls, then the buttons, then the tabs.
    TConfigForm& f = h.Config();
    using V = std::vector<plat::Control*>;
    // The order is that of the controls on the tab, not of the numbers in their names: SpinEdit7
    // comes before SpinEdit5. Swatches and labels are absent because Tab does not stop at them.
    EXPECT_EQ(cycle, (V{&f.SpinEdit7, &f.SpinEdit6, &f.SpinEdit5, &f.SpinEdit11, &f.CheckBox7,
                        &f.SpinEdit8, &f.SpinEdit10, &f.SpinEdit9, &f.CheckBox8, &f.CheckBox9,
                        &f.Button6, &f.Ok, &f.Cancel, &f.Pages}));
}

TEST(ConfigDialog, SizeCouplingFollowsTheAdjustBoxes) {
    struct Case {
        const char* what;
        bool adjustSpecial, adjustLine;
        int normal, special; // typed in this order; 0 = not typed
        int expectNormal, expectSpecial, expectLine;
    };
    // The coupling from normal to special runs one way and at the moment of the change. In the
    // second row typing 14 sets both sizes to 14, and the later 9 changes the special size alone.
    // The line height is twice the larger size: 12 and 16 give 32, and 20 with 20 gives 40.
    // Without the line rule it stays at its default of 30.
    const Case cases[] = {
        {"special follows normal", true, false, 14, 0, 14, 14, 30},
        {"special alone afterwards", true, false, 14, 9, 14, 9, 30},
        {"line height from the larger size", false, true, 12, 16, 12, 16, 32},
        {"both rules", true, true, 20, 0, 20, 20, 40},
        {"neither rule", false, false, 12, 16, 12, 16, 30},
    };
    for (const Case& c : cases) {
        Harness h;
        h.Init();
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, TConfigForm::LyricsTab);
            // A click toggles, so it is made only when the box differs from what the row wants.
            // The boxes are set before the sizes because the rules act when a size changes.
            if (f.CheckBox3.Checked() != c.adjustSpecial) h.Desk().Click(f.CheckBox3);
            if (f.CheckBox4.Checked() != c.adjustLine) h.Desk().Click(f.CheckBox4);
            EXPECT_TRUE(h.Desk().Type(f.SpinEdit1, std::to_string(c.normal)));
            // Spin takes a step, not a target, so the difference to the present value is passed.
            // In the second row the box already shows 14 from the coupling, and 9 - 14 moves it by
            // -5.
            if (c.special) h.Desk().Spin(f.SpinEdit2, c.special - f.SpinEdit2.Value());
            h.Desk().Click(f.Ok);
        });
        EXPECT_EQ(h.Settings().Font1Size(), c.expectNormal) << c.what;
        EXPECT_EQ(h.Settings().Font2Size(), c.expectSpecial) << c.what;
        EXPECT_EQ(h.Settings().LineHeight(), c.expectLine) << c.what;
    }
}

TEST(ConfigDialog, FontPickTakesNameColourStyleAndAClampedSize) {
    struct Case {
        bool adjustSpecial;
        int chosenSize;
        int expectNormal, expectSpecial, expectLine;
        const char* expectSpecialName;
    };
    // A picked size is held between 5 and 30, so 72 becomes 30 and 2 becomes 5. The line height
    // then follows as twice the larger size, 60 and 10. In the middle row the special text is
    // uncoupled and keeps its size of 10 and its font; the empty name stands for that.
    for (const Case& c : {Case{true, 72, 30, 30, 60, "Arial"}, Case{false, 72, 30, 10, 60, ""},
                          Case{true, 2, 5, 5, 10, "Arial"}}) {
        Harness h;
        h.Init();
        const plat::FontSpec chosen{"Arial", c.chosenSize, 0x0000FF, plat::fsItalic};
        // Answers are queued before the dialog opens, since the font dialog takes its answer at
        // once when the sample text is pressed.
        h.Desk().PushFontAnswer(chosen);
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, TConfigForm::LyricsTab);
            if (f.CheckBox3.Checked() != c.adjustSpecial) h.Desk().Click(f.CheckBox3);
            EXPECT_TRUE(h.Desk().Press(f.StaticText1));
            h.Desk().Click(f.Ok);
        });
        const TConfigForm& f = h.Config();
        // The entry at index 0 is read next, so the test must stop here if no font dialog was
        // logged.
        ASSERT_EQ(h.Desk().DialogLog().size(), 1u);
        // The dialog was primed with the normal text's font at its size.
        EXPECT_EQ(h.Desk().DialogLog()[0].Font, (plat::FontSpec{"MS Sans Serif", 10, 0x00FF00, 0}));
        EXPECT_EQ(f.StaticText1.Font.Name, "Arial");
        EXPECT_EQ(f.StaticText1.Font.FontColor, 0x0000FFu);
        EXPECT_EQ(f.StaticText1.Font.Style, plat::fsItalic);
        EXPECT_EQ(f.StaticText1.Font.Size, TConfigForm::SampleSize) << "the sample keeps its size";
        EXPECT_EQ(f.Store().Font1Size(), c.expectNormal);
        EXPECT_EQ(f.Store().Font2Size(), c.expectSpecial);
        EXPECT_EQ(f.Store().LineHeight(), c.expectLine);
        EXPECT_EQ(f.StaticText2.Font.Name, c.expectSpecialName[0] ? "Arial" : "MS Sans Serif");
        // The special text keeps its own colour and style.
        EXPECT_EQ(f.StaticText2.Font.FontColor, 0xFFFFFFu);
        EXPECT_EQ(f.StaticText2.Font.Style, plat::fsBold);
    }
}

TEST(ConfigDialog, SpecialFontPickLeavesTheNormalText) {
    Harness h;
    h.Init();
    // Answers are used in the order they were queued: the first press gets this font, the second
    // gets no value, which stands for Cancel.
    h.Desk().PushFontAnswer(plat::FontSpec{"Courier New", 18, 0x123456, plat::fsUnderline});
    h.Desk().PushFontAnswer(std::nullopt);
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::LyricsTab);
        h.Desk().Press(f.StaticText2);
        h.Desk().Press(f.StaticText2); // cancelled: nothing changes
        h.Desk().Click(f.Ok);
    });
    const TConfigForm& f = h.Config();
    EXPECT_EQ(f.Store().SpecialFont(),
              (plat::FontSpec{"Courier New", 18, 0x123456, plat::fsUnderline}));
    EXPECT_EQ(f.Store().NormalFont(), (plat::FontSpec{"MS Sans Serif", 10, 0x00FF00, 0}));
    // Twice the larger of the two sizes, 10 for the normal and 18 for the special text.
    EXPECT_EQ(f.Store().LineHeight(), 36);
    ASSERT_EQ(h.Desk().DialogLog().size(), 2u);
    EXPECT_EQ(h.Desk().DialogLog()[1].Font.Name, "Courier New") << "primed with the special font";
    EXPECT_EQ(h.Desk().DialogLog()[1].Outcome, "cancel");
}

TEST(ConfigDialog, ColourPicksFillTheirSwatchFromAnUnprimedDialog) {
    Harness h;
    h.Init();
    TConfigForm& f = h.Config();
    struct Case {
        plat::Shape& swatch;
        int page;
        plat::StaticText* sample;
    };
    const Case cases[] = {
        {f.Shape2, 1, &f.StaticText1}, {f.Shape3, 1, &f.StaticText2}, {f.Shape1, 2, nullptr},
        {f.Shape4, 2, nullptr},        {f.Shape5, 2, nullptr},        {f.Shape6, 2, nullptr},
        {f.Shape7, 2, nullptr},
    };
    // The colour grows by 0x010101 per row, so the second swatch gets 0x020304. As no two rows
    // share a colour, a pick that lands in the wrong swatch is noticed.
    plat::Color answer = 0x010203;
    // This carries over from row to row, because one harness serves the whole table and the colour
    // dialog remembers its last choice. The first row expects black and then 0x010203, the second
    // expects 0x010203 and then 0x020304.
    plat::Color lastChosen = 0; // black the first time
    for (const Case& c : cases) {
        h.Desk().PushColourAnswer(answer);
        h.Desk().PushColourAnswer(std::nullopt);
        // The log keeps growing over the rows, two entries each, so the entries of this row are
        // found from the length it had beforehand.
        const size_t before = h.Desk().DialogLog().size();
        Configure(h, [&](TConfigForm& form) {
            h.Desk().Choose(form.Pages, c.page);
            EXPECT_TRUE(h.Desk().Press(c.swatch));
            EXPECT_TRUE(h.Desk().Press(c.swatch)); // cancelled
            h.Desk().Click(form.Ok);
        });
        EXPECT_EQ(c.swatch.BrushColor(), answer);
        // Only the two swatches of the Lyrics tab have a sample text; the others carry a null
        // pointer.
        if (c.sample) {
            EXPECT_EQ(c.sample->BackColor, answer) << "the sample follows its swatch";
        }
        const auto& log = h.Desk().DialogLog();
        ASSERT_EQ(log.size(), before + 2);
        EXPECT_EQ(log[before].Kind, "colour");
        EXPECT_EQ(log[before].Colour, lastChosen) << "not primed with the swatch";
        EXPECT_EQ(log[before + 1].Colour, answer);
        lastChosen = answer;
        answer += 0x010101;
    }
}

TEST(ConfigDialog, NestedDialogsRestoreTheWindowOrder) {
    for (bool stayOnTop : {false, true}) {
        Harness h;
        h.Init();
        h.Settings().SetInt(cantix::TSettingId::StayOnTop, stayOnTop);
        h.Viewer().SetTopmost(stayOnTop);
        // The colour dialog is cancelled, so the window order has to come back even when nothing
        // was chosen.
        h.Desk().PushColourAnswer(std::nullopt);
        // Both start at the opposite of what is expected, so the checks fail if the lambda never
        // runs.
        bool dialogTopmost = false, viewerTopmost = !stayOnTop;
        Configure(h, [&](TConfigForm& f) {
            // No tab is chosen first: a dialog opened for the first time shows Visualization,
            // where Shape1 lies.
            h.Desk().Press(f.Shape1);
            dialogTopmost = f.Topmost();
            viewerTopmost = h.Viewer().Topmost();
            h.Desk().Click(f.Cancel);
        });
        EXPECT_TRUE(dialogTopmost);
        EXPECT_EQ(viewerTopmost, stayOnTop);
    }
}

// What a Default button gives a setting: its missing-key default, but for
// ShowLyric, which the button turns on.
std::string ByDefaultButton(const cantix::UserSetting& s) {
    // A missing ShowLyric key means off, while the Common tab's Default button turns it on, so the
    // table's default text cannot be used for this key.
    return std::string(s.Key()) == "ShowLyric" ? "1" : s.DefaultText();
}

// Sets the control to a value other than avoid.
void AwayFrom(const cantix::UserSetting& s, TConfigForm& f, const std::string& avoid) {
    if (s.Kind() == cantix::SettingKind::Text) {
        // Appending a character always gives a different text, even when avoid is empty.
        s.SetText(f.Store(), avoid + "x");
        return;
    }
    // Settings of the other kinds are expected to have a whole number as their text; std::stoi
    // throws on anything else.
    const int a = std::stoi(avoid);
    // The second try is for a value at the top of its range. If avoid is 12 and the range ends
    // there, 13 is held at 12 and reads back unchanged, so 11 is stored instead. If neither try
    // helps, the function returns silently, and the ASSERT_NE in the test below catches it.
    for (int v : {a + 1, a - 1}) {
        s.SetInt(f.Store(), v);
        if (s.Text(f.Store()) != avoid) return;
    }
}

TEST(ConfigDialog, DefaultButtonsResetTheirOwnTabOnly) {
    struct Case {
        int page;
        // A pointer to member lets the table name a button before any form exists; it is joined to
        // the form of the row's own harness when it is clicked.
        plat::Button TConfigForm::*button;
        std::vector<std::string> keys; // the keys the button resets
    };
    // A key left out of a row is expected to keep its value, even if its control lies on that tab.
    // A setting newly given to a Default button therefore has to be added to that button's list.
    const Case cases[] = {
        {0,
         &TConfigForm::Button5,
         {"Attraction", "StayOnTop", "EditAfterTT", "ShowLyric", "ShowTitle", "VisPerform"}},
        {1,
         &TConfigForm::Button3,
         {"Font1Size", "Font2Size", "Font1Name", "Font2Name", "Font1Color", "Font2Color",
          "Font1Style", "Font2Style", "AdjustSpecial", "AdjustLineH", "Centered", "Mode",
          "LineHeight", "Shape2Color", "Shape3Color"}},
        {2,
         &TConfigForm::Button6,
         {"Shape1Color", "Shape4Color", "Shape5Color", "Shape6Color", "StarsColor", "Complexity",
          "Waves", "SunSize", "Activity", "SpecSize", "SpecFade", "SpecSpeed", "ShowSun",
          "ShowSpec", "ShowStars"}},
    };
    for (const Case& c : cases) {
        Harness h;
        h.Init();
        // Every value away from what the button would give it.
        for (const cantix::UserSetting& s : cantix::UserSettings())
            AwayFrom(s, h.Config(), ByDefaultButton(s));
        // The snapshot is read back from the form instead of being worked out, because a range may
        // have held a value at something other than what was asked for.
        const test::SettingValues before = Values(h.Config());
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, c.page);
            EXPECT_TRUE(h.Desk().Click(f.*c.button));
            h.Desk().Click(f.Ok);
        });
        const test::SettingValues after = Values(h.Config());
        for (const cantix::UserSetting& s : cantix::UserSettings()) {
            const std::string key = s.Key();
            const bool reset = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
            const std::string byButton = ByDefaultButton(s);
            // A setting that already had the button's value would pass whether or not it was
            // reset, so the row stops here if that happens.
            ASSERT_NE(before.at(key), byButton) << key << " must start changed";
            const std::string expected = reset ? byButton : before.at(key);
            EXPECT_EQ(after.at(key), expected) << key << " after the Default of page " << c.page;
        }
    }
}

TEST(ConfigDialog, OkWithDefaultSelectedResetsAllTabsAndTheRememberedSize) {
    Harness h;
    h.WriteFile(Harness::IniPath,
                "[Cantorama]\r\nLineHeight=50\r\nWaves=20\r\nAttraction=30\r\nVisWidth=500\r\n"
                "VisHeight=400\r\nUseSkinSet=0\r\nShowLyric=0\r\n");
    h.Init();
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::CommonTab);
        h.Desk().Type(f.Edit1, "C:\\Lyrics\\");
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        // Entry 0 is "Actual" and entry 1 is the Default set. Picking alone does not finish the
        // job; the values checked below come from the Ok that follows.
        EXPECT_TRUE(h.Desk().Pick(f.ListBox1, 1));
        h.Desk().Click(f.Ok);
    });
    const TConfigForm& f = h.Config();
    EXPECT_EQ(f.Store().LineHeight(), 30);
    EXPECT_EQ(f.Store().Waves(), 13);
    EXPECT_EQ(f.Store().Attraction(), 10);
    EXPECT_TRUE(f.Store().ShowLyric()) << "the Common tab's default";
    // The remembered size belongs to the viewer and not to the store, so it is read there: 500 by
    // 400 from the file has become 325 by 261.
    EXPECT_EQ(h.Viewer().VisWidth, 325);
    EXPECT_EQ(h.Viewer().VisHeight, 261);
    EXPECT_EQ(f.Store().LyricsPath(), "C:\\Lyrics\\") << "no set carries the lyrics path";
    EXPECT_FALSE(f.Store().UseSkinSet()) << "no set carries the skin-pack switch";
    EXPECT_EQ(f.ListBox1.ItemIndex(), 0) << "Actual is selected again";
    EXPECT_EQ(f.ListBox1.Text(), "Actual");
}

TEST(ConfigDialog, CancelRestoresTheValuesOfTheMomentItOpened) {
    // In the second round the lambda ends without a click on any button, which has to count as
    // Cancel.
    for (bool closeBox : {false, true}) {
        Harness h;
        h.WriteFile(Harness::IniPath, "[Cantorama]\r\nLyricsPath=C:\\Old\\\r\nWaves=7\r\n");
        h.Init();
        // The file has no SunSize, so 9 can come only from this line. It must survive, since
        // Cancel goes back to the opening and not to the file.
        h.Config().SpinEdit7.SetValue(9); // changed before opening: kept
        const test::SettingValues opened = Values(h.Config());
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, TConfigForm::CommonTab);
            h.Desk().Type(f.Edit1, "C:\\New\\");
            h.Desk().Click(f.CheckBox1);
            // The Default button changes several values in one go, and Cancel has to take these
            // back as well as the single edits.
            h.Desk().Click(f.Button5);
            h.Desk().Choose(f.Pages, TConfigForm::VisualizationTab);
            // Waves starts at 7 from the file, so five steps up give the 12 that readers see. The
            // Default click before it belongs to the Common tab and leaves Waves alone.
            h.Desk().Spin(f.SpinEdit6, 5);
            // Readers see the values being edited while the dialog shows.
            EXPECT_EQ(h.Settings().Waves(), 12);
            EXPECT_EQ(h.Settings().LyricsPath(), "C:\\New\\");
            if (!closeBox) h.Desk().Click(f.Cancel);
        });
        EXPECT_EQ(test::Differences(Values(h.Config()), opened), "") << closeBox;
        EXPECT_EQ(h.Settings().LyricsPath(), "C:\\Old\\");
        EXPECT_EQ(h.Config().SpinEdit7.Value(), 9);
        // Quit has not been called, so SunSize=9 can be in the file only because opening the
        // dialog saved the state.
        EXPECT_NE(h.ReadFile(Harness::IniPath).find("SunSize=9\r\n"), std::string::npos)
            << "the state of the moment it opened was saved";
    }
}

TEST(ConfigDialog, OkAppliesToTheRunningViewerWithoutWritingPluginIni) {
    Harness h;
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.Init();
    h.Tick();
    // The file is read inside the dialog, after the save made on opening and before the first
    // edit. The lambda is called on the spot, so the result can be a constant to compare with
    // after Ok.
    const std::string savedAtOpen = [&] {
        std::string ini;
        Configure(h, [&](TConfigForm& f) {
            ini = h.ReadFile(Harness::IniPath);
            h.Desk().Choose(f.Pages, TConfigForm::CommonTab);
            h.Desk().Slide(f.TrackBar1, 12);
            h.Desk().Click(f.CheckBox1);
            h.Desk().Click(f.Ok);
        });
        return ini;
    }();
    EXPECT_EQ(h.Module().LatencyMs, 25) << "the host's latency follows Performance";
    EXPECT_TRUE(h.Viewer().Topmost()) << "Always On Top applied";
    EXPECT_EQ(h.ReadFile(Harness::IniPath), savedAtOpen) << "Ok writes nothing";
    // The new Performance value reaches the file here, at the end of the run, and not with Ok.
    h.Quit();
    EXPECT_NE(h.ReadFile(Harness::IniPath).find("VisPerform=12\r\n"), std::string::npos);
}

TEST(ConfigDialog, OkShowsTheLyricWhenShowLyricIsTurnedOn) {
    Harness h;
    // There is no ini file with ShowLyric in this test, so the viewer starts in the visualization
    // although a lyric matching the song's name is present.
    h.WriteFile("C:\\Winamp\\Song.lrc", "[00:01]first line\r\n[00:05]second line\r\n");
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.Init();
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, cantix::dmVisualization) << "ShowLyric is off when missing";
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::CommonTab);
        h.Desk().Click(f.CheckBox6);
        h.Desk().Click(f.Ok);
    });
    // No Tick lies between Ok and this check, so the switch to the lyric has to happen while the
    // settings are applied.
    EXPECT_EQ(h.S().DisplayMode, cantix::dmLyric);
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 2);
}

TEST(Config, StandaloneDialogEditsAndSavesPluginIniOnOk) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nLineHeight=50\r\nLyricsPath=C:\\Old\\\r\n");
    std::string caption;
    int lineHeightShown = 0;
    // The action must be queued before ConfigCall, because the call shows the dialog and returns
    // only after it has closed. What the test needs from the form is copied out inside the action.
    h.Desk().PushModalAction([&](plat::Form& form) {
        // The reference cast throws std::bad_cast if the host's call shows some other form.
        auto& f = dynamic_cast<TConfigForm&>(form);
        EXPECT_NE(&f, &h.Config()) << "a dialog of its own";
        caption = f.Caption();
        lineHeightShown = f.Store().LineHeight();
        h.Desk().Choose(f.Pages, TConfigForm::CommonTab);
        h.Desk().Type(f.Edit1, "C:\\New\\");
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        // In the viewer's dialog the same pick followed by Ok would bring the line height back to
        // 30; here it has to stay at 50.
        h.Desk().Pick(f.ListBox1, 1); // not acted on
        h.Desk().Click(f.Ok);
    });
    h.ConfigCall();
    EXPECT_EQ(caption, "Cantorama Configuration");
    EXPECT_EQ(lineHeightShown, 50);
    const std::string ini = h.ReadFile(Harness::IniPath);
    // No Quit follows in this test, so unlike in the viewer's dialog the file has to be written by
    // Ok itself.
    EXPECT_NE(ini.find("LyricsPath=C:\\New\\\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("LineHeight=50\r\n"), std::string::npos) << "the Default set was ignored";
    EXPECT_EQ(h.Settings().LyricsPath(), "") << "the live dialog is untouched";
    EXPECT_FALSE(h.Viewer().Visible());
}

TEST(Config, WhileRunningDoesNotShowEvenWithAUserWaiting) {
    Harness h;
    h.Init();
    bool shown = false;
    // The queued action would run as soon as any modal form appeared, so shown staying false
    // proves that the call returned without one. The two logs below also rule out an error box in
    // its place.
    h.Desk().PushModalAction([&](plat::Form&) { shown = true; });
    h.ConfigCall();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(h.Desk().ModalLog().empty());
    EXPECT_TRUE(h.Desk().ErrorBoxes().empty());
}

} // namespace
