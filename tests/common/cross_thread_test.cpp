// Calls from other threads: a form tells its own thread from others, takes
// posts from any thread and runs their procedure on its own thread, and the
// latest-value hand-over gives the reader whole values only, the newest one.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/latest_value.h"
#include "platform/window.h"

#if CANTIX_SIM
#include "platform/sim/desktop.h"
#include "support/test_files.h"
#else
#include <windows.h>
#endif

namespace {

// A form on a desktop of its own, and the message loop of its thread.
class PostedForm : public ::testing::Test {
protected:
    // Runs what was posted to this thread's windows, as its message loop does.
    void Dispatch() {
#if CANTIX_SIM
        plat::sim::Desktop::Current().DispatchPosted();
#else
        // Long enough for the pause after a run to end.
        const DWORD start = GetTickCount();
        do {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
        } while (GetTickCount() - start < 100);
#endif
    }
    // Calls work on a thread of its own and waits for it.
    template <class Work> static void OnOtherThread(Work work) {
        std::thread other(work);
        other.join();
    }

#if CANTIX_SIM
    test::TestFiles files_; // makes the desktop
#endif
    std::unique_ptr<plat::Form> form_ = std::make_unique<plat::Form>();
};

TEST_F(PostedForm, KnowsItsOwnThread) {
    EXPECT_TRUE(form_->OnOwnThread());
    bool other = true;
    OnOtherThread([&] { other = form_->OnOwnThread(); });
    EXPECT_FALSE(other);
}

TEST_F(PostedForm, PostsFromAnotherThreadMergeAndRunOnTheFormsThread) {
    std::vector<std::thread::id> runs;
    form_->SetPostedProc([&] { runs.push_back(std::this_thread::get_id()); });
    OnOtherThread([&] {
        for (int i = 0; i < 5; ++i)
            form_->Post();
    });
    EXPECT_TRUE(runs.empty()) << "nothing runs before the form's thread dispatches";
    Dispatch();
    EXPECT_EQ(runs, std::vector<std::thread::id>{std::this_thread::get_id()});
    Dispatch();
    EXPECT_EQ(runs.size(), 1u) << "one run per pending post";
    OnOtherThread([&] { form_->Post(); });
    Dispatch();
    EXPECT_EQ(runs.size(), 2u) << "a post after the run brings another";
}

TEST_F(PostedForm, APostWhileTheProcedureRunsBringsAnotherRun) {
    int runs = 0;
    form_->SetPostedProc([&] {
        if (++runs == 1) OnOtherThread([&] { form_->Post(); });
    });
    form_->Post();
    Dispatch();
    Dispatch();
    EXPECT_EQ(runs, 2);
}

#if !CANTIX_SIM
// A thread that posts without pause (a host's audio thread rendering back to
// back) still lets the form thread's queue run empty, so that a host's loop
// that dispatches until nothing is left comes to its other work; and the
// thread's timers keep firing.
TEST_F(PostedForm, PostsWithoutPauseLetTheQueueRunEmpty) {
    std::atomic<int> runs = 0;
    // Each run takes a while, as drawing a frame does; the other thread's
    // next post is made by then.
    form_->SetPostedProc([&] {
        ++runs;
        Sleep(2);
    });
    std::atomic<bool> stop = false;
    std::thread poster([&] {
        while (!stop)
            form_->Post();
    });
    int ticks = 0;
    form_->StartTimer(7, 20, [&] { ++ticks; });
    const DWORD start = GetTickCount();
    const auto inTime = [&] { return GetTickCount() - start < 5000; };
    int emptied = 0;
    while ((emptied < 10 || ticks < 5) && inTime()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        bool any = false;
        while (inTime() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
            any = true;
        }
        if (any && inTime()) ++emptied;
    }
    stop = true;
    poster.join();
    form_->StopTimer(7);
    EXPECT_GE(emptied, 10);
    EXPECT_GE(ticks, 5);
    EXPECT_GT(runs.load(), 0);
    const int before = runs.load();
    Dispatch();
    EXPECT_LE(runs.load(), before + 1) << "the last post runs once after the pause";
}
#endif

TEST_F(PostedForm, APostPendingWhenTheFormGoesRunsNothing) {
    int runs = 0;
    form_->SetPostedProc([&] { ++runs; });
    OnOtherThread([&] { form_->Post(); });
    form_.reset();
    Dispatch();
    EXPECT_EQ(runs, 0);
}

// --- the latest-value hand-over ------------------------------------------------

using Frame = std::array<std::uint32_t, 64>;

void FillWith(Frame& f, std::uint32_t v) {
    f.fill(v);
}

TEST(LatestValue, ReadsTheNewestWrittenValue) {
    struct Step {
        std::vector<std::uint32_t> Writes; // written before the read, in order
        std::uint32_t Read;
    };
    // One hand-over through the whole table: reads without a write in
    // between repeat the last value.
    const std::vector<Step> steps = {
        {{}, 0}, {{7}, 7}, {{}, 7}, {{1, 2, 3}, 3}, {{9}, 9}, {{4, 5}, 5}, {{}, 5}, {{6}, 6},
    };
    plat::LatestValue<Frame> value;
    for (size_t i = 0; i < steps.size(); ++i) {
        for (std::uint32_t w : steps[i].Writes)
            EXPECT_TRUE(value.Write([&](Frame& f) { FillWith(f, w); }));
        const Frame& read = value.Read();
        EXPECT_EQ(read.front(), steps[i].Read) << "step " << i;
        EXPECT_EQ(read.back(), steps[i].Read) << "step " << i;
    }
}

TEST(LatestValue, AWriteDuringAWriteWritesNothing) {
    plat::LatestValue<Frame> value;
    bool inner = true;
    EXPECT_TRUE(value.Write([&](Frame& f) {
        inner = value.Write([](Frame& g) { FillWith(g, 99); });
        FillWith(f, 1);
    }));
    EXPECT_FALSE(inner);
    EXPECT_EQ(value.Read().front(), 1u);
}

// A writer thread publishing frames of one value each, a reader checking
// that every frame it gets is whole and never older than the one before.
TEST(LatestValue, AReaderOnAnotherThreadSeesWholeFramesInOrder) {
    plat::LatestValue<Frame> value;
    constexpr std::uint32_t Last = 20000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (std::uint32_t v = 1; v <= Last; ++v)
            value.Write([&](Frame& f) { FillWith(f, v); });
        done = true;
    });
    std::uint32_t previous = 0;
    int torn = 0, backwards = 0;
    for (;;) {
        const bool finished = done.load();
        const Frame& f = value.Read();
        for (std::uint32_t x : f)
            torn += x != f.front();
        backwards += f.front() < previous;
        previous = f.front();
        if (finished) break;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(value.Read().front(), Last) << "the last write is read after the writer ended";
}

} // namespace
