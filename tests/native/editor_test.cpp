// Making a lyric through the plug-in: the editor's showing from File -> New
// and Open ..., text import, the start of time tagging, the tagging buttons,
// saving and the song's view afterwards, and message 20000.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lyric/lyric.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/host_protocol.h"
#include "platform/window.h"
#include "support/harness.h"
#include "support/lyric_print.h"
#include "viewer/skin_layout.h"

namespace {

using cantix::dmLyric;
using cantix::dmTimeTagging;
using cantix::dmVisualization;
using test::Harness;

// Saved lyrics in these tests are named after the playing title, such as "Band - Song", and not
// after this path, so track01 appears in no expected file name.
constexpr const char* Song = "C:\\Music\\track01.mp3";

// The text ends in a line break, so a test can append one more key to the same section, as the
// import tests do with ExtendedLyrics=1.
std::string Ini(const std::string& lyricsPath, bool editAfter = false, bool stayOnTop = false) {
    return "[Cantorama]\r\nShowLyric=1\r\nLyricsPath=" + lyricsPath +
           "\r\nEditAfterTT=" + (editAfter ? "1" : "0") +
           "\r\nStayOnTop=" + (stayOnTop ? "1" : "0") + "\r\n";
}

// Starts the plug-in with a song already playing. The order of the constructor's steps matters:
// settings file, folder and song have to be there before Init, and the tick then lets the plug-in
// notice the song. A test that needs other settings has to pass them in here, because the body of
// the test runs after Init.
struct Fixture : Harness {
    explicit Fixture(const std::string& ini = Ini("C:\\Lyrics"),
                     const char* title = "Band - Song") {
        WriteFile(IniPath, ini);
        // Only this folder is made, whatever path the ini text names. Tests that set LyricsPath to
        // C:\Missing rely on that to make the save fail.
        std::filesystem::create_directories(Desk().MapPath("C:\\Lyrics"));
        PlaySong(Song, title, 200);
        Init();
        Tick(); // the first song change: no lyric, the visualisation
    }
    cantix::TEditForm& Editor() { return *P().EditForm; }
    cantix::TLyricMaker& Maker() { return *P().Maker; }

