// Lyrics from the internet in the whole plug-in, against the local lyric
// server: the automatic lookup on a song change and the Find Online dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/sim/http_sim.h"
#include "support/harness.h"
#include "support/lyric_server.h"

namespace {

using test::Harness;

// The constructor's body can use lyrics although it is declared last, because all members are
// built before the body runs. On destruction the server goes first and the Harness base after it.
struct Fixture : Harness {
    explicit Fixture(bool findOnline = true, const std::string& server = {}) {
        // The settings go into the ini file before a test calls Init. An empty server argument
        // selects the local server's address; any other text replaces it, and the local server
        // then runs without being asked.
        WriteFile(IniPath, "[Cantorama]\r\nShowLyric=1\r\nLyricsPath=C:\\Lyrics\r\nFindOnline=" +
                               std::string(findOnline ? "1" : "0") + "\r\nLyricServer=" +
                               (server.empty() ? lyrics.Url() : server) + "\r\n");
        // MapPath turns the simulated Windows path into a real directory. It has to exist even
        // when no lyric is ever written, because the directory_iterator in LyricFiles throws on a
        // missing one.
        std::filesystem::create_directories(Desk().MapPath("C:\\Lyrics"));
    }
    // Ticks until the worker threads have ended and their answers are taken.
    void Settle() {
        // Waits at most 3000 times 5 ms, about 15 seconds, and does not fail by itself when that
        // runs out. Tests that depend on the workers being gone check RunningWorkers afterwards.
        for (int i = 0; i < 3000 && plat::sim::RunningWorkers() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A single tick after the wait, so that the plug-in takes finished answers on the test's
        // own thread.
        Tick();
    }
    std::string LyricFile(const std::string& title) { return "C:\\Lyrics\\" + title + ".lrc"; }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        // The log also holds other kinds of dialogs, so only the entries of kind "message" are
        // taken.
        for (const auto& shown : Desk().DialogLog())
            if (shown.Kind == "message") texts.push_back(shown.Text);
        return texts;
    }
    std::vector<std::string> LyricFiles() {
        // The order of directory entries is unspecified. The tests only ask whether the result is
        // empty; comparing it with a list would need sorting first.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(Desk().MapPath("C:\\Lyrics")))
            names.push_back(e.path().filename().string());
        return names;
    }

    test::LyricServer lyrics;
};

TEST(OnlineLookup, ASongWithoutLyricGetsTheSyncedOneWrittenAndShown) {
    Fixture h;
    h.PlaySong("C:\\Music\\a.mp3", "Band - Synced Song", 200);
    h.Init();
    h.Tick();
    EXPECT_EQ(h.S().DisplayMode, cantix::dmVisualization) << "shown until the lyric arrives";
    h.Settle();
    const std::string path = h.LyricFile("Band - Synced Song");
    ASSERT_TRUE(h.FileExists(path));
    // The length tag comes from the answer, not from the host: the song is played with 200
    // seconds, which would be 3:20, while the file says 3:05.
    EXPECT_EQ(h.ReadFile(path), "[ar:Band]\r\n[ti:Synced Song]\r\n[al:Test Album]\r\n"
                                "[length:3:05]\r\n\r\n[00:01.00] First line\r\n"
                                "[00:02.50] Second line\r\n[00:04.00] Third line\r\n");
    EXPECT_EQ(h.S().DisplayMode, cantix::dmLyric);
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 3);
    // What was sent: the guessed artist and title and the host's length.
    const std::string log = h.lyrics.Log();
    EXPECT_NE(log.find("/api/get?artist_name=Band&track_name=Synced%20Song&duration=200"),
              std::string::npos)
        << log;
    // Settle ticks once more after the answer, and that must not start a second request for the
    // same song.
    EXPECT_EQ(h.lyrics.Requests(), 1);
    EXPECT_TRUE(h.Desk().ErrorBoxes().empty());
}

