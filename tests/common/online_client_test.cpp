// The HTTP client service and the LRCLIB client: addresses, the answer
// parser, the lyric file of a synced answer, and every fault of a server,
// against the tests' local server (on Win32 when a wrapper started one).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "lyric/lyric.h"
#include "online/lrclib.h"
#include "platform/http.h"
#include "support/lyric_server.h"

namespace {

using cantix::LrcAnswer;
using cantix::LrcKind;
using cantix::LrcStatus;

// Each byte is checked against the unreserved set of URLs: letters, digits, "-", "_", "." and "~"
// pass, and the rest become "%" with two upper-case hex digits. A blank turns into %20, not "+",
// and a two-byte UTF-8 character gives two escapes.
TEST(OnlineClient, UrlEncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"abc-XYZ_0.9~", "abc-XYZ_0.9~"},
        {"AC/DC & Co", "AC%2FDC%20%26%20Co"},
        {"a+b=c?d#e", "a%2Bb%3Dc%3Fd%23e"},
        {"\xD0\x9F", "%D0%9F"}, // UTF-8 bytes one by one
        {"%", "%25"},
        {"", ""},
    };
    // The raw text is added to the message so that a failure names its row of the table.
    for (const Case& c : cases)
        EXPECT_EQ(plat::UrlEncode(c.text), c.encoded) << c.text;
}

// Fields without a value leave their parameter out altogether: the first request has an empty
// album and so no album_name, the second a duration of 0 and so no duration.
TEST(OnlineClient, RequestsCarryOnlyArtistTitleAlbumAndDuration) {
    // One slash at the end of the base address is dropped before "/api/get" is added; the search
    // address below drops two. Otherwise the path would begin with "//".
    EXPECT_EQ(cantix::LrcGetUrl("https://lyrics.invalid/", {"AC/DC", "T.N.T.", "", 215}),
              "https://lyrics.invalid/api/get?artist_name=AC%2FDC&track_name=T.N.T.&duration=215");
    EXPECT_EQ(
        cantix::LrcGetUrl("http://lyrics.invalid", {"A", "B & C", "Al bum", 0}),
        "http://lyrics.invalid/api/get?artist_name=A&track_name=B%20%26%20C&album_name=Al%20bum");
    // An empty artist is left out here, and in the next check the artist follows the title, the
    // reverse of the order in the get address.
    EXPECT_EQ(cantix::LrcSearchUrl("http://lyrics.invalid", "", "Song"),
              "http://lyrics.invalid/api/search?track_name=Song");
    EXPECT_EQ(cantix::LrcSearchUrl("http://lyrics.invalid//", "Band", "Song"),
              "http://lyrics.invalid/api/search?track_name=Song&artist_name=Band");
    // rfind with position 0 can match only at the start, so this is a test of the prefix; whatever
    // follows the version may change freely.
    EXPECT_EQ(cantix::LrcUserAgent().rfind("Cantorama/1.22 ", 0), 0u) << cantix::LrcUserAgent();
}

