// Named settings sets and skin packs: the list and the Settings submenu,
// storing (reserved names, overwriting, letter case), removing with the
// Delete key, applying from the dialog and the submenu, full screen through
// a set, skin-pack files written and taken over, and the sets file kept whole
// when a removal fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "settings/config_link.h"
#include "support/harness.h"
#include "support/settings_values.h"

namespace {

using cantix::TConfigForm;
using test::Configure;
using test::Harness;
using test::Values;

// The sets file lies in the plug-in's own directory. A skin pack is also called Cantix.set but
// lies in the skin's directory, so the tests tell the two apart by path.
const std::string SetsFile = std::string(Harness::PluginDir) + "Cantix.set";
const std::string SkinDir = "C:\\Winamp\\Skins\\Blue";
using Items = std::vector<std::string>;

// Stores the current settings under a name from the Settings tab; answers
// are pushed by the caller. The dialog closes with Ok when ok is set.
void Store(Harness& h, const std::string& name, bool ok = false) {
    // Button4 writes the set to the file at once, so a Cancel afterwards takes back the settings
    // in the dialog but not the stored set.
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        EXPECT_TRUE(h.Desk().Type(f.Edit2, name));
        EXPECT_TRUE(h.Desk().Click(f.Button4));
        h.Desk().Click(ok ? f.Ok : f.Cancel);
    });
}

// Selects a list entry and presses Delete in the list.
void Remove(Harness& h, int index) {
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        // A negative index stands for no selection. The list opens with entry 0 selected, so the
        // selection has to be cleared by hand before Delete is pressed.
        if (index >= 0) {
            EXPECT_TRUE(h.Desk().Pick(f.ListBox1, index));
        } else {
            f.ListBox1.SetItemIndex(-1);
        }
        EXPECT_TRUE(h.Desk().Key(f.ListBox1, plat::VkDelete));
        h.Desk().Click(f.Cancel);
    });
}

// The dialog log also holds file dialogs, so only entries of kind "message" are taken, in the
// order they were shown. A test that compares the whole result therefore also proves that no
// further box came up.
std::vector<std::string> Messages(Harness& h) {
    std::vector<std::string> texts;
    for (const auto& d : h.Desk().DialogLog())
        if (d.Kind == "message") texts.push_back(d.Text);
    return texts;
}

// Captions are compared in their plain form because an ampersand has a special role in a menu
// caption: "Night & Day" has to come back here just as the list box shows it.
std::vector<std::string> SubmenuCaptions(Harness& h) {
    std::vector<std::string> captions;
    const plat::MenuItem& menu = h.Viewer().Settings;
    for (int i = 0; i < menu.Count(); ++i)
        captions.push_back(plat::PlainCaption(menu[i].Caption));
    return captions;
}

TEST(SettingsSets, TheListAndTheSubmenuComeFromTheSetsFile) {
    Harness h;
    // A line without brackets is no set, and a section without keys, such as Jazz, still is one.
    // The list puts Actual and Default before the names from the file; the submenu starts with
    // Default and has no Actual.
    h.WriteFile(SetsFile, "[Rock]\r\nWaves=20\r\n\r\n[Night & Day]\r\nWaves=4\r\nnot a header\r\n"
                          "[Jazz]\r\n");
    h.Init();
    EXPECT_EQ(h.Config().ListBox1.Items(),
              (Items{"Actual", "Default", "Rock", "Night & Day", "Jazz"}));
    EXPECT_EQ(h.Config().ListBox1.ItemIndex(), 0);
    EXPECT_EQ(SubmenuCaptions(h), (Items{"Default", "Rock", "Night & Day", "Jazz"}));
}

TEST(SettingsSets, NoSetsFileOffersActualAndDefaultOnly) {
    Harness h;
    h.Init();
    EXPECT_EQ(h.Config().ListBox1.Items(), (Items{"Actual", "Default"}));
    EXPECT_EQ(SubmenuCaptions(h), (Items{"Default"}));
}

TEST(SettingsSets, StoringUnderActualOrDefaultIsRefusedAndWritesNothing) {
    for (const char* name : {"Actual", "Default"}) {
        Harness h;
        h.Init();
        Store(h, name);
        EXPECT_EQ(Messages(h), Items{"Sorry, this name cannot be used."}) << name;
        EXPECT_EQ(h.Desk().DialogLog().back().Flags, plat::MbOk | plat::MbIconInformation);
        // The name is refused before anything is written, so not even an empty sets file appears.
        EXPECT_FALSE(h.FileExists(SetsFile)) << name;
    }
}

TEST(SettingsSets, AStoredSetHoldsTheSetVocabularyInOrder) {
    Harness h;
    h.Init();
    // SpinEdit6 holds the Waves value, so 21 must turn up as Waves=21 below. The other values are
    // left as Init gave them.
    h.Config().SpinEdit6.SetValue(21);
    Store(h, "Mine");
    const std::string stored = h.ReadFile(SetsFile);
    // The whole text is compared, so a key that is added, dropped or moved in the set vocabulary
    // shows up here. Settings that stand at their defaults are written too, and colours are
    // decimal: 16777215 is 0xFFFFFF.
    const std::string expected =
        "[Mine]\r\nFont1Size=10\r\nFont2Size=10\r\nFont1Name=MS Sans Serif\r\n"
        "Font2Name=MS Sans Serif\r\nFont1Color=65280\r\nFont2Color=16777215\r\nFont1Style=0\r\n"
        "Font2Style=1\r\nAdjustSpecial=1\r\nAdjustLineH=1\r\nCentered=1\r\nMode=2\r\n"
        "LineHeight=30\r\nAttraction=10\r\nShape2Color=0\r\nShape3Color=4194368\r\nStayOnTop=0\r\n"
        "EditAfterTT=1\r\nShowLyric=0\r\nVisPerform=8\r\nShape1Color=65535\r\nShape4Color=96\r\n"
        "Shape5Color=16777024\r\nShape6Color=32768\r\nStarsColor=16777215\r\nComplexity=20\r\n"
        "Waves=21\r\nSunSize=5\r\nActivity=5\r\nSpecSize=5\r\nSpecFade=10\r\nSpecSpeed=3\r\n"
        "ShowSun=1\r\nShowSpec=1\r\nShowStars=1\r\nShowTitle=1\r\nFullScreen=0\r\nVisWidth=325\r\n"
        "VisHeight=261\r\n";
    EXPECT_EQ(stored, expected);
    // Cancel restores the settings but not the file: the set is listed again.
    EXPECT_EQ(h.Config().ListBox1.Items(), (Items{"Actual", "Default", "Mine"}));
}