TEST(OnlineLookup, OtherAnswersAreRememberedAndNotAskedAgain) {
    Fixture h;
    h.PlaySong("C:\\Music\\p.mp3", "Band - Plain Song", 200);
    h.Init();
    h.Tick();
    h.Settle();
    for (const char* title : {"Band - Instrumental Song", "Band - not found"}) {
        h.PlaySong(std::string("C:\\Music\\") + title + ".mp3", title, 100);
        h.Tick();
        h.Settle();
    }
    // One request for each of the three songs: the plain one before the loop and the two inside
    // it.
    EXPECT_EQ(h.lyrics.Requests(), 3);
    // Back to each song: none is asked about again.
    h.PlaySong("C:\\Music\\p.mp3", "Band - Plain Song", 200);
    h.Tick();
    h.Settle();
    h.PlaySong("C:\\Music\\Band - not found.mp3", "Band - not found", 100);
    h.Tick();
    h.Settle();
    EXPECT_EQ(h.lyrics.Requests(), 3) << h.lyrics.Log();
    // The automatic lookup writes a file only for a synced lyric. The plain answer leaves no file
    // either, so the viewer stays with the visualization.
    EXPECT_TRUE(h.LyricFiles().empty());
    EXPECT_EQ(h.S().DisplayMode, cantix::dmVisualization);
}

// The server is running and has a synced lyric for this title, as the first test shows, so the
// zero requests result from FindOnline=0 alone.
TEST(OnlineLookup, NothingLeavesTheMachineWhileTheSettingIsOff) {
    Fixture h(false);
    h.PlaySong("C:\\Music\\a.mp3", "Band - Synced Song", 200);
    h.Init();
    h.Tick();
    h.Settle();
    EXPECT_EQ(h.lyrics.Requests(), 0);
    EXPECT_TRUE(h.LyricFiles().empty());
}

TEST(OnlineLookup, FaultsAreSilentWriteNothingAndTheNextSongTriesAgain) {
    const char* faults[] = {"busy",        "server error", "not json", "wrong shape",
                            "null fields", "no tag",       "huge"};
    // One fixture serves all the faults, so whatever a failed lookup left behind would disturb the
    // ones after it.
    Fixture h;
    h.Init();
    int n = 0;
    for (const char* fault : faults) {
        // The counter gives each fault its own file name, 0.mp3 to 6.mp3, and the title differs
        // too, so each round is a song change.
        h.PlaySong("C:\\Music\\" + std::to_string(n++) + ".mp3", std::string("Band - ") + fault,
                   100);
        h.Tick();
        h.Settle();
        EXPECT_EQ(h.S().DisplayMode, cantix::dmVisualization) << fault;
    }
    // Exactly one request per fault, seven in all: a failed lookup is not repeated while its song
    // goes on playing.
    EXPECT_EQ(h.lyrics.Requests(), static_cast<int>(std::size(faults)));
    EXPECT_TRUE(h.LyricFiles().empty());
    EXPECT_TRUE(h.Desk().ErrorBoxes().empty());
    EXPECT_TRUE(h.Messages().empty());
    // Still working: the next song gets its lyric.
    h.PlaySong("C:\\Music\\s.mp3", "Band - Synced Song", 200);
    h.Tick();
    h.Settle();
    EXPECT_EQ(h.S().DisplayMode, cantix::dmLyric);
}

TEST(OnlineLookup, NoServerIsSilentToo) {
    for (const char* server : {test::LyricServer::RefusedUrl, test::LyricServer::UnresolvedUrl}) {
        // The address given here replaces the local server's in the ini file, so the request fails
        // at the connection or at the name lookup instead of getting an answer.
        Fixture h(true, server);
        h.PlaySong("C:\\Music\\a.mp3", "Band - Synced Song", 200);
        h.Init();
        h.Tick();
        h.Settle();
        EXPECT_EQ(h.S().DisplayMode, cantix::dmVisualization) << server;
        EXPECT_TRUE(h.LyricFiles().empty()) << server;
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty()) << server;
    }
}