    // The user right-clicks the text area and picks an item of the menu.
    void Choose(std::vector<std::string> path) {
        // The answer is queued before the click, because the click opens the menu and the menu
        // takes its answer while it is open.
        Desk().PushMenuChoice(path);
        const plat::ImageControl& area = Viewer().Image11;
        Desk().Click(AtViewer(area.Left() + 10, area.Top() + 10), plat::MouseButton::Right);
        // Guards back() against an empty log. A failed ASSERT returns from this helper only, so
        // the calling test still runs on.
        ASSERT_FALSE(Desk().MenuLog().empty());
        EXPECT_EQ(Desk().MenuLog().back().Outcome, "chosen");
    }
    // File -> New; the user types the text and confirms.
    void NewLyric(const std::string& text) {
        // Queued before Choose, since the editor is modal and the action has to run while it
        // shows. The text is captured by value and the fixture by pointer.
        Desk().PushModalAction([this, text](plat::Form&) {
            Desk().Type(Editor().Memo1, text);
            Desk().Click(Editor().Button1);
        });
        Choose({"File", "New"});
    }
    // The user presses a tagging button with a mouse button and lets go;
    // false when the press ended in the error box.
    bool Press(int piece, plat::MouseButton button = plat::MouseButton::Left) {
        // Errors are counted before and after, so a box left by an earlier press does not make
        // this one fail.
        const size_t errors = Desk().ErrorBoxes().size();
        // The point is worked out once, before the press. A press can end tagging and hide the
        // button, and the release must still go to the same spot.
        const plat::Point at = Centre(piece);
        Desk().MouseDown(at, button);
        Desk().MouseUp(at, button);
        return Desk().ErrorBoxes().size() == errors;
    }
    // The piece's bounds lie within the viewer, so the midpoint goes through AtViewer like the
    // other click positions. Edges at 10 and 21 give 15, the half being dropped.
    plat::Point Centre(int piece) {
        const plat::Rect r = Viewer().PieceControl(piece).BoundsRect();
        return AtViewer((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    bool TimeTag() { return Press(cantix::TForm1::TimeTagButton); }
    bool EditNext() { return Press(cantix::TForm1::EditNextButton); }
    bool EditLast() { return Press(cantix::TForm1::EditLastButton); }
    // Whether the button's picture is its skin rectangle of the pressed
    // (first) or released (second) look.
    bool ShowsLook(int piece, bool pressed) {
        // The piece number indexes both the skin table and the viewer's controls. A piece has two
        // source corners but one width and height, so both looks are compared over the same size.
        const cantix::SkinPiece& p = cantix::SkinPieceTable[piece];
        const plat::Bitmap24& picture = Viewer().PieceControl(piece).Picture();
        const int sx = pressed ? p.Left1 : p.Left2, sy = pressed ? p.Top1 : p.Top2;
        // The comparison is exact: one differing pixel is enough for false, so the picture has to
        // be an unscaled copy of its skin rectangle.
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x)
                if (picture.Pixel(x, y) != Viewer().Skin.Pixel(sx + x, sy + y)) return false;
        return true;
    }
    int Position() { return Host().PositionMs(); }
    // The entries keep the key in front of their text, so expected values are built with Untagged
    // or cantix::TimeKey and not from the bare line.
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (const std::string& e : S().CurrentLyric.Lines)
            out.push_back(e);
        return out;
    }
    // The host's log covers the whole test, so this tells whether the command was sent at some
    // time, not when or how often.
    bool HostGot(unsigned command) {
        const auto& c = Host().Commands;
        return std::find(c.begin(), c.end(), command) != c.end();
    }
};

std::string Untagged(const std::string& text) {
    return std::string(cantix::UntaggedKey) + text;
}

TEST(LyricEditor, IsAToolWindowDialogWithItsControlsInPlace) {
    Fixture h;
    cantix::TEditForm& e = h.Editor();
    EXPECT_EQ(e.Caption(), "Lyric Editor");
    // Masked with the flag, so other extended style bits may be set without failing the test.
    EXPECT_EQ(e.ExStyle() & plat::WsExToolWindow, plat::WsExToolWindow);
    EXPECT_EQ(e.ClientSize(), (plat::Size{459, 385}));
    // The screen is 1024 by 768. The outer width and height are used here, frame included, not the
    // 459 by 385 of the client area.
    EXPECT_EQ(e.Left(), (1024 - e.Width()) / 2) << "centred on the screen";
    EXPECT_EQ(e.Top(), (768 - e.Height()) / 2);
    struct Case {
        const plat::Control* control;
        plat::Rect bounds;
        const char* caption;
    };
    const Case cases[] = {
        {&e.Label1, {16, 12, 39, 25}, "Artist"},     {&e.Edit1, {56, 8, 233, 29}, ""},
        {&e.Label3, {264, 12, 312, 25}, "Language"}, {&e.ComboBox1, {336, 8, 393, 29}, ""},
        {&e.Label2, {16, 44, 36, 57}, "Titel"},      {&e.Edit2, {56, 40, 233, 61}, ""},
        {&e.Label4, {264, 44, 275, 57}, "by"},       {&e.Edit3, {296, 40, 441, 61}, ""},
        {&e.Splitter1, {0, 72, 457, 74}, ""},        {&e.Memo1, {16, 88, 441, 337}, ""},
        {&e.Button1, {344, 352, 419, 374}, "Save"},
    };
    // Bounds are checked relative to the editor, which holds only because each control's parent is
    // the editor itself; hence the parent check comes first.
    for (const Case& c : cases) {
        EXPECT_EQ(c.control->Parent(), &e) << c.caption;
        EXPECT_EQ(c.control->Bounds(), c.bounds) << "control captioned '" << c.caption << "'";
        EXPECT_EQ(c.control->Caption(), c.caption);
    }
    EXPECT_EQ(e.ComboBox1.Items(),
              (std::vector<std::string>{"de", "fr", "il", "hu", "no", "se", "uk"}));
    EXPECT_EQ(e.ComboBox1.Text(), "uk") << "Init selects uk";
    EXPECT_EQ(e.Button1.ModalResult, 1);
    // Tab visits the fields in order, then the button.
    std::vector<plat::Control*> tabs;
    // The tab order is taken while the dialog shows. The action clicks nothing, so the dialog then
    // closes as if by its close box.
    h.Desk().PushModalAction([&](plat::Form& f) { tabs = h.Desk().TabCycle(f); });
    e.ShowModal();
    EXPECT_EQ(tabs, (std::vector<plat::Control*>{&e.Edit1, &e.ComboBox1, &e.Edit2, &e.Edit3,
                                                 &e.Memo1, &e.Button1}));
}

TEST(LyricEditor, NewGuessesArtistAndTitleAndStartsTagging) {
    Fixture h;
    std::string captionShown;
    // Starts with a marker line. An empty list afterwards proves that the action ran and found the
    // memo empty, not that it was skipped.
    std::vector<std::string> memoShown{"not shown"};
    h.Desk().PushModalAction([&](plat::Form&) {
        // Caption and memo are read before typing, so they show what New prepared and not what the
        // user entered.
        captionShown = h.Editor().Button1.Caption();
        memoShown = h.Editor().Memo1.Lines;
        h.Desk().Type(h.Editor().Memo1, "One\r\n\r\nThree");
        h.Desk().Click(h.Editor().Button1);
    });
    // Stale text put in first, since a memo that was empty anyway would not show that New clears
    // it.
    h.Editor().Memo1.SetLines({"left from before"});
    h.Choose({"File", "New"});
    // The button reads Ok only while the editor is open for a new lyric. Once the editor closes
    // the caption is back to Save, which the showing after tagging depends on.
    EXPECT_EQ(captionShown, "Ok");
    EXPECT_TRUE(memoShown.empty()) << "New clears the memo";
    EXPECT_EQ(h.Editor().Button1.Caption(), "Save");
    // Both fields come from the title "Band - Song", split at the hyphen with the spaces around it
    // dropped.
    EXPECT_EQ(h.Editor().Edit1.Text(), "Band");
    EXPECT_EQ(h.Editor().Edit2.Text(), "Song");
    // Every line, the empty one included, untagged in editor order.
    EXPECT_EQ(h.Entries(),
              (std::vector<std::string>{Untagged("One"), Untagged(""), Untagged("Three")}));
    // Untagged lines have to stay in the order typed. A sorted list would be free to move the
    // empty second line ahead of "One".
    EXPECT_FALSE(h.S().CurrentLyric.Lines.Sorted());
    EXPECT_EQ(h.S().DisplayMode, dmTimeTagging);
    EXPECT_EQ(h.S().CurrentLine, 0);
    EXPECT_TRUE(h.Editor().Memo1.Lines.empty()) << "tagging refills the memo";
    EXPECT_TRUE(h.HostGot(plat::host::CommandPlay));
    EXPECT_EQ(h.Viewer().WindowColor(), h.Settings().Shape2Color());
    // The path has no extension; the finished lyric is saved under this name with .lrc added.
    EXPECT_EQ(h.S().LyricBasePath, "C:\\Lyrics\\Band - Song");
}

TEST(LyricEditor, ATitleWithoutHyphenKeepsTheFieldsAndCancelKeepsTheView) {
    Fixture h(Ini("C:\\Lyrics"), "Plain Title");
    h.Editor().Edit1.SetText("Earlier Artist");
    h.Editor().Edit2.SetText("Earlier Title");
    // A value other than 0, so the reset is visible even though the dialog is then cancelled.
    h.S().CurrentLine = 5;
    h.Desk().PushModalAction([](plat::Form&) {}); // closed by the close box
    h.Choose({"File", "New"});
    EXPECT_EQ(h.Editor().Edit1.Text(), "Earlier Artist");
    EXPECT_EQ(h.Editor().Edit2.Text(), "Earlier Title");
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_EQ(h.S().CurrentLine, 0) << "set before the editor shows";
    EXPECT_EQ(h.Editor().Button1.Caption(), "Save");
    // Playback is restarted only when the editor is confirmed, so a cancelled New leaves the song
    // running undisturbed.
    EXPECT_FALSE(h.HostGot(plat::host::CommandPlay));
}

TEST(LyricEditor, AnEmptyMemoConfirmedStillStartsTagging) {
    Fixture h;
    h.NewLyric("");
    // An empty memo gives no lines at all, not one empty line, unlike a blank line between others,
    // which is kept as an entry.
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 0);
    EXPECT_EQ(h.S().DisplayMode, dmTimeTagging);
    EXPECT_TRUE(h.HostGot(plat::host::CommandPlay));
}

TEST(LyricEditor, OpenImportsACleanedFileAfterAskingAgainForAMissingOne) {
    Fixture h;
    h.WriteFile("C:\\Lyrics\\song.htm",
                "<html>\r\n  <p>First line</p>\r\n\r\n\t<b>Second</b>\r\n</html>\r\n");
    // Two answers are queued because the first names a file that does not exist: the plug-in
    // reports it and opens the file dialog again, which takes the second.
    h.Desk().PushFileAnswer("C:\\Lyrics\\missing.txt");
    h.Desk().PushFileAnswer("C:\\Lyrics\\song.htm");
    std::vector<std::string> memoShown;
    h.Desk().PushModalAction([&](plat::Form&) { memoShown = h.Editor().Memo1.Lines; });
    h.Choose({"File", "Open ..."});
    // Tags and surrounding white space are removed and lines left empty are dropped, so the five
    // lines of the file shrink to two. This differs from typed text, where empty lines stay.
    EXPECT_EQ(memoShown, (std::vector<std::string>{"First line", "Second"}));
    const auto& log = h.Desk().DialogLog();
    // The expected sequence is open, message, open. The asserted size makes the indexes below
    // valid.
    ASSERT_EQ(log.size(), 3u);
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(log[i].Kind, "open");
        EXPECT_EQ(log[i].Filter,
                  "Lyric Files (*.txt,*.html)|*.txt;*.htm;*.html|All Files (*.*)|*.*");
        EXPECT_EQ(log[i].DefaultExt, "htm");
        EXPECT_EQ(log[i].InitialDir, "C:\\Lyrics");
    }
    EXPECT_EQ(log[1].Kind, "message");
    EXPECT_EQ(log[1].Text, "A file with such a name does not exist.");
    EXPECT_EQ(log[1].Caption, "Error");
    EXPECT_EQ(log[1].Flags, plat::MbOk | plat::MbTaskModal);
    EXPECT_EQ(h.S().DisplayMode, dmVisualization) << "the editor was closed without Ok";
}