TEST(SettingsSets, OverwritingAnExistingSetRewritesItInPlaceOnYesOnly) {
    const std::string file = "[A]\r\nWaves=4\r\n[B]\r\nWaves=5\r\nSunSize=2\r\n[C]\r\nWaves=6\r\n";
    for (int answer : {plat::IdNo, plat::IdYes}) {
        Harness h;
        h.WriteFile(SetsFile, file);
        h.Init();
        h.Config().SpinEdit6.SetValue(17);
        // The answer is queued before the dialog opens, because the question comes up inside the
        // click on Button4 and takes its answer from there.
        h.Desk().PushMessageAnswer(answer);
        Items listAfterStore;
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
            h.Desk().Type(f.Edit2, "B");
            h.Desk().Click(f.Button4);
            // Taken while the dialog is still open, since closing it can read the list anew from
            // the file.
            listAfterStore = f.ListBox1.Items();
            h.Desk().Click(f.Ok);
        });
        EXPECT_EQ(Messages(h),
                  Items{"This name already exists. Shall the settings be overwritten ?"});
        EXPECT_EQ(h.Desk().DialogLog().back().Flags, plat::MbYesNo | plat::MbIconQuestion);
        const std::string now = h.ReadFile(SetsFile);
        if (answer == plat::IdNo) {
            EXPECT_EQ(now, file);
            EXPECT_EQ(listAfterStore, (Items{"Actual", "Default", "A", "B", "C"}));
            continue;
        }
        // The section keeps its place; its keys are replaced in place and the
        // rest of the vocabulary is added to it.
        EXPECT_EQ(listAfterStore, (Items{"Actual", "Default", "A", "C", "B"}));
        // Waves goes from 5 to 17 and SunSize from 2 to the current 5, each on its old line, and
        // section A before them is untouched.
        EXPECT_EQ(now.rfind("[A]\r\nWaves=4\r\n[B]\r\nWaves=17\r\nSunSize=5\r\n", 0), 0u) << now;
        // VisHeight is the last key of the vocabulary. Finding it right before [C] shows that the
        // missing keys went to the end of section B and not to the end of the file.
        EXPECT_NE(now.find("VisHeight=261\r\n[C]\r\nWaves=6\r\n"), std::string::npos) << now;
        EXPECT_EQ(now.find("[B]"), now.rfind("[B]")) << "one section B";
        // The submenu follows the list at Ok.
        EXPECT_EQ(SubmenuCaptions(h), (Items{"Default", "A", "C", "B"}));
    }
}

// Two comparisons meet here: the list tells "rock" from "Rock", so no question is asked, while the
// ini section is found without regard to case, so the value lands in [Rock].
TEST(SettingsSets, ANameDifferingOnlyInCaseStoresIntoTheExistingSection) {
    Harness h;
    h.WriteFile(SetsFile, "[Rock]\r\nWaves=4\r\n");
    h.Init();
    h.Config().SpinEdit6.SetValue(19);
    Items listAfterStore;
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        h.Desk().Type(f.Edit2, "rock");
        h.Desk().Click(f.Button4);
        listAfterStore = f.ListBox1.Items();
        h.Desk().Click(f.Cancel);
    });
    EXPECT_TRUE(Messages(h).empty()) << "the list compares exactly";
    // Until the file is read again the dialog lists both spellings, although they name one
    // section.
    EXPECT_EQ(listAfterStore, (Items{"Actual", "Default", "Rock", "rock"}));
    const std::string now = h.ReadFile(SetsFile);
    EXPECT_EQ(now.rfind("[Rock]\r\nWaves=19\r\n", 0), 0u) << now;
    EXPECT_EQ(now.find("[rock]"), std::string::npos);
    // Read again (at Cancel), the list shows the name once, as the file has it.
    EXPECT_EQ(h.Config().ListBox1.Items(), (Items{"Actual", "Default", "Rock"}));
}