TEST(OnlineLookup, ASongChangeOrQuitDuringASlowRequestDropsItsAnswer) {
    for (const bool quit : {false, true}) {
        Fixture h;
        h.PlaySong("C:\\Music\\slow.mp3", "Band - slow", 200);
        h.Init();
        h.Tick();
        // Without a request under way at this point the rest would pass without testing anything,
        // hence ASSERT and not EXPECT.
        ASSERT_TRUE(h.P().Online->InFlight());
        if (quit) {
            h.Quit();
        } else {
            h.PlaySong("C:\\Music\\other.mp3", "Other - none", 100);
            h.Tick();
        }
        // After Quit nothing is in flight; after a song change only the new
        // song's request.
        if (quit) {
            EXPECT_FALSE(h.P().Online->InFlight());
        }
        // The cancelled worker ends well before the server's ten seconds.
        h.Settle();
        EXPECT_EQ(plat::sim::RunningWorkers(), 0);
        // Settle has ticked after the worker ended, so an answer that was still waiting would have
        // been taken and written by now.
        EXPECT_TRUE(h.LyricFiles().empty()) << (quit ? "quit" : "song change");
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty());
    }
}

TEST(OnlineLookup, UnloadDuringARequestLeavesTheWorkerNothingToTouch) {
    // Held by pointer so that the whole fixture, server included, can be destroyed in the middle
    // of the test.
    auto h = std::make_unique<Fixture>();
    h->PlaySong("C:\\Music\\slow.mp3", "Band - timeout", 200);
    h->Init();
    h->Tick();
    ASSERT_TRUE(h->P().Online->InFlight());
    const std::filesystem::path lyrics = h->Desk().MapPath("C:\\Lyrics");
    h.reset(); // Quit, unload and the desktop gone while the request runs
    // Repeats the wait of Settle, which cannot be called here: the fixture is gone and there is
    // nothing left to tick. RunningWorkers is a free function and still answers.
    for (int i = 0; i < 3000 && plat::sim::RunningWorkers() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(plat::sim::RunningWorkers(), 0);
}

// --- the Find Online dialog ------------------------------------------------------

struct DialogFixture : Fixture {
    // The automatic lookup is switched off, so any request the server logs was made by the dialog.
    // Init and Tick run here, and the tests start with the song playing and the viewer's menu
    // available.
    explicit DialogFixture(const char* title = "Band - Several", const std::string& server = {})
        : Fixture(false, server) {
        PlaySong("C:\\Music\\song.mp3", title, 200);
        Init();
        Tick();
    }
    cantix::TLyricFinder& Finder() { return *P().Finder; }
    cantix::TFindForm& Form() { return P().Finder->Form; }
    // Clicks Search and waits for the answer, as a user watching the status.
    std::string Search() {
        Desk().Click(Form().SearchButton);
        EXPECT_EQ(Form().StatusLine.Caption(), "Searching ...");
        // The dialog is open and modal, so posted messages are dispatched here instead of ticking;
        // the answer reaches the status line that way. After about 15 seconds the loop gives up
        // and returns "Searching ...", which fails the caller's comparison.
        for (int i = 0; i < 3000 && Form().StatusLine.Caption() == "Searching ..."; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Desk().DispatchPosted();
        }
        return Form().StatusLine.Caption();
    }
    void OpenDialog(std::function<void(plat::Form&)> action) {
        // The action must be queued before the menu is used, because choosing the entry opens the
        // dialog and the action runs while it is open. It has to end by closing the dialog, with
        // Cancel or with a successful Use.
        Desk().PushModalAction(std::move(action));
        ChooseFromMenu({"File", "Find Online ..."});
    }
};

TEST(FindOnline, TheDialogSearchesAndListsEveryKind) {
    DialogFixture h;
    std::string artist, title, status;
    std::vector<std::string> rows;
    h.OpenDialog([&](plat::Form&) {
        artist = h.Form().Edit1.Text();
        title = h.Form().Edit2.Text();
        status = h.Search();
        rows = h.Form().ResultList.Items();
        h.Desk().Click(h.Form().CancelButton);
    });
    EXPECT_EQ(h.Desk().ModalLog().back(), "Find Lyric Online");
    EXPECT_TRUE(h.Form().ExStyle() & plat::WsExToolWindow);
    // The song's title "Band - Several" is split at the dash to fill the two edit fields.
    EXPECT_EQ(artist, "Band");
    EXPECT_EQ(title, "Several");
    EXPECT_EQ(status, "3 lyrics found.");
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Band | Synced Song | Test Album | 3:05 | synced",
                        "Band | Plain Song | Test Album | 3:05 | plain",
                        "Band | Instrumental Song | Test Album | 3:05 | instrumental"}));
    // The dialog uses the search address, which returns a list, where the automatic lookup asks
    // /api/get for one song.
    EXPECT_NE(h.lyrics.Log().find("/api/search?track_name=Several&artist_name=Band"),
              std::string::npos);
    EXPECT_TRUE(h.LyricFiles().empty());
}