TEST(LyricEditor, OpenCancelledShowsNoEditor) {
    Fixture h;
    // An answer without a value stands for the user cancelling the file dialog.
    h.Desk().PushFileAnswer(std::nullopt);
    h.Choose({"File", "Open ..."});
    EXPECT_EQ(std::count(h.Desk().ModalLog().begin(), h.Desk().ModalLog().end(), "Lyric Editor"),
              0);
}

TEST(LyricEditor, AFileOfTagsAndBlankLinesOpensAnEmptyMemo) {
    Fixture h;
    h.WriteFile("C:\\Lyrics\\tags.html", "<html>\r\n\r\n   \r\n<br><p></p>\r\n\t\r\n</html>");
    h.Editor().Memo1.SetLines({"old"});
    h.Desk().PushFileAnswer("C:\\Lyrics\\tags.html");
    // The marker tells an empty memo from an editor that did not show, as the test would otherwise
    // pass without one.
    std::vector<std::string> memoShown{"not shown"};
    h.Desk().PushModalAction([&](plat::Form&) { memoShown = h.Editor().Memo1.Lines; });
    h.Choose({"File", "Open ..."});
    EXPECT_TRUE(memoShown.empty()) << memoShown.size() << " lines";
}

TEST(LyricEditor, AnUnreadableFileEndsTheImportAndRestoresTopmost) {
    // StayOnTop is on, since the last check needs a viewer that was topmost before the import
    // began.
    Fixture h(Ini("C:\\Lyrics", false, true));
    h.WriteFile("C:\\Lyrics\\bad.txt", "Line\r\n");
    h.Desk().MakeUnreadable("C:\\Lyrics\\bad.txt");
    h.Editor().Memo1.SetLines({"old"});
    h.Desk().PushFileAnswer("C:\\Lyrics\\bad.txt");
    // No modal action is queued: the read fails before the editor would open, and the log check
    // below confirms that it did not.
    h.Choose({"File", "Open ..."});
    EXPECT_EQ(h.Desk().ErrorBoxes().size(), 1u);
    EXPECT_TRUE(h.Editor().Memo1.Lines.empty()) << "cleared before the read";
    EXPECT_EQ(std::count(h.Desk().ModalLog().begin(), h.Desk().ModalLog().end(), "Lyric Editor"),
              0);
    EXPECT_TRUE(h.Viewer().Topmost());
}

