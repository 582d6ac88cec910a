// A visualisation frame takes nothing from the heap: everything it uses is
// sized when the surfaces are made. The program's operator new counts the
// allocations made while a counting scope is open.
#include <gtest/gtest.h>

#include "support/counting_new.h"
#include "support/sound_synth.h"
#include "support/vis_defaults.h"
#include "visual/visualization.h"

namespace {

TEST(VisFrame, AllocatesNothing) {
    for (auto mode :
         {cantix::TVisualization::PassMode::Plain, cantix::TVisualization::PassMode::Fused,
          cantix::TVisualization::PassMode::Tracked}) {
        cantix::TVisualization v;
        v.SetPassMode(mode);
        v.CreateVisSurfaces(640, 360);
        cantix::VisSettings s = test::DefaultVisSettings();
        s.Complexity = 57;
        s.Waves = 30;
        v.ApplyVisSettings(s);
        v.SetHiddenWaves(0);
        plat::Bitmap24 screen(640, 360);
        test::SoundSynth music(test::SoundSynth::Kind::Music);
        for (int i = 0; i < 5; ++i)
            v.DrawVisFrame(music.Next(), s, screen);

        long long allocations = 0;
        int lit = 0;
        for (int i = 0; i < 40; ++i) {
            const cantix::SoundView view = music.Next();
            {
                const test::AllocationCount count;
                v.DrawVisFrame(view, s, screen);
                if (i % 10 == 9) v.DarkenScreen(screen, cantix::TVisualization::ScreenFade);
                allocations += count.Made();
            }
            lit += screen.Pixel(320, 180 + 15) != 0;
        }
        EXPECT_EQ(allocations, 0) << "mode " << static_cast<int>(mode);
        EXPECT_GT(lit, 0) << "the frames drew the sun";
    }
}

} // namespace