TEST(FindOnline, UseOnASyncedLyricWritesItAndTheViewerShowsIt) {
    DialogFixture h;
    h.OpenDialog([&](plat::Form&) {
        h.Search();
        h.Desk().Pick(h.Form().ResultList, 0);
        h.Desk().Click(h.Form().UseButton);
    });
    // The file is named after the song being played, "Band - Several", while the tags inside come
    // from the chosen entry, "Synced Song". Only under the playing song's name is it found again
    // for that song.
    const std::string path = h.LyricFile("Band - Several");
    ASSERT_TRUE(h.FileExists(path));
    // rfind with position 0 can match only at the start, so a result of 0 means that the file
    // begins with these tags.
    EXPECT_EQ(h.ReadFile(path).rfind("[ar:Band]\r\n[ti:Synced Song]\r\n[al:Test Album]\r\n", 0),
              0u);
    EXPECT_EQ(h.S().DisplayMode, cantix::dmLyric);
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 3);
    EXPECT_TRUE(h.Messages().empty()) << "no file existed: no question";
}

TEST(FindOnline, AnExistingFileIsReplacedOnlyAfterTheQuestion) {
    for (const bool replace : {false, true}) {
        DialogFixture h;
        const std::string path = h.LyricFile("Band - Several");
        h.WriteFile(path, "[00:01]mine\r\n");
        // The answer is queued in advance, since the question appears inside the click on Use.
        h.Desk().PushMessageAnswer(replace ? plat::IdYes : plat::IdNo);
        bool stillOpen = false;
        h.OpenDialog([&](plat::Form& form) {
            h.Search();
            h.Desk().Pick(h.Form().ResultList, 0);
            h.Desk().Click(h.Form().UseButton);
            // A modal result of 0 means that nothing has closed the dialog yet. After No it stays
            // open and needs Cancel; after Yes, Use has closed it.
            stillOpen = form.ModalResult() == 0;
            if (stillOpen) h.Desk().Click(h.Form().CancelButton);
        });
        EXPECT_EQ(h.Messages(), std::vector<std::string>{
                                    "A lyric file named Band - Several.lrc exists. Replace it?"});
        EXPECT_EQ(stillOpen, !replace);
        EXPECT_EQ(h.ReadFile(path) == "[00:01]mine\r\n", !replace);
    }
}

TEST(FindOnline, UseOnAPlainLyricOpensTheEditorWithItsText) {
    DialogFixture h;
    std::vector<std::string> memo;
    std::string artist, title;
    h.OpenDialog([&](plat::Form&) {
        h.Search();
        h.Desk().Pick(h.Form().ResultList, 1);
        h.Desk().Click(h.Form().UseButton);
        // The editor shows next, as after File -> New.
        h.Desk().PushModalAction([&](plat::Form&) {
            memo = h.P().EditForm->Memo1.Lines;
            artist = h.P().EditForm->Edit1.Text();
            title = h.P().EditForm->Edit2.Text();
            h.Desk().Click(h.P().EditForm->Button1);
        });
    });
    EXPECT_EQ(h.Desk().ModalLog().back(), "Lyric Editor");
    EXPECT_EQ(artist, "Band");
    EXPECT_EQ(title, "Plain Song");
    EXPECT_EQ(memo, (std::vector<std::string>{"First plain line", "Second plain line", "",
                                              "Third plain line"}));
    EXPECT_EQ(h.S().DisplayMode, cantix::dmTimeTagging);
    // The blank line between the verses counts as a line of its own: three lines of text and one
    // empty make four.
    EXPECT_EQ(h.S().CurrentLyric.Lines.Count(), 4);
    EXPECT_TRUE(h.LyricFiles().empty());
}

