// Common dialogs and message boxes on the simulated desktop: answers taken as
// the real dialogs take typed names, what was shown is logged, and a dialog
// keeps its fields between showings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/dialogs.h"
#include "platform/sim/desktop.h"

namespace {

namespace fs = std::filesystem;

// Sets up a simulated C: drive with two files in a Lyrics folder and a different current
// directory, so that a test can tell which folder completed a typed name.
struct CommonDialogFixture : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("cantix-cdlg-" + std::to_string(::getpid()));
    std::unique_ptr<plat::sim::Desktop> desk;
    void SetUp() override {
        // Clears what an earlier run with the same process id may have left, since a stray file
        // would change the outcome of the checks for existing files.
        fs::remove_all(root);
        desk = std::make_unique<plat::sim::Desktop>(root);
        desk->SetCurrentDirectory("C:\\Winamp");
        // MapPath turns a Windows path into the host path that stands for it, so ordinary file
        // streams can create what the dialogs will find.
        fs::create_directories(desk->MapPath("C:\\Lyrics"));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a dialog looks for it.
        std::ofstream(desk->MapPath("C:\\Lyrics\\song.txt")) << "x";
        std::ofstream(desk->MapPath("C:\\Lyrics\\page.htm")) << "x";
    }
    void TearDown() override {
        desk.reset();
        fs::remove_all(root);
    }
};

TEST_F(CommonDialogFixture, OpenDialogTakesTypedNamesAsTheRealOneDoes) {
    // One typed name with the dialog's settings and the expected end. The refusals are counted
    // because each of them adds a log entry ahead of the entry for the final outcome.
    struct Case {
        const char* answer;
        bool mustExist;
        const char* initialDir;
        bool ok;
        const char* fileName;
        int refusals;
    };
    // The default extension is added only to a name without one, whether or not the file exists.
    // The look-up ignores case but the result keeps the case as typed. A full path overrides the
    // initial folder, and a name with a forbidden character is refused even where the file need
    // not exist.
    const Case cases[] = {
        {"song.txt", false, "C:\\Lyrics", true, "C:\\Lyrics\\song.txt", 0},
        {"page", false, "C:\\Lyrics", true, "C:\\Lyrics\\page.htm", 0}, // default extension
        {"SONG.TXT", true, "C:\\Lyrics", true, "C:\\Lyrics\\SONG.TXT", 0},
        {"missing", false, "C:\\Lyrics", true, "C:\\Lyrics\\missing.htm", 0},
        {"missing", true, "C:\\Lyrics", false, "", 1}, // refused, then no answer: cancel
        {"C:\\Lyrics\\song.txt", false, "D:\\Else", true, "C:\\Lyrics\\song.txt", 0},
        {"a.lrc", false, "", true, "C:\\Winamp\\a.lrc", 0}, // no folder: the current one
        {"bad|name", false, "C:\\Lyrics", false, "", 1},
    };
    for (const auto& c : cases) {
        // A new dialog for each case, so that no file name chosen earlier is carried into the next
        // showing.
        plat::OpenDialog dialog;
        dialog.Filter = "Lyric Files (*.txt,*.html)|*.txt;*.htm;*.html|All Files (*.*)|*.*";
        dialog.DefaultExt = "htm";
        dialog.InitialDir = c.initialDir;
        dialog.FileMustExist = c.mustExist;
        desk->PushFileAnswer(std::string(c.answer));
        // The log grows over the whole loop, so each case is measured from its own starting size.
        const size_t before = desk->DialogLog().size();
        EXPECT_EQ(dialog.Execute(), c.ok) << c.answer;
        if (c.ok) {
            EXPECT_EQ(dialog.FileName, c.fileName) << c.answer;
        }
        const auto& log = desk->DialogLog();
        // For the missing file that must exist, two entries are added: "refused missing" at index
        // before, then the cancel that follows because no answer is left. The assertion stops the
        // test here, since the checks below index into those entries.
        ASSERT_EQ(log.size(), before + 1 + c.refusals) << c.answer;
        EXPECT_EQ(log.back().Kind, "open");
        EXPECT_EQ(log.back().Outcome, c.ok ? "ok" : "cancel") << c.answer;
        EXPECT_EQ(log.back().DefaultExt, "htm");
        EXPECT_EQ(log.back().InitialDir, c.initialDir);
        if (c.refusals) {
            EXPECT_EQ(log[before].Outcome, std::string("refused ") + c.answer);
        }
    }
}

TEST_F(CommonDialogFixture, ARefusedNameLeavesTheDialogOpenForTheNextAnswer) {
    plat::OpenDialog dialog;
    dialog.InitialDir = "C:\\Lyrics";
    dialog.FileMustExist = true;
    desk->PushFileAnswer(std::string("nothing.txt"));
    desk->PushFileAnswer(std::string("song.txt"));
    // The first showing uses up two answers, the refused name and the good one. This empty answer,
    // a cancel, is then taken by the second showing.
    desk->PushFileAnswer(std::nullopt); // left for the next showing
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "C:\\Lyrics\\song.txt");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "C:\\Lyrics\\song.txt") << "a cancel keeps the name";
    // The log entry holds the name with which the dialog ended its second showing, which is still
    // the one from the first.
    EXPECT_EQ(desk->DialogLog().back().FileName, "C:\\Lyrics\\song.txt") << "shown again";
}