TEST(LyricEditor, ImportDecodesAndSplitsLikeTheExtendedReading) {
    struct Case {
        bool extended;
        std::string bytes;
        std::vector<std::string> memo;
    };
    // In the first case the two bytes C3 A9 become the single byte E9. In the last one the file
    // has line feeds but no carriage return, so all of it is one memo line with the line feeds
    // inside.
    const Case cases[] = {
        // UTF-8 the ANSI code page holds comes into the memo in it.
        {true, "Caf\xC3\xA9\nNa\xC3\xAFve\n", {"Caf\xE9", "Na\xEFve"}},
        {true, "\xEF\xBB\xBFOne\r\nTwo", {"One", "Two"}},
        // Beyond it the text stays UTF-8.
        {true, "\xD0\x9F\xD1\x80\xD0\xB8\r\n", {"\xD0\x9F\xD1\x80\xD0\xB8"}},
        // The classic reading: bytes as they are, only CR ends a line.
        {false, "Caf\xC3\xA9\nNa\xC3\xAFve\n", {"Caf\xC3\xA9\nNa\xC3\xAFve\n"}},
    };
    for (const Case& c : cases) {
        // Each case gets a plug-in of its own, because the setting is read from the ini text at
        // the start.
        Fixture h(Ini("C:\\Lyrics") + "ExtendedLyrics=" + (c.extended ? "1" : "0") + "\r\n");
        h.WriteFile("C:\\Lyrics\\in.txt", c.bytes);
        h.Desk().PushFileAnswer("C:\\Lyrics\\in.txt");
        std::vector<std::string> memoShown;
        h.Desk().PushModalAction([&](plat::Form&) { memoShown = h.Editor().Memo1.Lines; });
        h.Choose({"File", "Open ..."});
        EXPECT_EQ(memoShown, c.memo) << "extended " << c.extended << ": " << c.bytes;
    }
}

TEST(TimeTagging, ALyricBeyondTheAnsiCodePageIsSavedAsUtf8AndShownAgain) {
    Fixture h(Ini("C:\\Lyrics") + "ExtendedLyrics=1\r\n");
    // Six Cyrillic letters, two bytes each. The ANSI code page cannot hold them, so the whole
    // lyric has to stay UTF-8, the accented second line included.
    const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
    h.WriteFile("C:\\Lyrics\\in.txt", privet + "\r\nCaf\xC3\xA9\r\n");
    h.Desk().PushFileAnswer("C:\\Lyrics\\in.txt");
    h.Desk().PushModalAction([&](plat::Form&) {
        h.Desk().Type(h.Editor().Edit3, "Jos\xE9"); // typed in the ANSI code page
        h.Desk().Click(h.Editor().Button1);
    });
    h.Choose({"File", "Open ..."});
    ASSERT_EQ(h.S().DisplayMode, dmTimeTagging);
    // The flag is set on the untagged lines already, so that saving knows which encoding the text
    // is in.
    EXPECT_TRUE(h.S().CurrentLyric.Lines.Utf8());
    h.Tick(10);
    ASSERT_TRUE(h.TimeTag());
    h.Tick(10);
    ASSERT_TRUE(h.TimeTag());
    // The file starts with the UTF-8 byte order mark. The name typed as the single byte E9 is
    // written as C3 A9, so fields and lyric text share one encoding.
    EXPECT_EQ(h.ReadFile("C:\\Lyrics\\Band - Song.lrc"),
              "\xEF\xBB\xBF[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:Jos\xC3\xA9]\r\n\r\n[00:01]" +
                  privet + "\r\n[00:02]Caf\xC3\xA9\r\n");
    ASSERT_EQ(h.S().DisplayMode, dmLyric);
    EXPECT_TRUE(h.S().CurrentLyric.Utf8);
    EXPECT_EQ(h.Entries(), (std::vector<std::string>{cantix::TimeKey(1000) + privet,
                                                     cantix::TimeKey(2000) + "Caf\xC3\xA9"}));
}