TEST(SettingsSets, RemovingASetLeavesEveryOtherLineAsItWas) {
    // The note before the first header and the blank lines between sections belong to no key. They
    // are there to show whether a removal copies lines as they are or writes the file afresh from
    // keys and values.
    const std::string file =
        "; a note\r\n\r\n[First]\r\nWaves=4\r\n\r\n[Middle]\r\nWaves=5\r\n\r\n[Last]\r\nWaves=6\r\n"
        "\r\n";
    struct Case {
        int index;
        const char* expected;
        Items list;
    };
    // The index counts Actual and Default first, so 2, 3 and 4 are First, Middle and Last. A
    // removal cuts from the set's header up to the next header or the end of the file: the blank
    // line after the set goes with it, and the one before it stays.
    const Case cases[] = {
        {3,
         "; a note\r\n\r\n[First]\r\nWaves=4\r\n\r\n[Last]\r\nWaves=6\r\n\r\n",
         {"Actual", "Default", "First", "Last"}},
        {4,
         "; a note\r\n\r\n[First]\r\nWaves=4\r\n\r\n[Middle]\r\nWaves=5\r\n\r\n",
         {"Actual", "Default", "First", "Middle"}},
        {2,
         "; a note\r\n\r\n[Middle]\r\nWaves=5\r\n\r\n[Last]\r\nWaves=6\r\n\r\n",
         {"Actual", "Default", "Middle", "Last"}},
    };
    for (const Case& c : cases) {
        Harness h;
        h.WriteFile(SetsFile, file);
        h.Init();
        h.Desk().PushMessageAnswer(plat::IdYes);
        Items listAfter;
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
            h.Desk().Pick(f.ListBox1, c.index);
            h.Desk().Key(f.ListBox1, plat::VkDelete);
            listAfter = f.ListBox1.Items();
            h.Desk().Click(f.Ok);
        });
        EXPECT_EQ(Messages(h), Items{"Are you sure you want to drop that settings ?"});
        EXPECT_EQ(h.ReadFile(SetsFile), c.expected) << c.index;
        EXPECT_EQ(listAfter, c.list);
        // No temporary file is left beside the sets file.
        const auto dir = h.Desk().MapPath(Harness::PluginDir);
        // The directory is counted on the real disk, through the path the simulated desktop maps
        // it to, so a leftover under an unexpected name is noticed as well.
        int files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
            ++files;
        EXPECT_EQ(files, 2) << "plugin.ini and Cantix.set only";
    }
}

TEST(SettingsSets, AnsweringNoOrPressingAnotherKeyRemovesNothing) {
    const std::string file = "[A]\r\nWaves=4\r\n";
    Harness h;
    h.WriteFile(SetsFile, file);
    h.Init();
    // Only one answer is queued, as only the Delete key asks. Backspace on the same entry must
    // bring up nothing, which the single message counted below confirms.
    h.Desk().PushMessageAnswer(plat::IdNo);
    Remove(h, 2);
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        h.Desk().Pick(f.ListBox1, 2);
        h.Desk().Key(f.ListBox1, plat::VkBack);
    });
    EXPECT_EQ(Messages(h).size(), 1u);
    EXPECT_EQ(h.ReadFile(SetsFile), file);
    EXPECT_EQ(h.Config().ListBox1.Items(), (Items{"Actual", "Default", "A"}));
}

TEST(SettingsSets, DeleteWithoutARemovableEntryIsRefused) {
    // The three cases are no selection, Actual and Default, none of which is a section of the
    // file. No answer is queued, because the refusal comes in place of the question.
    for (int index : {-1, 0, 1}) {
        Harness h;
        h.WriteFile(SetsFile, "[A]\r\nWaves=4\r\n");
        h.Init();
        Remove(h, index);
        EXPECT_EQ(Messages(h), Items{"This settings cannot be removed !"}) << index;
        EXPECT_EQ(h.ReadFile(SetsFile), "[A]\r\nWaves=4\r\n");
    }
}

TEST(SettingsSets, AFailedRemovalLeavesTheOldSetsFile) {
    const std::string file = "[A]\r\nWaves=4\r\n[B]\r\nWaves=5\r\n";
    // The two cases fail at different steps: an unreadable file fails while the remaining lines
    // are copied, a locked one only when the finished copy is to take its place. Both must leave
    // the old file whole and no copy behind.
    for (bool locked : {true, false}) {
        Harness h;
        h.WriteFile(SetsFile, file);
        h.Init();
        // The file is blocked only after Init, so that the list is loaded and set A can be picked.
        // An unreadable file at the start would leave nothing but Actual and Default.
        if (locked)
            h.Desk().MakeLocked(SetsFile); // cannot be replaced
        else
            h.Desk().MakeUnreadable(SetsFile); // cannot be copied
        h.Desk().PushMessageAnswer(plat::IdYes);
        Items listAfter;
        bool dialogTopmost = false;
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
            h.Desk().Pick(f.ListBox1, 2);
            h.Desk().Key(f.ListBox1, plat::VkDelete);
            listAfter = f.ListBox1.Items();
            // Read before Ok, while the dialog is still showing, so that it tells the state after
            // the error box and not that of a closed dialog.
            dialogTopmost = f.Topmost();
            h.Desk().Click(f.Ok);
        });
        EXPECT_EQ(h.ReadFile(SetsFile), file) << locked;
        EXPECT_EQ(h.Desk().ErrorBoxes().size(), 1u) << "the failure reaches the user";
        EXPECT_EQ(listAfter, (Items{"Actual", "Default", "A", "B"})) << "the set is still listed";
        EXPECT_TRUE(dialogTopmost) << "the window order was restored";
        int files = 0;
        for ([[maybe_unused]] const auto& e :
             std::filesystem::directory_iterator(h.Desk().MapPath(Harness::PluginDir)))
            ++files;
        EXPECT_EQ(files, 2) << "no temporary file is left";
    }
}