TEST(FindOnline, UseOnAnInstrumentalOneWritesNothingAndSaysSo) {
    DialogFixture h;
    std::string status;
    h.OpenDialog([&](plat::Form&) {
        h.Search();
        h.Desk().Pick(h.Form().ResultList, 2);
        h.Desk().Click(h.Form().UseButton);
        // Read before Cancel, while the dialog is still open: Use does not close it for an
        // instrumental entry.
        status = h.Form().StatusLine.Caption();
        h.Desk().Click(h.Form().CancelButton);
    });
    EXPECT_EQ(status, "This song is instrumental: no lyric was written.");
    EXPECT_TRUE(h.LyricFiles().empty());
}

TEST(FindOnline, EveryFaultGivesAStatusLineAndWritesNothing) {
    struct Case {
        const char* title;
        const char* server; // null: the local server
        const char* status;
    };
    const Case cases[] = {
        {"Band - nothing at all", nullptr, "No lyric found."},
        {"Band - busy", nullptr, "The lyric server is busy; try again later (HTTP 429)."},
        {"Band - server error", nullptr, "The lyric server reported an error (HTTP 503)."},
        {"Band - not json", nullptr, "The lyric server's answer could not be read."},
        {"Band - wrong shape", nullptr, "The lyric server's answer is not a list of lyrics."},
        {"Band - null fields", nullptr, "No lyric found."},
        {"Band - no tag", nullptr, "The lyric server's synced lyric has no valid time tag."},
        {"Band - huge", nullptr, "The lyric server's answer was too large and was refused."},
        {"Band - Song", test::LyricServer::RefusedUrl,
         "No connection: the lyric server refused it or cannot be reached."},
    };
    for (const Case& c : cases) {
        // A null server becomes an empty string, which the fixture takes as the local server. Each
        // case gets a new fixture, so no status or list is carried over.
        DialogFixture h(c.title, c.server ? c.server : "");
        std::string status;
        // Starts at -1 so that the expected 0 also proves that the action ran.
        int rows = -1;
        h.OpenDialog([&](plat::Form&) {
            status = h.Search();
            rows = static_cast<int>(h.Form().ResultList.Items().size());
            h.Desk().Click(h.Form().UseButton); // nothing to use
            h.Desk().Click(h.Form().CancelButton);
        });
        EXPECT_EQ(status, c.status) << c.title;
        EXPECT_EQ(rows, 0) << c.title;
        EXPECT_TRUE(h.LyricFiles().empty()) << c.title;
        EXPECT_TRUE(h.Desk().ErrorBoxes().empty()) << c.title;
    }
}

TEST(FindOnline, CancelDuringASlowSearchClosesAtOnceAndDropsIt) {
    DialogFixture h("Band - slow");
    h.OpenDialog([&](plat::Form&) {
        // Clicks the button directly, because Search would wait for the answer and the point is to
        // cancel before it comes.
        h.Desk().Click(h.Form().SearchButton);
        h.Desk().Click(h.Form().CancelButton);
    });
    h.Settle();
    EXPECT_EQ(plat::sim::RunningWorkers(), 0);
    // Checked after Settle, when a late answer would already have filled the list of the closed
    // dialog.
    EXPECT_TRUE(h.Form().ResultList.Items().empty());
    EXPECT_TRUE(h.LyricFiles().empty());
}

} // namespace