TEST(TimeTagging, AWholeSessionIsSavedAndShownInSync) {
    Fixture h;
    h.NewLyric("First\r\nSecond\r\nThird\r\nFourth");
    h.Editor().Edit3.SetText("Me");
    // A tick is 100 ms of playback. Confirming New started the song from its beginning, so the
    // count begins at 0 here.
    h.Tick(20); // 2,000 ms into the song
    ASSERT_EQ(h.Position(), 2000);
    ASSERT_TRUE(h.TimeTag());
    h.Tick(15);
    ASSERT_TRUE(h.EditNext()); // "Second" passed over
    h.Tick(10);                // 4,500
    ASSERT_TRUE(h.TimeTag());
    // Tags hold whole seconds with the rest cut off: 4,500 ms becomes [00:04]. "Second" was passed
    // over at 3,500 ms and leaves no line in the memo.
    EXPECT_EQ(h.Editor().Memo1.Lines, (std::vector<std::string>{"[00:02]First", "[00:04]Third"}));
    EXPECT_EQ(h.S().CurrentLine, 3);

    // Back over "Third": its memo line goes, playback resumes at "First".
    ASSERT_TRUE(h.EditLast());
    EXPECT_EQ(h.S().CurrentLine, 2);
    EXPECT_EQ(h.Editor().Memo1.Lines, (std::vector<std::string>{"[00:02]First"}));
    // The seek goes to the tag of the nearest earlier line that has one. That is "First" at 2,000
    // ms, since "Second" was skipped and has no time.
    EXPECT_EQ(h.Host().Seeks, (std::vector<int>{2000}));
    EXPECT_EQ(h.Position(), 2000);

    // Counted from the position after the seek: 2,000 plus 31 ticks of 100 ms is 5,100, so "Third"
    // gets [00:05] this time in place of [00:04].
    h.Tick(31); // 5,100
    ASSERT_TRUE(h.TimeTag());
    h.Tick(29);               // 8,000
    ASSERT_TRUE(h.TimeTag()); // the last line: saved at once
    EXPECT_EQ(h.ReadFile("C:\\Lyrics\\Band - Song.lrc"),
              "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:Me]\r\n\r\n"
              "[00:02]First\r\n[00:05]Third\r\n[00:08]Fourth\r\n");

    // The song's view found the new lyric and follows playback.
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    EXPECT_EQ(h.S().CurrentLyric.FileName, "C:\\Lyrics\\Band - Song.lrc");
    EXPECT_EQ(h.Entries(), (std::vector<std::string>{cantix::TimeKey(2000) + "First",
                                                     cantix::TimeKey(5000) + "Third",
                                                     cantix::TimeKey(8000) + "Fourth"}));
    // 5,500 ms lies between the tags at 5,000 and 8,000, so the line in force is index 1, "Third".
    // Index 1 counts saved lines; "Second" is no longer among them.
    h.Host().Seek(5500);
    h.Render();
    EXPECT_EQ(h.S().CurrentLine, 1);
    const plat::Bitmap24& area = h.Viewer().Image11.Picture();
    // Sampled at the left edge, where the band shows without text over it.
    EXPECT_EQ(area.Pixel(0, area.Height() / 2), h.Settings().Shape3Color())
        << "the current line's band at the middle";
}

TEST(TimeTagging, AClickOnTheTextAreaWhileTaggingDoesNothing) {
    Fixture h;
    h.NewLyric("One\r\nTwo\r\nThree");
    const plat::ImageControl& area = h.Viewer().Image11;
    h.Desk().Click(h.AtViewer(area.Left() + 20, area.Top() + area.Height() / 2));
    // An empty log means that no seek was sent at all, not even one to the position already
    // reached.
    EXPECT_TRUE(h.Host().Seeks.empty());
    EXPECT_EQ(h.S().CurrentLine, 0);
}

TEST(TimeTagging, FileCannotBeChosenOnceTheSavedLyricIsFound) {
    Fixture h;
    h.NewLyric("Only");
    h.Tick(10);
    ASSERT_TRUE(h.TimeTag());
    ASSERT_EQ(h.S().DisplayMode, dmLyric);
    // Done by hand and not through Choose, which expects the outcome "chosen".
    h.Desk().PushMenuChoice({"File", "New"});
    const plat::ImageControl& area = h.Viewer().Image11;
    h.Desk().Click(h.AtViewer(area.Left() + 10, area.Top() + 10), plat::MouseButton::Right);
    ASSERT_FALSE(h.Desk().MenuLog().empty());
    EXPECT_EQ(h.Desk().MenuLog().back().Outcome, "disabled");
    // The one showing is the editor opened by NewLyric above; the disabled item added none.
    EXPECT_EQ(std::count(h.Desk().ModalLog().begin(), h.Desk().ModalLog().end(), "Lyric Editor"),
              1);
}

TEST(TimeTagging, EditLastOnTheFirstLineChangesNothing) {
    Fixture h;
    h.NewLyric("One\r\nTwo");
    h.Tick(5);
    // The press counts as a success: there is no line to go back to, and that raises no error box.
    ASSERT_TRUE(h.EditLast());
    EXPECT_EQ(h.S().CurrentLine, 0);
    EXPECT_TRUE(h.Host().Seeks.empty());
    EXPECT_EQ(h.Entries(), (std::vector<std::string>{Untagged("One"), Untagged("Two")}));
}

