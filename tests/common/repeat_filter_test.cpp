// Which guarded failures reach the error box: a failure repeated with every
// frame shows once, and again only after it has stayed away.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"

#if CANTIX_SIM
#include "platform/sim/desktop.h"
#include "support/test_files.h"
#else
#include "win32/error_boxes.h"
#endif

namespace {

TEST(RepeatFilter, ShowsARepeatedFailureOnceUntilItStaysAway) {
    constexpr std::uint64_t Quiet = plat::RepeatFilter::QuietMs;
    struct Step {
        const char* Text;
        std::uint64_t At;
        bool Shown;
    };
    // One filter through the whole table, in time order.
    const Step steps[] = {
        {"paint", 0, true},
        {"paint", 40, false},                    // the next frame
        {"read", 60, true},                      // another text is shown
        {"paint", 80, false},                    // alternating texts do not flood
        {"read", 100, false},                    //
        {"paint", 80 + Quiet - 1, false},        // each occurrence starts the period again
        {"paint", 80 + 2 * Quiet - 2, false},    //
        {"paint", 80 + 3 * Quiet - 2, true},     // away for the whole period: shown again
        {"read", 80 + 3 * Quiet - 1, true},      // long gone
        {"Unknown error", 80 + 3 * Quiet, true}, //
    };
    plat::RepeatFilter filter;
    for (const Step& s : steps)
        EXPECT_EQ(filter.Admit(s.Text, s.At), s.Shown) << s.Text << " at " << s.At;
}

// The guard through the backend's own filter and clock: a failure of every
// frame, and one of every poll tick, each give one box; a box shown directly
// is never held back.
TEST(GuardedRepeats, AFailureOfEveryFrameShowsOneBox) {
#if CANTIX_SIM
    test::TestFiles files; // makes the desktop
    plat::sim::Desktop& desk = plat::sim::Desktop::Current();
    const auto boxes = [&] { return desk.ErrorBoxes(); };
#else
    test::ErrorBoxRecorder recorder;
    const auto boxes = [&] { return recorder.Texts(); };
#endif
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_FALSE(plat::Guarded([] { throw std::length_error("Bitmap too large"); }));
        EXPECT_FALSE(plat::Guarded([] { throw plat::IoError("Cannot read C:\\a.lrc"); }));
#if CANTIX_SIM
        desk.Advance(40);
#endif
    }
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Bitmap too large", "Cannot read C:\\a.lrc"}));
    plat::ShowErrorBox("Bitmap too large");
    EXPECT_EQ(boxes().size(), 3u);
#if CANTIX_SIM
    // Away for the whole period, on the desktop's clock: shown again.
    desk.Advance(plat::RepeatFilter::QuietMs);
    plat::Guarded([] { throw std::length_error("Bitmap too large"); });
    EXPECT_EQ(boxes().size(), 4u);
#endif
}

} // namespace