// Each row goes through one of the two parsers, chosen by its search flag, since the outer shape
// differs: get expects a single object and search an array of them.
TEST(OnlineClient, TheParserReadsEveryShapeOfAnswer) {
    struct Case {
        const char* name;
        const char* body;
        bool search;
        LrcStatus status;
        int records;
    };
    // The rows also fix which status wins. Null or wrongly typed fields count as absent, so they
    // end in NoText, not WrongShape. A synced text without a valid time tag ends in NoTimedLine,
    // but plain words beside it still make the record usable. A search drops its unusable records
    // one by one and reports Found while one is left; an empty array is NotFound.
    const Case cases[] = {
        {"synced", R"({"trackName":"T","artistName":"A","syncedLyrics":"[00:01.00] x"})", false,
         LrcStatus::Found, 1},
        {"plain", R"({"trackName":"T","plainLyrics":"words"})", false, LrcStatus::Found, 1},
        {"instrumental", R"({"trackName":"T","instrumental":true})", false, LrcStatus::Found, 1},
        {"not json", "<html>", false, LrcStatus::NotJson, 0},
        {"empty body", "", false, LrcStatus::NotJson, 0},
        {"array for get", "[]", false, LrcStatus::WrongShape, 0},
        {"string", R"("x")", false, LrcStatus::WrongShape, 0},
        {"object for search", "{}", true, LrcStatus::WrongShape, 0},
        {"array of numbers", "[1,2]", true, LrcStatus::WrongShape, 0},
        {"all null", R"({"trackName":null,"syncedLyrics":null,"plainLyrics":null,
                        "duration":null,"instrumental":null})",
         false, LrcStatus::NoText, 0},
        {"fields of wrong types", R"({"trackName":5,"syncedLyrics":[],"plainLyrics":{},
                                     "duration":"x","instrumental":"yes"})",
         false, LrcStatus::NoText, 0},
        {"no valid tag", R"({"syncedLyrics":"[xx:yy] no\nnone"})", false, LrcStatus::NoTimedLine,
         0},
        {"no valid tag, plain kept", R"({"syncedLyrics":"none","plainLyrics":"p"})", false,
         LrcStatus::Found, 1},
        {"empty search", "[]", true, LrcStatus::NotFound, 0},
        {"search drops unusable", R"([{"plainLyrics":"p"},{"plainLyrics":null}])", true,
         LrcStatus::Found, 1},
        {"search of untimed only", R"([{"syncedLyrics":"none"}])", true, LrcStatus::NoTimedLine, 0},
        {"deep nesting", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", true, LrcStatus::NotJson, 0},
    };
    for (const Case& c : cases) {
        const LrcAnswer a =
            c.search ? cantix::ParseLrcSearchAnswer(c.body) : cantix::ParseLrcGetAnswer(c.body);
        // The casts let a failed comparison print both statuses as plain integers.
        EXPECT_EQ(static_cast<int>(a.Status), static_cast<int>(c.status)) << c.name;
        EXPECT_EQ(a.Records.size(), static_cast<size_t>(c.records)) << c.name;
        // This holds for the Found rows too: a sentence must exist whatever the status is.
        EXPECT_FALSE(cantix::LrcStatusSentence(a).empty()) << c.name;
    }
}

// Both lyric texts are present in this answer, so it also settles the precedence: the record's
// kind is Synced although plain words came with it.
TEST(OnlineClient, ARecordTakesItsFieldsAndKind) {
    const LrcAnswer a = cantix::ParseLrcGetAnswer(
        R"({"id":7,"trackName":"Song","artistName":"Band","albumName":"LP","duration":184.6,
            "instrumental":false,"plainLyrics":"p","syncedLyrics":"[00:01.00] a\n[00:02.00] b"})");
    // An ASSERT, because the reference taken next would point past the end of an empty vector.
    ASSERT_EQ(a.Records.size(), 1u);
    const cantix::LrcRecord& r = a.Records[0];
    EXPECT_EQ(r.Id, 7);
    EXPECT_EQ(r.Title, "Song");
    EXPECT_EQ(r.Artist, "Band");
    EXPECT_EQ(r.Album, "LP");
    // The answer's fractional seconds are rounded, not cut: 184.6 becomes 185, which is 3 * 60 + 5
    // and so is shown as "3:05" below.
    EXPECT_EQ(r.DurationS, 185);
    EXPECT_EQ(r.Kind, LrcKind::Synced);
    EXPECT_EQ(cantix::FormatDuration(r.DurationS), "3:05");
    EXPECT_EQ(cantix::CountTimedLines(r.Synced), 2);
}