TEST(TimeTagging, EditLastOverPassedLinesRewindsToTheStart) {
    Fixture h;
    h.NewLyric("One\r\nTwo\r\nThree");
    ASSERT_TRUE(h.EditNext());
    ASSERT_TRUE(h.EditNext());
    h.Tick(30);
    ASSERT_TRUE(h.EditLast());
    EXPECT_EQ(h.S().CurrentLine, 1);
    // Neither earlier line has a time, so there is no tag to resume at and playback goes from
    // 3,000 ms back to 0.
    EXPECT_EQ(h.Host().Seeks, (std::vector<int>{0}));
    EXPECT_TRUE(h.Editor().Memo1.Lines.empty());
}

TEST(TimeTagging, AButtonShowsItsPressedLookWhileHeld) {
    using cantix::TForm1;
    for (int piece : {TForm1::EditLastButton, TForm1::TimeTagButton, TForm1::EditNextButton}) {
        Fixture h;
        // Three lines, so a single press of either Time Tag or Edit Next does not reach the end.
        // Reaching it would save the lyric and hide the button whose look is checked after the
        // release.
        h.NewLyric("One\r\nTwo\r\nThree");
        ASSERT_TRUE(h.Viewer().PieceControl(piece).Visible()) << piece;
        EXPECT_TRUE(h.ShowsLook(piece, false)) << piece;
        // Press and release are sent apart, because the pressed look exists only in between.
        h.Desk().MouseDown(h.Centre(piece));
        EXPECT_TRUE(h.ShowsLook(piece, true)) << "piece " << piece << " held";
        h.Desk().MouseUp(h.Centre(piece));
        EXPECT_TRUE(h.ShowsLook(piece, false)) << "piece " << piece << " released";
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty());
    }
}

TEST(TimeTagging, ARightButtonPressTagsLikeALeftOne) {
    Fixture h;
    h.NewLyric("One\r\nTwo");
    // 1,200 ms is tagged [00:01], the fraction being cut off.
    h.Tick(12);
    ASSERT_TRUE(h.Press(cantix::TForm1::TimeTagButton, plat::MouseButton::Right));
    h.Tick(10);
    // The middle button passes over "Two", the last line, which saves the lyric with "One" alone.
    // An empty author still gets its [by:] line.
    ASSERT_TRUE(h.Press(cantix::TForm1::EditNextButton, plat::MouseButton::Middle));
    EXPECT_EQ(h.ReadFile("C:\\Lyrics\\Band - Song.lrc"),
              "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:01]One\r\n");
}

TEST(TimeTagging, TheButtonsShowOnlyWhileTagging) {
    using cantix::TForm1;
    Fixture h;
    auto shown = [&] {
        return h.Viewer().PieceControl(TForm1::EditLastButton).Visible() &&
               h.Viewer().PieceControl(TForm1::TimeTagButton).Visible() &&
               h.Viewer().PieceControl(TForm1::EditNextButton).Visible();
    };
    EXPECT_FALSE(shown());
    h.NewLyric("One");
    EXPECT_TRUE(shown());
    // The lyric has one line, so this first tag is also the last: it saves, and the view leaves
    // tagging.
    ASSERT_TRUE(h.TimeTag());
    EXPECT_FALSE(shown()) << "the lyric is saved and shown";
}

TEST(TimeTagging, TimeTagOnAnEmptyLyricReportsTheIndexError) {
    Fixture h;
    h.NewLyric("");
    const int piece = cantix::TForm1::TimeTagButton;
    // The mouse is driven directly, since Press would release at once and the look left behind by
    // the error could not be seen.
    h.Desk().MouseDown(h.Centre(piece));
    ASSERT_EQ(h.Desk().ErrorBoxes().size(), 1u);
    EXPECT_TRUE(h.ShowsLook(piece, true)) << "only the pressed look is left";
    h.Desk().MouseUp(h.Centre(piece));
    EXPECT_TRUE(h.ShowsLook(piece, false)) << "the release restores it";
    EXPECT_EQ(h.S().CurrentLine, 0);
    EXPECT_EQ(h.S().DisplayMode, dmTimeTagging);
    EXPECT_TRUE(h.Editor().Memo1.Lines.empty());
    // Edit Next runs past the end and never saves.
    ASSERT_TRUE(h.EditNext());
    ASSERT_TRUE(h.EditNext());
    // The index moves on at each press although there are no lines, so it can exceed the count of
    // 0.
    EXPECT_EQ(h.S().CurrentLine, 2);
    EXPECT_FALSE(h.FileExists("C:\\Lyrics\\Band - Song.lrc"));
}

TEST(TimeTagging, EditNextOnTheLastLineSavesWithoutIt) {
    Fixture h;
    h.NewLyric("One\r\nTwo");
    h.Tick(10);
    ASSERT_TRUE(h.TimeTag());
    ASSERT_TRUE(h.EditNext());
    EXPECT_EQ(h.ReadFile("C:\\Lyrics\\Band - Song.lrc"),
              "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:01]One\r\n");
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
}