TEST_F(CommonDialogFixture, SavingOverAFileAsksFirst) {
    plat::SaveDialog dialog;
    dialog.InitialDir = "C:\\Lyrics";
    dialog.DefaultExt = "txt";
    // The default extension turns the typed name into song.txt, which the fixture has created, so
    // the question about overwriting comes up.
    desk->PushFileAnswer(std::string("song"));
    desk->PushMessageAnswer(plat::IdNo);
    desk->PushFileAnswer(std::string("song"));
    desk->PushMessageAnswer(plat::IdYes);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "C:\\Lyrics\\song.txt");
    const auto& log = desk->DialogLog();
    // The four entries are the question answered No, the refusal of the typed name, the question
    // answered Yes, and the save itself. A question is logged before the outcome of the name that
    // caused it.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].Kind, "message");
    EXPECT_NE(log[0].Text.find("C:\\Lyrics\\song.txt"), std::string::npos) << log[0].Text;
    EXPECT_EQ(log[1].Outcome, "refused song");
    // The outcome of a message box is logged as the number of the chosen button, written as text.
    EXPECT_EQ(log[2].Outcome, std::to_string(plat::IdYes));
    EXPECT_EQ(log[3].Kind, "save");
    EXPECT_EQ(log[3].Outcome, "ok");

    dialog.OverwritePrompt = false;
    desk->PushFileAnswer(std::string("song.txt"));
    EXPECT_TRUE(dialog.Execute());
    // The four earlier entries and one for this save make five; a question would have added a
    // sixth.
    EXPECT_EQ(desk->DialogLog().size(), 5u) << "no question asked";
}

TEST_F(CommonDialogFixture, ColourDialogKeepsItsLastColour) {
    plat::ColorDialog dialog;
    desk->PushColourAnswer(plat::Rgb(10, 20, 30));
    // An empty answer is an explicit cancel. The third showing finds no answer at all and ends the
    // same way.
    desk->PushColourAnswer(std::nullopt);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color, plat::Rgb(10, 20, 30));
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color, plat::Rgb(10, 20, 30)) << "a cancel changes nothing";
    EXPECT_FALSE(dialog.Execute()) << "no answer: cancelled";
    const auto& log = desk->DialogLog();
    ASSERT_EQ(log.size(), 3u);
    // The log keeps the colour with which the dialog opened, not the one picked in it, so the
    // first entry is still 0 although 10, 20, 30 was chosen.
    EXPECT_EQ(log[0].Colour, 0u) << "black the first time";
    EXPECT_EQ(log[1].Colour, plat::Rgb(10, 20, 30)) << "then the last chosen";
}

TEST_F(CommonDialogFixture, FontDialogShowsAndTakesTheWholeFont) {
    plat::FontDialog dialog;
    dialog.Font = plat::FontSpec{"Arial", 12, plat::Rgb(0, 255, 0), plat::fsBold};
    const plat::FontSpec chosen{"Times New Roman", 72, plat::Rgb(255, 0, 0),
                                plat::fsItalic | plat::fsUnderline | plat::fsStrikeOut};
    desk->PushFontAnswer(chosen);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font, chosen) << "no limit on the size";
    // Like the colour, the logged font is the one shown at opening. The style 1 is the bold bit
    // set above.
    EXPECT_EQ(desk->DialogLog()[0].Font, (plat::FontSpec{"Arial", 12, plat::Rgb(0, 255, 0), 1}));
    desk->PushFontAnswer(std::nullopt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font, chosen);
}

TEST_F(CommonDialogFixture, MessageBoxesAnswerAndAreLogged) {
    // An absent answer tests the default of the box, which is OK for a box with only that button
    // and Yes for a box with Yes and No.
    struct Case {
        unsigned flags;
        std::optional<int> answer;
        int result;
    };
    const Case cases[] = {
        {plat::MbOk | plat::MbTaskModal | plat::MbIconError, std::nullopt, plat::IdOk},
        {plat::MbYesNo, std::nullopt, plat::IdYes},
        {plat::MbYesNoCancel, plat::IdCancel, plat::IdCancel},
        {plat::MbOkCancel, plat::IdCancel, plat::IdCancel},
        {plat::MbYesNo | plat::MbIconQuestion, plat::IdNo, plat::IdNo},
    };
    for (const auto& c : cases) {
        // An answer is queued only for a case that has one, because an unused one would be left
        // over for a later box.
        if (c.answer) desk->PushMessageAnswer(*c.answer);
        EXPECT_EQ(plat::ShowMessageBox("A file with such a name does not exist.", "Error", c.flags),
                  c.result)
            << c.flags;
        const auto& shown = desk->DialogLog().back();
        EXPECT_EQ(shown.Kind, "message");
        EXPECT_EQ(shown.Text, "A file with such a name does not exist.");
        EXPECT_EQ(shown.Caption, "Error");
        // The flags are logged whole, with the icon and modality bits, and not just the part that
        // selects the buttons.
        EXPECT_EQ(shown.Flags, c.flags);
        EXPECT_EQ(shown.Outcome, std::to_string(c.result));
    }
    EXPECT_TRUE(desk->ErrorBoxes().empty()) << "error boxes are logged apart";
}

} // namespace
