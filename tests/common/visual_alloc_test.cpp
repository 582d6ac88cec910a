// A visualisation frame takes nothing from the heap: everything it uses is
// sized when the surfaces are made. The program's operator new counts the
// allocations made while a counting scope is open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "support/sound_synth.h"
#include "support/vis_defaults.h"
#include "visual/visualization.h"

namespace {
int Allocations = 0;
bool Counting = false;

void* Allocate(std::size_t size) {
    if (Counting) ++Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms too (the standard library's temporary buffers use them),
// so that every delete meets the allocation of this file.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (Counting) ++Allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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

        Allocations = 0;
        int lit = 0;
        for (int i = 0; i < 40; ++i) {
            const cantix::SoundView view = music.Next();
            Counting = true;
            v.DrawVisFrame(view, s, screen);
            if (i % 10 == 9) v.DarkenScreen(screen, cantix::TVisualization::ScreenFade);
            Counting = false;
            lit += screen.Pixel(320, 180 + 15) != 0;
        }
        EXPECT_EQ(Allocations, 0) << "mode " << static_cast<int>(mode);
        EXPECT_GT(lit, 0) << "the frames drew the sun";
    }
}

} // namespace