TEST(TimeTagging, EditAfterTaggingSavesWhatTheUserLeftInTheEditor) {
    // Both settings are on: the editor opens after the last tag, and the viewer has a topmost
    // state to give up and regain.
    Fixture h(Ini("C:\\Lyrics", true, true));
    h.NewLyric("One\r\nTwo");
    h.Tick(10);
    ASSERT_TRUE(h.TimeTag());
    std::string caption;
    std::vector<std::string> memoShown;
    // Starts as the opposite of what is expected, so the check fails if the editor did not show.
    bool topmostWhileShown = true;
    // Queued before the last tag, because that press itself opens the editor and waits in it.
    h.Desk().PushModalAction([&](plat::Form&) {
        caption = h.Editor().Button1.Caption();
        memoShown = h.Editor().Memo1.Lines;
        topmostWhileShown = h.Viewer().Topmost();
        // Typing replaces the memo's text. What stands here when the button is clicked goes into
        // the file, not the tags as they were recorded.
        h.Desk().Type(h.Editor().Memo1, "[00:01]One, edited\r\n[00:03]Two");
        h.Desk().Click(h.Editor().Button1);
    });
    h.Tick(20);
    ASSERT_TRUE(h.TimeTag());
    EXPECT_EQ(caption, "Save");
    EXPECT_EQ(memoShown, (std::vector<std::string>{"[00:01]One", "[00:03]Two"}));
    EXPECT_FALSE(topmostWhileShown);
    EXPECT_TRUE(h.Viewer().Topmost());
    EXPECT_EQ(
        h.ReadFile("C:\\Lyrics\\Band - Song.lrc"),
        "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:01]One, edited\r\n[00:03]Two\r\n");
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
}

TEST(TimeTagging, EditAfterTaggingCancelledWritesNothingAndLeavesTagging) {
    Fixture h(Ini("C:\\Lyrics", true));
    h.NewLyric("One");
    // Closing the editor without the button discards the tagged lines. The press still counts as a
    // success, since a cancel raises no error box.
    h.Desk().PushModalAction([](plat::Form&) {});
    ASSERT_TRUE(h.TimeTag());
    EXPECT_FALSE(h.FileExists("C:\\Lyrics\\Band - Song.lrc"));
    EXPECT_EQ(h.S().DisplayMode, dmVisualization);
}

TEST(TimeTagging, HostileTitlesAreSavedInsideTheLyricsFolder) {
    struct Case {
        const char* title;
        const char* saved;
        bool foundAgain;
    };
    // With backslashes only the last part of the title is kept. A forward slash and characters a
    // file name cannot hold become underscores, and text from the last dot on is dropped, so "Vol.
    // 2" gives "Vol". Device names such as con get a leading underscore. ".." leaves nothing
    // usable and is saved as Untitled, which the song's view does not find again.
    const Case cases[] = {
        {"..\\..\\Windows\\evil", "C:\\Lyrics\\evil.lrc", true},
        {"a/../../b", "C:\\Lyrics\\a_.._.lrc", true},
        {"D:\\x", "C:\\Lyrics\\x.lrc", true},
        {"Vol. 2", "C:\\Lyrics\\Vol.lrc", true},
        {"AC/DC - Back in Black", "C:\\Lyrics\\AC_DC - Back in Black.lrc", true},
        {"What? *Now*", "C:\\Lyrics\\What_ _Now_.lrc", true},
        {"<Live> | \"Best\"", "C:\\Lyrics\\_Live_ _ _Best_.lrc", true},
        {"..", "C:\\Lyrics\\Untitled.lrc", false},
        {"con", "C:\\Lyrics\\_con.lrc", true},
        {"COM1.mp3", "C:\\Lyrics\\_COM1.lrc", true},
    };
    for (const Case& c : cases) {
        Fixture h(Ini("C:\\Lyrics"), c.title);
        h.NewLyric("Only");
        h.Tick(10);
        ASSERT_TRUE(h.TimeTag()) << c.title;
        EXPECT_TRUE(h.FileExists(c.saved)) << c.title << " saved as " << c.saved;
        EXPECT_EQ(h.S().DisplayMode, c.foundAgain ? dmLyric : dmVisualization) << c.title;
        // Nothing landed outside the lyrics folder.
        std::vector<std::string> outside;
        // Walks everything under the test's root. The parent folder has to match exactly, so a
        // lyric in a subfolder of C:\Lyrics would count as outside too.
        for (const auto& e : std::filesystem::recursive_directory_iterator(h.Desk().Root()))
            if (e.path().extension() == ".lrc" &&
                e.path().parent_path() != h.Desk().MapPath("C:\\Lyrics"))
                outside.push_back(e.path().string());
        EXPECT_TRUE(outside.empty()) << c.title << ": " << (outside.empty() ? "" : outside[0]);
    }
}

TEST(TimeTagging, AnEmptyLyricsPathSavesIntoTheCurrentDirectory) {
    Fixture h(Ini(""));
    h.NewLyric("Only");
    // No backslash is put in front when the path is empty. With one, the name would point at the
    // root of the drive, which the check for C:\Band - Song.lrc rules out.
    EXPECT_EQ(h.S().LyricBasePath, "Band - Song");
    h.Tick(10);
    ASSERT_TRUE(h.TimeTag());
    EXPECT_TRUE(h.FileExists("C:\\Winamp\\Band - Song.lrc")); // the current directory
    EXPECT_FALSE(h.FileExists("C:\\Band - Song.lrc"));
    EXPECT_EQ(h.S().DisplayMode, dmLyric);
    // The view finds the lyric by the same relative name, so it depends on the current directory
    // staying the same between save and search.
    EXPECT_EQ(h.S().CurrentLyric.FileName, "Band - Song.lrc");
}

