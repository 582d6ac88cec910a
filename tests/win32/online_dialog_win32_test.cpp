// "Find Lyric Online" as a real dialog: the plug-in runs in this process,
// File -> Find Online ... shows the dialog, real clicks search the local lyric
// server (started by the wrapper and named in CANTIX_LYRIC_SERVER; the cases
// skip without it), pick the synced result and use it, and the written lyric
// is shown.
#include "support/lyric_server.h"
#include "win32/plugin_in_process.h"

namespace {

std::string WindowText(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

struct FindOnlineDialog : EditorFixture {
    void SetUp() override {
        EditorFixture::SetUp();
        if (!server.Available()) GTEST_SKIP() << "no local lyric server (CANTIX_LYRIC_SERVER)";
    }
    test::LyricServer server;
};

TEST_F(FindOnlineDialog, SearchesAndUsesASyncedLyricWithRealClicks) {
    state.Title = "Band - Several";
    cantix::Plugin& p = Start();
    p.Settings.SetText(cantix::TSettingId::LyricServer, server.Url());
    bool realDialog = false;
    std::string caption, status;
    LRESULT rows = -1;
    int polls = 0;
    WithSteps(
        {
            [&] {
                cantix::TFindForm& form = p.Finder->Form;
                const HWND dialog = reinterpret_cast<HWND>(form.Handle());
                realDialog = IsWindowVisible(dialog) && IsWindow(H(form.ResultList)) &&
                             (GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
                caption = WindowText(dialog);
                test::SendClick(test::CentreOf(H(form.SearchButton)));
            },
            [&] {
                // Repeated until the status line has the answer (at most 10 s).
                cantix::TFindForm& form = p.Finder->Form;
                status = WindowText(H(form.StatusLine));
                if (status == "Searching ..." && ++polls < 100) --running->Next;
                rows = SendMessageA(H(form.ResultList), LB_GETCOUNT, 0, 0);
            },
            [&] {
                cantix::TFindForm& form = p.Finder->Form;
                RECT item{};
                SendMessageA(H(form.ResultList), LB_GETITEMRECT, 0,
                             reinterpret_cast<LPARAM>(&item));
                POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
                ClientToScreen(H(form.ResultList), &at);
                test::SendClick(at);
            },
            [&] { test::SendClick(test::CentreOf(H(p.Finder->Form.UseButton))); },
            // Should Use not end the dialog, the close box does, and the
            // checks below fail.
            [&] { PostMessageA(reinterpret_cast<HWND>(p.Finder->Form.Handle()), WM_CLOSE, 0, 0); },
        },
        [&] { plat::Guarded([&] { p.Form1->FindOnline1.OnClick(); }); });
    EXPECT_TRUE(realDialog);
    EXPECT_EQ(caption, "Find Lyric Online");
    EXPECT_EQ(status, "3 lyrics found.");
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(
        ReadAll(lyrics / "Band - Several.lrc")
            .rfind("[ar:Band]\r\n[ti:Synced Song]\r\n[al:Test Album]\r\n[length:3:05]\r\n", 0),
        0u);
    EXPECT_EQ(p.State.DisplayMode, cantix::dmLyric);
    EXPECT_EQ(p.State.CurrentLyric.Lines.Count(), 3);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(FindOnlineDialog, AFaultOfTheServerIsSaidOnTheStatusLine) {
    state.Title = "Band - server error";
    cantix::Plugin& p = Start();
    p.Settings.SetText(cantix::TSettingId::LyricServer, server.Url());
    std::string status;
    int polls = 0;
    WithSteps(
        {[&] { test::SendClick(test::CentreOf(H(p.Finder->Form.SearchButton))); },
         [&] {
             status = WindowText(H(p.Finder->Form.StatusLine));
             if (status == "Searching ..." && ++polls < 100) --running->Next;
         },
         [&] { test::SendClick(test::CentreOf(H(p.Finder->Form.CancelButton))); },
         [&] { PostMessageA(reinterpret_cast<HWND>(p.Finder->Form.Handle()), WM_CLOSE, 0, 0); }},
        [&] { plat::Guarded([&] { p.Form1->FindOnline1.OnClick(); }); });
    EXPECT_EQ(status, "The lyric server reported an error (HTTP 503).");
    EXPECT_FALSE(fs::exists(lyrics / "Band - server error.lrc"));
    EXPECT_EQ(p.State.DisplayMode, cantix::dmVisualization);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

} // namespace