// A sets file that is read-only or held by another program takes no set: the
// store reports it with the box a removal of the same file shows, and the
// list (and at Ok the submenu) shows what the file holds.
TEST(SettingsSets, AFailedStoreIsReportedAndTheListShowsTheFile) {
    const std::string file = "[A]\r\nWaves=4\r\n[B]\r\nWaves=5\r\n";
    // What one failed action leaves behind, gathered so that a store can be compared field by
    // field with a removal that failed on the same kind of file.
    struct Outcome {
        Items boxes;
        Items list;    // in the dialog, after the action
        Items submenu; // after Ok
        std::string file;
    };
    // The action on a sets file that cannot be written; the user answers Yes.
    using Action = std::function<void(Harness&, TConfigForm&)>;
    // Each run gets its own harness and blocks the file only after Init has read it. The file is
    // blocked either by taking away the write permission or by a lock, and these lead to different
    // texts in the box.
    const auto failing = [&](bool readOnly, const Action& act) {
        Harness h;
        h.WriteFile(SetsFile, file);
        h.Init();
        if (readOnly)
            std::filesystem::permissions(h.Desk().MapPath(SetsFile),
                                         std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        else
            h.Desk().MakeLocked(SetsFile);
        // A value that differs from both sets in the file, so that a store that got through would
        // change the text compared afterwards.
        h.Config().SpinEdit6.SetValue(17);
        // The removal and the store under B ask first and need this Yes. The store under New asks
        // nothing and leaves the answer unused, which does no harm as the harness ends with the
        // run.
        h.Desk().PushMessageAnswer(plat::IdYes);
        Outcome out;
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
            act(h, f);
            out.list = f.ListBox1.Items();
            h.Desk().Click(f.Ok);
        });
        out.boxes = h.Desk().ErrorBoxes();
        out.submenu = SubmenuCaptions(h);
        out.file = h.ReadFile(SetsFile);
        return out;
    };
    // Gives back an action with the name copied into it, since the action runs later, inside the
    // dialog.
    const auto store = [](const std::string& name) {
        return [name](Harness& h, TConfigForm& f) {
            h.Desk().Type(f.Edit2, name);
            h.Desk().Click(f.Button4);
        };
    };
    const Items list{"Actual", "Default", "A", "B"};
    for (bool readOnly : {true, false}) {
        const std::string how = readOnly ? "read-only: " : "locked: ";
        // The removal serves as the yardstick: its box is checked against the literal text once,
        // and the stores below only have to show the same boxes.
        const Outcome removal = failing(readOnly, [](Harness& h, TConfigForm& f) {
            h.Desk().Pick(f.ListBox1, 2);
            h.Desk().Key(f.ListBox1, plat::VkDelete);
        });
        ASSERT_EQ(removal.boxes.size(), 1u) << how;
        EXPECT_EQ(removal.boxes[0],
                  (readOnly ? "Cannot replace read-only file " : "Cannot replace file ") + SetsFile)
            << how;
        // A new name, and an existing one whose overwriting is confirmed.
        for (const char* name : {"New", "B"}) {
            const Outcome stored = failing(readOnly, store(name));
            EXPECT_EQ(stored.file, file) << how << name;
            EXPECT_EQ(stored.boxes, removal.boxes) << how << name;
            // New must not be listed although the user typed it, and B must still be there
            // although its overwriting was confirmed.
            EXPECT_EQ(stored.list, list) << how << name;
            EXPECT_EQ(stored.submenu, (Items{"Default", "A", "B"})) << how << name;
        }
    }
}

TEST(SettingsSets, AnUnreadableSetsFileIsReportedAndThePlugInRuns) {
    Harness h;
    h.WriteFile(SetsFile, "[A]\r\n");
    h.Desk().MakeUnreadable(SetsFile);
    h.Init();
    // One box for the whole start: the list box and the submenu both come from the sets file, yet
    // the failure is reported a single time.
    EXPECT_EQ(h.Desk().ErrorBoxes().size(), 1u);
    EXPECT_EQ(h.Config().ListBox1.Items(), (Items{"Actual", "Default"}));
    EXPECT_EQ(SubmenuCaptions(h), (Items{"Default"}));
    EXPECT_TRUE(h.S().PluginActive);
    EXPECT_TRUE(h.Viewer().TimerRunning(100));
}

TEST(SettingsSets, RemoveSetWithoutASetsFileLeavesAnEmptyOne) {
    Harness h;
    h.Init();
    // Called directly, because the dialog could not offer a name that is not in its list. With no
    // file to copy from, the removal still puts its result in place, and that result is empty.
    cantix::RemoveSet(Harness::PluginDir, "Gone");
    EXPECT_TRUE(h.FileExists(SetsFile));
    EXPECT_EQ(h.ReadFile(SetsFile), "");
}

TEST(SettingsSets, ListClickNamesTheSetToStoreUnder) {
    Harness h;
    h.WriteFile(SetsFile, "[Rock]\r\n");
    h.Init();
    std::vector<std::string> names;
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        h.Desk().Type(f.Edit2, "typed");
        // Actual and Default cannot be stored under, so picking them leaves the name field alone:
        // "typed" survives 0 and 1, entry 2 puts in "Rock", and going back to 0 keeps "Rock".
        for (int i : {0, 1, 2, 0}) {
            h.Desk().Pick(f.ListBox1, i);
            names.push_back(f.Edit2.Text());
        }
    });
    EXPECT_EQ(names, (Items{"typed", "typed", "Rock", "Rock"}));
}