TEST(TimeTagging, AFailedSaveKeepsTaggingAndIsTriedAgainByTheNextPress) {
    for (bool editAfter : {false, true}) {
        // The fixture does not create C:\Missing, so the first save fails in both rounds, with and
        // without the editor in between.
        Fixture h(Ini("C:\\Missing", editAfter, true));
        h.NewLyric("One\r\nTwo");
        h.Tick(10);
        ASSERT_TRUE(h.TimeTag());
        // The editor opens only in this round, and a queued action serves one showing. That is why
        // the same action is queued again before the second attempt.
        if (editAfter)
            h.Desk().PushModalAction([&](plat::Form&) { h.Desk().Click(h.Editor().Button1); });
        h.Tick(10);
        EXPECT_FALSE(h.TimeTag()) << "the folder does not exist";
        ASSERT_EQ(h.Desk().ErrorBoxes().size(), 1u);
        EXPECT_EQ(h.S().DisplayMode, dmTimeTagging);
        // The index equals the number of lines: both are tagged and only the save is outstanding.
        // In this state a further press means saving and not tagging.
        EXPECT_EQ(h.S().CurrentLine, 2);
        EXPECT_EQ(h.Editor().Memo1.Lines, (std::vector<std::string>{"[00:01]One", "[00:02]Two"}));
        EXPECT_TRUE(h.Maker().SaveFailed());
        EXPECT_TRUE(h.Viewer().Topmost()) << "StayOnTop holds after the error too";

        // The user makes the folder and presses Time Tag again: the save is
        // tried again, nothing is tagged twice.
        std::filesystem::create_directories(h.Desk().MapPath("C:\\Missing"));
        if (editAfter)
            h.Desk().PushModalAction([&](plat::Form&) { h.Desk().Click(h.Editor().Button1); });
        h.Tick(10);
        ASSERT_TRUE(h.TimeTag()) << "edit after: " << editAfter;
        // The retry comes a second later, at 3,000 ms, yet "Two" keeps [00:02], so the times
        // recorded first are the ones written.
        EXPECT_EQ(h.ReadFile("C:\\Missing\\Band - Song.lrc"),
                  "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:01]One\r\n[00:02]Two\r\n");
        EXPECT_EQ(h.S().DisplayMode, dmLyric);
        EXPECT_FALSE(h.Maker().SaveFailed());
    }
}

TEST(TimeTagging, EditNextRetriesAFailedSaveAndEditLastStepsBackInstead) {
    Fixture h(Ini("C:\\Missing"));
    h.NewLyric("One\r\nTwo");
    h.Tick(10);
    ASSERT_TRUE(h.TimeTag());
    h.Tick(10);
    EXPECT_FALSE(h.TimeTag());
    h.Tick(30); // past the time a repeated error box is held back
    EXPECT_FALSE(h.EditNext()) << "tried again, still no folder";
    EXPECT_EQ(h.S().CurrentLine, 2);
    EXPECT_EQ(h.Desk().ErrorBoxes().size(), 2u);
    // Stepping back leaves the failed save behind: tagging goes on as usual.
    ASSERT_TRUE(h.EditLast());
    // Going from 2 back to 1 removes the memo line of "Two" and resumes at the tag of "One", 1,000
    // ms. "Two" can then be tagged afresh.
    EXPECT_EQ(h.S().CurrentLine, 1);
    EXPECT_FALSE(h.Maker().SaveFailed());
    EXPECT_EQ(h.Editor().Memo1.Lines, (std::vector<std::string>{"[00:01]One"}));
    EXPECT_EQ(h.Host().Seeks, (std::vector<int>{1000}));
}

TEST(EditorMessage, PausesShowsTheEditorEnabledAndLeavesItAsADisabledView) {
    Fixture h;
    // Starts false, so the check after the message also proves that the editor was shown.
    bool enabledWhileShown = false;
    h.Desk().PushModalAction([&](plat::Form&) {
        enabledWhileShown = h.Editor().Memo1.Enabled() && h.Editor().Button1.Enabled();
        EXPECT_EQ(h.Host().PlayState(), 3) << "paused while the editor shows";
    });
    // The message is sent, not posted: the call returns after the editor has closed, so the action
    // must be queued before it and the results can be read straight after.
    plat::SendWindowMessage(h.Viewer().Handle(), 20000, 0, 0);
    EXPECT_TRUE(enabledWhileShown);
    // Pause is a toggle, so it is sent once to pause and once to resume. An odd number would leave
    // the song paused; state 1 below confirms that it plays.
    EXPECT_EQ(std::count(h.Host().Commands.begin(), h.Host().Commands.end(),
                         plat::host::CommandTogglePause),
              2);
    EXPECT_EQ(h.Host().PlayState(), 1);
    // The editor stays on screen after the modal showing, with its controls disabled. A later
    // showing therefore has to enable them again before the user can type.
    EXPECT_TRUE(h.Editor().Visible());
    for (const plat::Control* c : h.Editor().Controls())
        EXPECT_FALSE(c->Enabled()) << c->Caption();

    // File -> New afterwards still gets an editor one can type into.
    h.NewLyric("Typed");
    EXPECT_EQ(h.Entries(), (std::vector<std::string>{Untagged("Typed")}));
}

} // namespace