// The record is filled by hand, without the parser, so only the writer and then the reader are
// under test.
TEST(OnlineClient, ASyncedLyricIsWrittenWithItsHeadersByTheWritersEncoding) {
    cantix::LrcRecord r;
    r.Artist = "Band";
    r.Title = "Caf\xC3\xA9 ]x"; // ANSI holds it: written in the code page
    r.Album = "LP";
    r.DurationS = 65;
    // The line ends are mixed on purpose: the writer must turn both the CR LF and the lone LF into
    // CR LF.
    r.Synced = "[00:01.00] one\r\n[00:02.00] two\n";
    // The "]" of the title is written as a blank, since it would close the [ti:] tag early; with
    // the blank already before it, two blanks stand ahead of the "x". The length of 65 seconds
    // becomes 1:05, and an empty line parts the headers from the lyric.
    EXPECT_EQ(cantix::OnlineLyricFileBytes(r), "[ar:Band]\r\n[ti:Caf\xE9  x]\r\n[al:LP]\r\n"
                                               "[length:1:05]\r\n\r\n[00:01.00] one\r\n"
                                               "[00:02.00] two\r\n");
    // One character that the code page lacks changes the encoding of the whole file, not only of
    // its own line.
    r.Title = "\xD0\x9F"; // beyond the code page: UTF-8 after a byte-order mark
    const std::string bytes = cantix::OnlineLyricFileBytes(r);
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF[ar:Band]\r\n[ti:\xD0\x9F]\r\n", 0), 0u) << bytes;
    // The reader takes the written file back with both lines.
    cantix::TLyric lyric;
    cantix::ParseLyricText(bytes, lyric, cantix::LyricOptions{true});
    // The headers written above the lyric must not be counted as lines, so exactly the two timed
    // ones remain.
    EXPECT_EQ(lyric.Lines.Count(), 2);
}

// --- against the local server --------------------------------------------------

struct ServerFixture : ::testing::Test {
    // A skip in SetUp keeps the test body from running, so the tests below can use the server
    // without checking for it again.
    void SetUp() override {
        if (!server.Available()) GTEST_SKIP() << "no local lyric server (CANTIX_LYRIC_SERVER)";
    }
    // The track name picks the server's behaviour: "busy", "huge" or "slow" ask for that fault. An
    // empty base stands for the local server; the connection test passes another address. Every
    // call makes its own request object, because a cancelled one cannot be used again.
    LrcAnswer Get(const std::string& track, const std::string& base = {}) {
        plat::HttpRequest request;
        return cantix::LrcFetch(
            request, cantix::LrcGetUrl(base.empty() ? server.Url() : base, {"Band", track, "", 0}),
            false);
    }
    // GoogleTest builds a new fixture for each test, so each test has a LyricServer object of its
    // own.
    test::LyricServer server;
};

using OnlineServer = ServerFixture;

// The faults are told apart at three levels: by the HTTP status, by the content of a body that
// came with status 200, and by the size of the answer, which is reported with an HTTP status of 0.
TEST_F(OnlineServer, EveryFaultOfTheServerEndsInItsOwnStatus) {
    struct Case {
        const char* track;
        LrcStatus status;
        int httpStatus;
    };
    const Case cases[] = {
        {"not found", LrcStatus::NotFound, 404},       {"busy", LrcStatus::Busy, 429},
        {"server error", LrcStatus::ServerError, 503}, {"not json", LrcStatus::NotJson, 200},
        {"wrong shape", LrcStatus::WrongShape, 200},   {"null fields", LrcStatus::NoText, 200},
        {"no tag", LrcStatus::NoTimedLine, 200},       {"huge", LrcStatus::TooLarge, 0},
    };
    // Filled in the order of the table, so an index here is also an index into cases. The pairwise
    // comparison at the end uses that to name the two rows whose sentences are equal.
    std::vector<std::string> sentences;
    for (const Case& c : cases) {
        const LrcAnswer a = Get(c.track);
        EXPECT_EQ(static_cast<int>(a.Status), static_cast<int>(c.status)) << c.track;
        EXPECT_EQ(a.HttpStatus, c.httpStatus) << c.track;
        EXPECT_TRUE(a.Records.empty()) << c.track;
        sentences.push_back(cantix::LrcStatusSentence(a));
    }
    // Indexes 0 to 2 are the rows "not found", "busy" and "server error"; a new row placed before
    // them would shift these checks.
    EXPECT_EQ(sentences[0], "No lyric found.");
    EXPECT_NE(sentences[1].find("HTTP 429"), std::string::npos) << sentences[1];
    EXPECT_NE(sentences[2].find("HTTP 503"), std::string::npos) << sentences[2];
    // Each fault says something of its own.
    for (size_t i = 0; i < sentences.size(); ++i)
        for (size_t j = i + 1; j < sentences.size(); ++j)
            EXPECT_NE(sentences[i], sentences[j]) << cases[i].track << " / " << cases[j].track;
}

