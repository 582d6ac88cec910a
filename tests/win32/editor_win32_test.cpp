// The lyric editor as a real dialog: the plug-in runs in this process against
// a host window of the test's own; File -> New shows the editor, real keys
// type the lyric into its memo, a real click confirms, and the tagging turns
// it into a lyric file that the plug-in then shows.
#include "win32/plugin_in_process.h"

namespace {

TEST_F(EditorFixture, TypedAndConfirmedInTheRealDialogThenTaggedAndSaved) {
    cantix::Plugin& p = Start();
    cantix::TEditForm& editor = *p.EditForm;
    bool realDialog = false;
    std::string caption;
    WithSteps({
                  [&] {
                      realDialog = IsWindowVisible(reinterpret_cast<HWND>(editor.Handle())) &&
                                   IsWindow(H(editor.Memo1)) && IsWindow(H(editor.Button1));
                      char text[64] = {};
                      GetWindowTextA(H(editor.Button1), text, sizeof text);
                      caption = text;
                      test::SendClick(test::CentreOf(H(editor.Memo1)));
                  },
                  [&] { test::SendText("first line"); },
                  [&] { test::SendKeys({{VK_RETURN}}); },
                  [&] { test::SendText("second line"); },
                  [&] { test::SendClick(test::CentreOf(H(editor.Button1))); },
                  // Should the click not end the dialog, the close box does, and
                  // the checks below fail.
                  [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); },
              },
              [&] { plat::Guarded([&] { p.Form1->New1.OnClick(); }); });
    EXPECT_TRUE(realDialog);
    EXPECT_EQ(caption, "Ok");
    EXPECT_EQ(editor.Edit1.Text(), "Band");
    EXPECT_EQ(editor.Edit2.Text(), "Song");
    ASSERT_EQ(p.State.DisplayMode, cantix::dmTimeTagging);
    ASSERT_EQ(p.State.CurrentLyric.Lines.Count(), 2);
    EXPECT_EQ(std::string(p.State.CurrentLyric.Lines[0]), "06039000first line");
    EXPECT_EQ(std::string(p.State.CurrentLyric.Lines[1]), "06039000second line");
    ASSERT_FALSE(state.Commands.empty());
    EXPECT_EQ(state.Commands.back(), plat::host::CommandPlay);

    // Both lines tagged with real clicks on the viewer's Time Tag button.
    const POINT button = TimeTagButton(p);
    state.PositionMs = 1200;
    test::SendClick(button);
    EXPECT_TRUE(test::PumpUntil([&] { return p.State.CurrentLine == 1; }));
    state.PositionMs = 3500;
    test::SendClick(button);
    EXPECT_TRUE(test::PumpUntil([&] { return p.State.DisplayMode != cantix::dmTimeTagging; }));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(
        ReadAll(lyrics / "Band - Song.lrc"),
        "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:01]first line\r\n[00:03]second "
        "line\r\n");
    EXPECT_EQ(p.State.DisplayMode, cantix::dmLyric) << "the saved lyric is found and shown";
}

// With "Edit After Time Tagging" on, the last tag shows the editor again with
// the tagged text, and its Ok writes the file.
TEST_F(EditorFixture, TheLastTagShowsTheTaggedTextAgainAndOkSavesIt) {
    cantix::Plugin& p = Start();
    p.Settings.SetInt(cantix::TSettingId::EditAfterTT, 1);
    cantix::TEditForm& editor = *p.EditForm;
    WithSteps({[&] { editor.Memo1.SetText("only line"); },
               [&] { test::SendClick(test::CentreOf(H(editor.Button1))); },
               [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); }},
              [&] { plat::Guarded([&] { p.Form1->New1.OnClick(); }); });
    ASSERT_EQ(p.State.DisplayMode, cantix::dmTimeTagging);

    const POINT button = TimeTagButton(p);
    state.PositionMs = 2500;
    bool shownAgain = false;
    std::string tagged;
    WithSteps({[&] {
                   shownAgain = IsWindowVisible(reinterpret_cast<HWND>(editor.Handle())) &&
                                IsWindowEnabled(H(editor.Button1));
                   tagged = editor.Memo1.Text();
                   test::SendClick(test::CentreOf(H(editor.Button1)));
               },
               [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); }},
              [&] {
                  test::SendClick(button);
                  test::PumpUntil([&] { return p.State.DisplayMode != cantix::dmTimeTagging; });
              });
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(tagged, "[00:02]only line");
    EXPECT_EQ(ReadAll(lyrics / "Band - Song.lrc"),
              "[ar:Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:02]only line\r\n");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Text set into the editor's fields by another program (WM_SETTEXT, as
