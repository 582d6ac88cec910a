// A host that calls Render from its audio thread: the call hands its sound
// over and posts the frame; the viewer's thread then asks the host for the
// position and paints, and the frame looks as a Render on that thread paints
// it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/bitmap.h"
#include "platform/host_protocol.h"
#include "support/harness.h"

namespace {

using test::Harness;

constexpr const char* Song = "C:\\Music\\Band - Song.mp3";

struct Fixture : Harness {
    explicit Fixture(const std::string& ini) {
        WriteFile(IniPath, ini);
        WriteFile("C:\\Winamp\\Band - Song.lrc", "[00:10]Ten\r\n[00:20]Twenty\r\n");
        PlaySong(Song, "Band - Song", 40, false);
        Init();
        Tick();
    }
    int Paints() { return Desk().Find(Viewer().Handle())->Paints; }
    int PositionQueries() {
        int n = 0;
        for (const auto& m : Host().Log)
            n += m.Msg == plat::host::WmUser && m.L == plat::host::QueryPosition &&
                 m.W == plat::host::PositionMilliseconds;
        return n;
    }
};

bool SamePixels(const plat::Bitmap24& a, const plat::Bitmap24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

TEST(CrossThreadRender, TheViewersThreadQueriesThePositionAndPaintsOnce) {
    Fixture h("[Cantorama]\r\nShowLyric=1\r\nMode=2\r\n");
    ASSERT_EQ(h.S().DisplayMode, cantix::dmLyric);
    h.Host().Seek(15000);
    const size_t messages = h.Host().Log.size();
    const int paints = h.Paints();
    const int line = h.S().CurrentLine, offset = h.S().ScrollOffset;

    h.RenderFromThread(5);
    EXPECT_EQ(h.Host().Log.size(), messages) << "no host query from the audio thread";
    EXPECT_EQ(h.Desk().ForeignThreadCalls(), 0) << "nothing that waits for the viewer's thread";
    EXPECT_EQ(h.Paints(), paints);
    EXPECT_EQ(h.S().CurrentLine, line);
    EXPECT_EQ(h.S().ScrollOffset, offset);

    const int queries = h.PositionQueries();
    h.Desk().DispatchPosted();
    EXPECT_EQ(h.PositionQueries(), queries + 1) << "five posts make one frame";
    EXPECT_EQ(h.S().CurrentLine, 0);
    EXPECT_EQ(h.S().ScrollOffset, 15);
    EXPECT_EQ(h.Paints(), paints + 1);
}

TEST(CrossThreadRender, AHandedOverFramePaintsWhatARenderOnTheViewersThreadPaints) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Fixture h("[Cantorama]\r\nShowLyric=1\r\nMode=" + std::to_string(mode) + "\r\n");
        h.Host().Seek(25000);
        h.Render();
        const plat::Bitmap24 direct = h.Viewer().Image11.Picture();
        h.Host().Seek(12000);
        h.Render();
        ASSERT_FALSE(SamePixels(h.Viewer().Image11.Picture(), direct)) << "another line shows";

        h.Host().Seek(25000);
        h.RenderFromThread();
        h.Tick(); // the message loop runs what was posted
        EXPECT_EQ(h.S().CurrentLine, 1);
        EXPECT_TRUE(SamePixels(h.Viewer().Image11.Picture(), direct));
    }
}

TEST(CrossThreadRender, VisualisationFramesFromAnotherThreadRepaintOnTheViewersThread) {
    Fixture h("");
    ASSERT_EQ(h.S().DisplayMode, cantix::dmVisualization);
    const int paints = h.Paints();
    h.RenderFromThread(3);
    EXPECT_EQ(h.Paints(), paints);
    EXPECT_EQ(h.Desk().ForeignThreadCalls(), 0);
    h.Desk().DispatchPosted();
    EXPECT_EQ(h.Paints(), paints + 1);
    h.Render(); // and on the viewer's own thread every call still repaints
    h.Render();
    EXPECT_EQ(h.Paints(), paints + 3);
}

// The audio thread renders while the viewer's thread polls, follows song
// changes and rereads lyrics: the two share nothing but the hand-over (a run
// under ThreadSanitizer finds no race here), and the viewer keeps up.
TEST(CrossThreadRender, AnAudioThreadRenderingAllAlongSharesNothingWithTheViewersThread) {
    Fixture h("[Cantorama]\r\nShowLyric=1\r\nMode=2\r\n");
    std::atomic<bool> stop{false};
    std::atomic<int> renders{0};
    std::thread audio([&] {
        while (!stop.load()) {
            h.Module().Render(&h.Module());
            ++renders;
        }
    });
    for (int song = 0; song < 40; ++song) {
        const std::string name = "Band - Song " + std::to_string(song);
        if (song % 2) h.WriteFile("C:\\Winamp\\" + name + ".lrc", "[00:01]One\r\n[00:03]Two\r\n");
        h.PlaySong("C:\\Music\\" + name + ".mp3", name, 40);
        h.Tick(2);
    }
    stop = true;
    audio.join();
    h.Host().Seek(2000);
    h.RenderFromThread();
    h.Desk().DispatchPosted();
    EXPECT_GT(renders.load(), 0);
    EXPECT_EQ(h.Desk().ForeignThreadCalls(), 0);
    EXPECT_EQ(h.S().CurrentSongFile, "C:\\Music\\Band - Song 39.mp3");
    EXPECT_EQ(h.S().DisplayMode, cantix::dmLyric);
    EXPECT_EQ(h.S().CurrentLine, 0) << "the posted frame followed the position";
}

} // namespace