TEST(SettingsSets, OkWithANamedSetSelectedReplacesTheEdits) {
    Harness h;
    h.WriteFile(SetsFile,
                "[Calm]\r\nWaves=4\r\nLineHeight=40\r\nVisWidth=400\r\nVisHeight=300\r\n");
    // Both values differ from what the set would bring. Attraction is a set key that Calm lacks,
    // so 33 must give way to the default; UseSkinSet is not part of a set, so 0 must stay.
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nUseSkinSet=0\r\nAttraction=33\r\n");
    h.Init();
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::CommonTab);
        // The lyrics path is not in the set vocabulary, so this edit must outlive the set, unlike
        // the change of SpinEdit7 below.
        h.Desk().Type(f.Edit1, "C:\\Edited\\");
        h.Desk().Choose(f.Pages, TConfigForm::VisualizationTab);
        h.Desk().Spin(f.SpinEdit7, 3);
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        h.Desk().Pick(f.ListBox1, 2);
        h.Desk().Click(f.Ok);
    });
    const TConfigForm& f = h.Config();
    EXPECT_EQ(f.Store().Waves(), 4);
    EXPECT_EQ(f.Store().LineHeight(), 40);
    EXPECT_EQ(f.SpinEdit7.Value(), 5) << "the edit is lost to the set's missing-key default";
    EXPECT_EQ(f.Store().Attraction(), 10)
        << "a missing key gives its default, not the current value";
    EXPECT_EQ(f.Store().LyricsPath(), "C:\\Edited\\");
    EXPECT_FALSE(f.Store().UseSkinSet());
    EXPECT_EQ(h.Viewer().VisWidth, 400);
    EXPECT_EQ(h.Viewer().VisHeight, 300);
    // The selection is back on Actual, so the set is not left selected for a later Ok, which would
    // again replace the edits made by then.
    EXPECT_EQ(f.ListBox1.ItemIndex(), 0);
}

TEST(SettingsSets, ASetStoredInFullScreenSwitchesAWindowedViewer) {
    Harness h;
    h.Init();
    h.Viewer().FullScreen1Click();
    ASSERT_TRUE(h.Viewer().FullScreen1.Checked());
    // The set is stored while full screen is on, and this state is part of the set. The switch
    // back to windowed below makes sure that a later full screen can only come from the set.
    Store(h, "Big");
    h.Viewer().Windowed1Click();
    ASSERT_TRUE(h.Viewer().Windowed1.Checked());
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        h.Desk().Pick(f.ListBox1, 2);
        h.Desk().Click(f.Ok);
    });
    EXPECT_TRUE(h.Viewer().FullScreen1.Checked());
    EXPECT_FALSE(h.Viewer().Windowed1.Checked());
    // In full screen the window starts left of the screen's edge by the width of its left side
    // piece, so that the frame lies outside the visible area.
    EXPECT_EQ(h.Viewer().Left(), -cantix::TForm1::LeftSideWidth);
}

TEST(SettingsSets, DefaultInFullScreenReturnsToWindowed) {
    Harness h;
    // The remembered size is set away from the defaults of 325 x 261, so the size checked at the
    // end has to come from Default and not from plugin.ini.
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nVisWidth=500\r\nVisHeight=400\r\n");
    h.Init();
    // Noted before full screen moves the window. Default changes the size, but the top left corner
    // must come back to this very point.
    const plat::Point windowed{h.Viewer().Left(), h.Viewer().Top()};
    h.Viewer().FullScreen1Click();
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
        h.Desk().Pick(f.ListBox1, 1);
        h.Desk().Click(f.Ok);
    });
    EXPECT_TRUE(h.Viewer().Windowed1.Checked());
    EXPECT_FALSE(h.Viewer().FullScreen1.Checked());
    EXPECT_EQ(h.Viewer().Left(), windowed.X);
    EXPECT_EQ(h.Viewer().Top(), windowed.Y);
    EXPECT_EQ(h.Viewer().Width(), 325);
    EXPECT_EQ(h.Viewer().Height(), 261);
}

TEST(SettingsSets, TheSubmenuAppliesItsSetToTheLiveStore) {
    Harness h;
    h.WriteFile(SetsFile, "[A]\r\nWaves=4\r\n[B]\r\nWaves=6\r\nVisPerform=12\r\nVisWidth=350\r\n"
                          "VisHeight=290\r\n");
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.Init();
    h.Tick();
    // Taken after Init and the first tick, so that the comparison below covers only what applying
    // a set does.
    const std::string ini = h.ReadFile(Harness::IniPath);
    ASSERT_EQ(SubmenuCaptions(h), (Items{"Default", "A", "B"}));
    // The resize keeps the centre with whole-number halves. From a width of 325 to 350 the
    // difference is 25, so the left edge moves 12 to the left and the right edge 13 to the right.
    const plat::Rect before = h.Viewer().Bounds();
    ASSERT_EQ(h.ChooseFromMenu({"Settings", "B"}), "chosen");
    EXPECT_EQ(h.Settings().Waves(), 6);
    EXPECT_EQ(h.Module().LatencyMs, 25) << "ApplySettings ran";
    // Resized to the set's remembered size about the same centre.
    EXPECT_EQ(h.Viewer().Bounds(), (plat::Rect{before.Left - (350 - before.Width()) / 2,
                                               before.Top - (290 - before.Height()) / 2,
                                               before.Left - (350 - before.Width()) / 2 + 350,
                                               before.Top - (290 - before.Height()) / 2 + 290}));
    EXPECT_EQ(h.ReadFile(Harness::IniPath), ini) << "nothing is written to plugin.ini";
    ASSERT_EQ(h.ChooseFromMenu({"Settings", "Default"}), "chosen");
    EXPECT_EQ(h.Settings().Waves(), 13);
    EXPECT_EQ(h.Viewer().Width(), 325);
}

