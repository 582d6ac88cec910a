// The Win32 error box as the tests see it: every guarded failure reaches it
// with its text, and the test hook hands boxes to the innermost recorder.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "win32/error_boxes.h"

namespace {

// Runs small pieces of work through plat::Guarded while an ErrorBoxRecorder is alive, then
// compares the returned flag and the recorded texts with the table row. A separate test nests two
// recorders. A recorder installs its own sink and keeps the previous one to put back, so recorders
// have to end in the reverse order of their creation.
struct GuardCase {
    const char* Name;
    std::function<void()> Work;
    std::vector<std::string> Boxes;
    bool Completed;
};

class GuardedBox : public ::testing::TestWithParam<GuardCase> {};

TEST_P(GuardedBox, ShowsTheFailureText) {
    const auto& c = GetParam();
    test::ErrorBoxRecorder boxes;
    // The recorder must already exist here, or the texts would go to the sink before it. False
    // means that the work threw; BoxInsideWork shows a box and still expects true, because showing
    // one is not a failure.
    EXPECT_EQ(plat::Guarded(c.Work), c.Completed);
    EXPECT_EQ(boxes.Texts(), c.Boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuardedBox,
    ::testing::Values(
        GuardCase{"NoFailure", [] {}, {}, true},
        GuardCase{"IoError",
                  [] { throw plat::IoError("Cannot open file C:\\a.lrc"); },
                  {"Cannot open file C:\\a.lrc"},
                  false},
        GuardCase{"ListIndexError",
                  [] { throw plat::ListIndexError("List index out of bounds (3)"); },
                  {"List index out of bounds (3)"},
                  false},
        GuardCase{
            "AnyException", [] { throw std::runtime_error("disk full"); }, {"disk full"}, false},
        GuardCase{"NotAnException", [] { throw 42; }, {"Unknown error"}, false},
        GuardCase{"BoxInsideWork", [] { plat::ShowErrorBox("first"); }, {"first"}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ErrorBoxRecorder, InnerRecorderTakesBoxesUntilItEnds) {
    test::ErrorBoxRecorder outer;
    plat::ShowErrorBox("one");
    {
        test::ErrorBoxRecorder inner;
        plat::ShowErrorBox("two");
        EXPECT_EQ(inner.Texts(), std::vector<std::string>{"two"});
    }
    // The end of the block has put outer's sink back, so "three" lands beside "one" in outer.
    plat::ShowErrorBox("three");
    EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"one", "three"}));
}

} // namespace