// Neither request goes to the local server, yet the test is skipped without it because it shares
// the fixture.
TEST_F(OnlineServer, NoServerAndAnUnknownNameAreNoConnection) {
    const LrcAnswer refused = Get("Synced Song", test::LyricServer::RefusedUrl);
    EXPECT_EQ(static_cast<int>(refused.Status), static_cast<int>(LrcStatus::Refused));
    const LrcAnswer unknown = Get("Synced Song", test::LyricServer::UnresolvedUrl);
    // Either status is accepted for the unknown name, so the test does not depend on how the
    // machine's name lookup fails. The sentence must speak of a missing connection in both cases.
    EXPECT_TRUE(unknown.Status == LrcStatus::Unresolved || unknown.Status == LrcStatus::Refused)
        << cantix::LrcStatusSentence(unknown);
    EXPECT_NE(cantix::LrcStatusSentence(refused).find("No connection"), std::string::npos);
    EXPECT_NE(cantix::LrcStatusSentence(unknown).find("No connection"), std::string::npos);
}

// The slow server shows that the limit covers the request as a whole: a limit that began again
// with each received byte would not end this one.
TEST_F(OnlineServer, ASilentServerAndOneByteASecondEndInATimeout) {
    for (const char* track : {"timeout", "slow"}) {
        const auto start = std::chrono::steady_clock::now();
        const LrcAnswer a = Get(track);
        // Printed, not asserted: the limit as this machine measures it.
        std::printf("%s: %lld ms\n", track,
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start)
                                               .count()));
        EXPECT_EQ(static_cast<int>(a.Status), static_cast<int>(LrcStatus::Timeout)) << track;
        EXPECT_EQ(cantix::LrcStatusSentence(a), "The lyric server did not answer in time.");
    }
}

// Get blocks this thread, so the cancel has to come from a second one that shares the request by
// reference.
TEST_F(OnlineServer, CancelFromAnotherThreadEndsTheRequest) {
    plat::HttpRequest request;
    std::thread canceller([&] {
        // The pause lets Get reach its wait for the silent server, so that the cancel interrupts a
        // request under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        request.Cancel();
    });
    const plat::HttpReply reply =
        request.Get(cantix::LrcGetUrl(server.Url(), {"Band", "timeout", "", 0}), "tests");
    // Joined before the checks: destroying a thread that is still joinable ends the program, and
    // the thread uses the local request object.
    canceller.join();
    // Without the cancel the server's silence would end in a timeout.
    EXPECT_EQ(static_cast<int>(reply.Fault), static_cast<int>(plat::HttpFault::Cancelled));
    // A cancelled request does not start again.
    const plat::HttpReply again = request.Get(server.Url() + "/api/get", "tests");
    EXPECT_EQ(static_cast<int>(again.Fault), static_cast<int>(plat::HttpFault::Cancelled));
}

TEST_F(OnlineServer, TheAnswerAndTheUserAgentGoBothWays) {
    // The log is emptied first so that the lines searched below can only come from this request.
    server.ResetLog();
    const LrcAnswer a = Get("Synced Song");
    // Stops the test here if no record came, since Records[0] is read next.
    ASSERT_EQ(static_cast<int>(a.Status), static_cast<int>(LrcStatus::Found));
    EXPECT_EQ(a.Records[0].Kind, LrcKind::Synced);
    EXPECT_EQ(cantix::CountTimedLines(a.Records[0].Synced), 3);
    const std::string log = server.Log();
    EXPECT_NE(log.find("/api/get?artist_name=Band&track_name=Synced%20Song"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Cantorama/1.22"), std::string::npos) << log;
}

} // namespace