TEST(SettingsSets, TheSubmenuHoldsTheFirstSetsAndSaysHowManyMore) {
    struct Case {
        int sets;
        const char* more; // the last entry, nullptr: none
    };
    // The cases lie around the limit of 500: at 500 there is no extra entry, at 501 the text is in
    // the singular, and 1734 - 500 = 1234 is written with a thousands separator.
    const Case cases[] = {
        {3, nullptr},
        {500, nullptr},
        {501, "1 more set: see Configuration ..."},
        {1734, "1,234 more sets: see Configuration ..."},
        {20'000, "19,500 more sets: see Configuration ..."},
    };
    for (const Case& c : cases) {
        Harness h;
        std::string file;
        for (int i = 0; i < c.sets; ++i)
            file +=
                "[Set " + std::to_string(i) + "]\r\nWaves=" + std::to_string(i % 20 + 1) + "\r\n";
        h.WriteFile(SetsFile, file);
        h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
        h.Init();
        h.Tick();
        // The dialog's list holds every set.
        ASSERT_EQ(h.Config().ListBox1.Items().size(), static_cast<std::size_t>(c.sets) + 2);
        EXPECT_EQ(h.Config().ListBox1.Items().back(), "Set " + std::to_string(c.sets - 1));
        const plat::MenuItem& menu = h.Viewer().Settings;
        const int shown = std::min(c.sets, 500);
        // One entry for Default, one for each set shown, and one more for the note if sets were
        // left out: 501 sets give 1 + 500 + 1 = 502 entries.
        ASSERT_EQ(menu.Count(), 1 + shown + (c.more ? 1 : 0)) << c.sets;
        EXPECT_EQ(menu[0].Caption, "Default");
        // Default takes index 0, so the set with number i sits at i + 1 and the last one shown at
        // index shown.
        EXPECT_EQ(menu[shown].Caption, "Set " + std::to_string(shown - 1)) << c.sets;
        if (c.more) {
            EXPECT_EQ(menu[shown + 1].Caption, c.more);
            // The note is there to be read, not chosen, so it is disabled and picking it from the
            // menu applies nothing.
            EXPECT_FALSE(menu[shown + 1].Enabled);
            EXPECT_EQ(h.ChooseFromMenu({"Settings", c.more}), "disabled");
        }
        // The last set the submenu holds applies as any other.
        const plat::MenuItem* last = &menu[shown];
        ASSERT_EQ(h.ChooseFromMenu({"Settings", "Set " + std::to_string(shown - 1)}), "chosen");
        // The file gives set i the value i % 20 + 1. With 500 shown the last is Set 499, so 20;
        // with three sets it is Set 2, so 3. Neither is the default of 13, so a set that was not
        // applied is noticed.
        EXPECT_EQ(h.Settings().Waves(), (shown - 1) % 20 + 1) << c.sets;
        // Neither opening the menu nor reading the same list again makes the
        // submenu anew.
        h.ChooseFromMenu({});
        // Cancel reads the sets file again. The list is the same as before, so the submenu must be
        // left as it is.
        Configure(h, [&](TConfigForm& f) { h.Desk().Click(f.Cancel); });
        // An unchanged address shows that the entries were kept and not built again, which matters
        // most for the case with 20,000 sets.
        EXPECT_EQ(&menu[shown], last) << c.sets;
    }
}

// --- skin packs ----------------------------------------------------------------

struct SkinValue {
    // The skin-pack file has its own key names. This one is the key in the pack, the next one the
    // key of the same setting in plugin.ini and in the sets.
    const char* fileKey;
    const char* settingKey;
    int value; // colours and styles; the names are below
};
// The 11 numbers here and the two font names make up the 13 values of a pack. All the numbers
// differ, so two keys that were mixed up would show.
const SkinValue SkinValues[] = {
    {"NormFontColor", "Font1Color", 0x102030}, {"SpecFontColor", "Font2Color", 0x405060},
    {"NormFontStyle", "Font1Style", 6},        {"SpecFontStyle", "Font2Style", 9},
    {"NormFontBgColor", "Shape2Color", 0x11},  {"SpecFontBgColor", "Shape3Color", 0x22},
    {"SunColor1", "Shape1Color", 0x33},        {"SunColor2", "Shape4Color", 0x44},
    {"SpecColor1", "Shape5Color", 0x55},       {"SpecColor2", "Shape6Color", 0x66},
    {"StarsColor", "StarsColor", 0x77},
};

// A skin directory whose bitmap the viewer takes over, with a skin-pack file.
void MakeSkin(Harness& h, const std::string& dir, const std::string& pack) {
    // The bitmap is a real one from the test data, because the viewer has to load it before the
    // skin counts as in use.
    std::ifstream in(std::string(CANTIX_TEST_DATA) + "/bitmap/rgb24_bottom_up.bmp",
                     std::ios::binary);
    const std::string bitmap((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // An ASSERT leaves only this helper, not the calling test. The test then goes on without a
    // skin, but it is already marked as failed.
    ASSERT_FALSE(bitmap.empty());
    h.WriteFile(dir + "\\cantix.bmp", bitmap);
    // Without a pack text the skin gets its bitmap alone, for tests that let the dialog write the
    // pack.
    if (!pack.empty()) h.WriteFile(dir + "\\Cantix.set", pack);
}

// Every skin-pack value away from its default.
void SetSkinValues(TConfigForm& f, const char* normalName, const char* specialName) {
    // Numbers are set by their key through the test helper. The font names are text and go through
    // SettingByKey below, into the form's store.
    for (const SkinValue& v : SkinValues)
        test::Set(f, v.settingKey, v.value);
    cantix::SettingByKey("Font1Name").SetText(f.Store(), normalName);
    cantix::SettingByKey("Font2Name").SetText(f.Store(), specialName);
}

TEST(SkinPack, SavedThenTakenOverRestoresAll13Values) {
    Harness h;
    h.Init();
    TConfigForm& f = h.Config();
    SetSkinValues(f, "Arial", "Courier New");
    const test::SettingValues saved = Values(f);
    MakeSkin(h, SkinDir, "");
    // The name is given without an extension. The dialog's default extension completes it, so the
    // file is read back as Cantix.set.
    h.Desk().PushFileAnswer(SkinDir + "\\Cantix");
    Configure(h, [&](TConfigForm& form) {
        h.Desk().Choose(form.Pages, TConfigForm::SettingsTab);
        EXPECT_TRUE(h.Desk().Click(form.Button7));
        h.Desk().Click(form.Ok);
    });
    const auto& save = h.Desk().DialogLog().back();
    EXPECT_EQ(save.Kind, "save");
    EXPECT_EQ(save.Filter, "Settings Files (*.set)|*.set|All Files (*.*)|*.*");
    EXPECT_EQ(save.FileName, "Cantix");
    EXPECT_EQ(save.DefaultExt, "set");
    const std::string pack = h.ReadFile(SkinDir + "\\Cantix.set");
    // Colours are written in decimal: 0x102030 is 1056816. The section is the same [Cantorama] as
    // in plugin.ini, only the keys differ.
    EXPECT_EQ(pack, "[Cantorama]\r\nNormFontName=Arial\r\nSpecFontName=Courier New\r\n"
                    "NormFontColor=1056816\r\nSpecFontColor=4214880\r\nNormFontStyle=6\r\n"
                    "SpecFontStyle=9\r\nNormFontBgColor=17\r\nSpecFontBgColor=34\r\n"
                    "SunColor1=51\r\nSunColor2=68\r\nSpecColor1=85\r\nSpecColor2=102\r\n"
                    "StarsColor=119\r\n");
    // Back to the defaults; then the host switches to the skin.
    f.SetLyricsDefaults();
    // With lyric and visualisation values back at their defaults, the saved ones can only return
    // by way of the pack.
    f.SetVisDefaults();
    h.Host().SkinDirectory = SkinDir;
    h.Tick();
    // All settings are compared, not just the 13, so a pack that touched a value outside its own
    // would be noticed as well.
    EXPECT_EQ(test::Differences(Values(f), saved), "");
    EXPECT_EQ(f.StaticText1.BackColor, 0x11u);
    EXPECT_EQ(f.StaticText2.BackColor, 0x22u);
}

TEST(SkinPack, APackHoldingOnlyTheStarsColourResetsTheOther12) {
    Harness h;
    h.Init();
    TConfigForm& f = h.Config();
    SetSkinValues(f, "Arial", "Arial");
    // Waves is no pack key, so it must still be 22 when the pack has reset the values that are.
    test::Set(f, "Waves", 22); // not a skin-pack value
    MakeSkin(h, SkinDir, "[Cantorama]\r\nStarsColor=255\r\n");
    h.Host().SkinDirectory = SkinDir;
    h.Tick();
    EXPECT_EQ(f.Shape7.BrushColor(), 255u);
    for (const SkinValue& v : SkinValues) {
        if (std::string(v.settingKey) == "StarsColor") continue;
        const cantix::UserSetting& s = cantix::SettingByKey(v.settingKey);
        // A key the pack lacks gives the setting's default, not the value in use before. A skin
        // therefore looks the same whatever skin or colours came before it.
        EXPECT_EQ(s.Text(f.Store()), s.DefaultText()) << v.fileKey;
    }
    EXPECT_EQ(f.StaticText1.Font.Name, "MS Sans Serif");
    EXPECT_EQ(f.StaticText2.Font.Name, "MS Sans Serif");
    EXPECT_EQ(f.StaticText1.BackColor, 0u);
    EXPECT_EQ(f.Store().Waves(), 22);
}

TEST(SkinPack, ThePollTimerAppliesAPackOncePerBitmapChange) {
    struct Case {
        bool useSkinSet;
        std::vector<int> expected; // the stars colour after each step
    };
    // 0x77 is the pack's 119 and 0x99 the user's 153. With packs in use, step 1 brings 0x77, steps
    // 2 and 3 keep the user's change, step 4 leaves the colour alone, and step 5 brings 0x77
    // again. Without them the colour never moves from 0x99.
    for (const Case& c : {Case{true, {0x77, 0x99, 0x99, 0x99, 0x77}},
                          Case{false, {0x99, 0x99, 0x99, 0x99, 0x99}}}) {
        Harness h;
        h.WriteFile(Harness::IniPath, std::string("[Cantorama]\r\nStarsColor=153\r\nUseSkinSet=") +
                                          (c.useSkinSet ? "1" : "0") + "\r\n");
        MakeSkin(h, SkinDir, "[Cantorama]\r\nStarsColor=119\r\n");
        h.Host().SkinDirectory = SkinDir;
        h.Init();
        std::vector<int> seen;
        const auto step = [&] {
            h.Tick();
            seen.push_back(static_cast<int>(h.Config().Shape7.BrushColor()));
        };
        step(); // the pack's bitmap comes into use
        test::Set(h.Config(), "StarsColor", 0x99);
        step(); // the same skin: nothing
        step();
        // Leaving the skin does not bring the earlier colours back. It only makes the next use of
        // the same bitmap count as a change.
        h.Host().SkinDirectory = "C:\\Winamp\\Skins\\Plain"; // no bitmap: the built-in skin
        step();
        h.Host().SkinDirectory = SkinDir; // in use again
        step();
        EXPECT_EQ(seen, c.expected) << c.useSkinSet;
    }
}

TEST(SkinPack, TheLyricTakesThePacksColoursAtTheNextRepaint) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShowLyric=1\r\n");
    h.WriteFile("C:\\Winamp\\Song.lrc", "[00:00]one\r\n[00:01]two\r\n[00:02]three\r\n");
    MakeSkin(h, SkinDir, "[Cantorama]\r\nNormFontBgColor=255\r\nSpecFontBgColor=65280\r\n");
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.Init();
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric);
    // A reference to the viewer's own picture and not a copy, so the pixels read at the end are
    // those of the later repaint.
    const plat::Bitmap24& pic = h.Viewer().Image11.Picture();
    EXPECT_EQ(pic.Pixel(0, 0), 0u) << "the normal background before the pack";
    h.Host().SkinDirectory = SkinDir;
    h.Tick();
    // The pack changes the colours in the settings, but the picture keeps the old ones until it is
    // painted again. Moving on by one line gives Render a reason to do so.
    h.Desk().Advance(1000); // the next line: a repaint
    h.Render();
    EXPECT_EQ(pic.Pixel(0, 0), 255u) << "the pack's normal background";
    EXPECT_EQ(pic.Pixel(0, pic.Height() / 2), 65280u) << "the pack's band colour";
}

TEST(SkinPack, OkLaysThePackOverTheEditedValues) {
    Harness h;
    MakeSkin(h, SkinDir, "[Cantorama]\r\nSunColor1=1234\r\n");
    h.Host().SkinDirectory = SkinDir;
    h.Init();
    h.Tick();
    ASSERT_EQ(h.Config().Shape1.BrushColor(), 1234u);
    // The colour dialog opens from the press on Shape1 and takes this answer. The edit is checked
    // inside the dialog first, so the old value at the end proves that Ok replaced it.
    h.Desk().PushColourAnswer(0x5555);
    Configure(h, [&](TConfigForm& f) {
        h.Desk().Press(f.Shape1);
        EXPECT_EQ(f.Shape1.BrushColor(), 0x5555u);
        h.Desk().Click(f.Ok);
    });
    EXPECT_EQ(h.Config().Shape1.BrushColor(), 1234u);
}

TEST(SkinPack, SavingOverAnExistingFileAsksAndKeepsItsOtherContent) {
    // The pack shares the file with a foreign section and a foreign key. Both must survive, and
    // StarsColor=1 must be replaced on its own line.
    const std::string existing = "[Other]\r\nx=1\r\n[Cantorama]\r\nStarsColor=1\r\nMine=2\r\n";
    for (int answer : {plat::IdNo, plat::IdYes}) {
        Harness h;
        h.Init();
        h.WriteFile("C:\\Packs\\Cantix.set", existing);
        h.Desk().PushFileAnswer("C:\\Packs\\Cantix.set");
        h.Desk().PushMessageAnswer(answer);
        Configure(h, [&](TConfigForm& f) {
            h.Desk().Choose(f.Pages, TConfigForm::SettingsTab);
            h.Desk().Click(f.Button7);
        });
        EXPECT_EQ(Messages(h), Items{"This file already exists. Shall it be overwritten ?"});
        const std::string now = h.ReadFile("C:\\Packs\\Cantix.set");
        if (answer == plat::IdNo) {
            EXPECT_EQ(now, existing);
            continue;
        }
        // 16777215 is the default stars colour. Mine=2 stays where it was, and the keys the file
        // lacked follow after it, starting with the normal font's name.
        EXPECT_EQ(now.rfind("[Other]\r\nx=1\r\n[Cantorama]\r\nStarsColor=16777215\r\nMine=2\r\n"
                            "NormFontName=MS Sans Serif\r\n",
                            0),
                  0u)
            << now;
    }
}

// The companion lines and the output delay belong to the installation: a
// stored set and a skin pack carry neither, and neither a set nor "Default"
// from the submenu changes them.
TEST(SettingsSets, NeitherSetsNorSkinPacksCarryTranslationLinesOrDelay) {
    Harness h;
    // The set carries both keys by hand, with values other than those in plugin.ini, so that a set
    // which did apply them would be noticed.
    h.WriteFile(SetsFile, "[A]\r\nWaves=4\r\nShowCompanions=1\r\nLyricDelay=-700\r\n");
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShowCompanions=0\r\nLyricDelay=300\r\n");
    h.PlaySong("C:\\Music\\Song.mp3", "Song", 100);
    h.Init();
    h.Tick();
    for (const char* set : {"A", "Default"}) {
        ASSERT_EQ(h.ChooseFromMenu({"Settings", set}), "chosen");
        EXPECT_FALSE(h.Settings().ShowCompanions()) << set;
        EXPECT_EQ(h.Settings().LyricDelay(), 300) << set;
    }
    // The loop ends with Default, so the value is the default of 13 and no longer the 4 that set A
    // brought.
    EXPECT_EQ(h.Settings().Waves(), 13) << "the set itself was applied";
    Store(h, "Mine");
    const std::string sets = h.ReadFile(SetsFile);
    EXPECT_NE(sets.find("[Mine]"), std::string::npos) << sets;
    // Set A still holds ShowCompanions=1 and LyricDelay=-700 in this file, so the bare key names
    // would be found in any case. The search is for the current values, which only the new set
    // could have written.
    EXPECT_EQ(sets.find("ShowCompanions=0"), std::string::npos) << sets;
    EXPECT_EQ(sets.find("LyricDelay=300"), std::string::npos) << sets;
    h.Desk().PushFileAnswer(SkinDir + "\\Cantix");
    MakeSkin(h, SkinDir, "");
    Configure(h, [&](TConfigForm& form) {
        h.Desk().Choose(form.Pages, TConfigForm::SettingsTab);
        EXPECT_TRUE(h.Desk().Click(form.Button7));
        h.Desk().Click(form.Cancel);
    });
    const std::string pack = h.ReadFile(SkinDir + "\\Cantix.set");
    // The stars colour shows that the pack was really written; without it the two searches below
    // would also succeed on an empty text. As the pack is a new file, the bare key names are
    // enough here.
    EXPECT_NE(pack.find("StarsColor="), std::string::npos) << pack;
    EXPECT_EQ(pack.find("ShowCompanions"), std::string::npos) << pack;
    EXPECT_EQ(pack.find("LyricDelay"), std::string::npos) << pack;
}

} // namespace