// automation sends it; the memo, a multi-line edit, reports none of it) is
// what Ok takes and what the saved lyric holds: at the first showing and
// after the tagging alike.
TEST_F(EditorFixture, TextSetIntoTheFieldsByAnotherProgramIsTaggedAndSaved) {
    cantix::Plugin& p = Start();
    p.Settings.SetInt(cantix::TSettingId::EditAfterTT, 1);
    cantix::TEditForm& editor = *p.EditForm;
    const auto setText = [](const plat::Control& c, const char* text) {
        SendMessageA(H(c), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    };
    WithSteps({[&] {
                   setText(editor.Edit1, "Other Band");
                   setText(editor.Memo1, "first line\r\nsecond line");
               },
               [&] { test::SendClick(test::CentreOf(H(editor.Button1))); },
               [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); }},
              [&] { plat::Guarded([&] { p.Form1->New1.OnClick(); }); });
    ASSERT_EQ(p.State.DisplayMode, cantix::dmTimeTagging);
    ASSERT_EQ(p.State.CurrentLyric.Lines.Count(), 2);
    EXPECT_EQ(std::string(p.State.CurrentLyric.Lines[1]), "06039000second line");

    const POINT button = TimeTagButton(p);
    state.PositionMs = 1200;
    test::SendClick(button);
    ASSERT_TRUE(test::PumpUntil([&] { return p.State.CurrentLine == 1; }));
    state.PositionMs = 3500;
    std::string tagged;
    WithSteps({[&] {
                   tagged = editor.Memo1.Text();
                   setText(editor.Memo1, "[00:01]first line\r\n[00:03]second line, mended");
               },
               [&] { test::SendClick(test::CentreOf(H(editor.Button1))); },
               [&] { PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0); }},
              [&] {
                  test::SendClick(button);
                  test::PumpUntil([&] { return p.State.DisplayMode != cantix::dmTimeTagging; });
              });
    EXPECT_EQ(tagged, "[00:01]first line\r\n[00:03]second line");
    EXPECT_EQ(ReadAll(lyrics / "Band - Song.lrc"),
              "[ar:Other Band]\r\n[ti:Song]\r\n[la:uk]\r\n[by:]\r\n\r\n[00:01]first "
              "line\r\n[00:03]second line, mended\r\n");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(EditorFixture, Message20000FromAnySenderShowsTheEditorWhilePlaybackPauses) {
    cantix::Plugin& p = Start();
    cantix::TEditForm& editor = *p.EditForm;
    bool shownEnabled = false;
    size_t pausesWhileShown = 0;
    WithSteps(
        {
            [&] {
                shownEnabled = IsWindowVisible(reinterpret_cast<HWND>(editor.Handle())) &&
                               IsWindowEnabled(H(editor.Memo1)) && IsWindowEnabled(H(editor.Edit1));
                pausesWhileShown = state.Commands.size();
                PostMessageA(reinterpret_cast<HWND>(editor.Handle()), WM_CLOSE, 0, 0);
            },
        },
        [&] {
            // Sent as another program would, to the viewer's window.
            SendMessageA(reinterpret_cast<HWND>(p.Form1->Handle()), 20000, 0, 0);
        });
    EXPECT_TRUE(shownEnabled);
    EXPECT_EQ(pausesWhileShown, 1u);
    EXPECT_EQ(state.Commands, (std::vector<WPARAM>{plat::host::CommandTogglePause,
                                                   plat::host::CommandTogglePause}));
    // Left on the screen as a view that takes no input.
    EXPECT_TRUE(IsWindowVisible(reinterpret_cast<HWND>(editor.Handle())));
    EXPECT_FALSE(IsWindowEnabled(H(editor.Memo1)));
    EXPECT_FALSE(IsWindowEnabled(H(editor.Button1)));
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

} // namespace
