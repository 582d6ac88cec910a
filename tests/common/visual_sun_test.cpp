// The sun: recording, the spread's adaptation and the rings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/sound_synth.h"
#include "support/vis_defaults.h"
#include "visual/vis_math.h"
#include "visual/visualization.h"

namespace {

using cantix::TVisualization;
using cantix::VisSettings;
using test::SteadySound;

struct Sun {
    explicit Sun(int waves, int w = 120, int h = 100) : Screen(w, h) {
        Settings.ShowSpec = Settings.ShowStars = false;
        Settings.Waves = waves;
        V.CreateVisSurfaces(w, h);
        V.ApplyVisSettings(Settings);
        V.SetHiddenWaves(0);
    }
    void Frame(const cantix::SoundView& sound) { V.DrawVisFrame(sound, Settings, Screen); }
    TVisualization V;
    plat::Bitmap24 Screen;
    VisSettings Settings = test::DefaultVisSettings();
};

// round(((outer - inner) x d) / w + inner) for one channel.
int RingChannel(int inner, int outer, int d, int w) {
    return static_cast<int>(std::nearbyint(static_cast<double>((outer - inner) * d) / w + inner));
}

// A waveform that zigzags between +v and -v: a long, jagged outline.
SteadySound Jagged(int v) {
    SteadySound s(0, 0);
    for (int i = 0; i < cantix::SoundSamples; ++i)
        s.Waveform[i] = static_cast<std::int8_t>(i % 2 ? -v : v);
    return s;
}

TEST(VisSun, SilentRingsArePlainEllipsesInTheirColours) {
    Sun sun(3);
    sun.Frame(SteadySound(0, 0).View());
    ASSERT_NEAR(sun.V.WaveSpread(), 1.0, 1e-12);
    const int cx = 60, cy = 50;
    const cantix::VisParameters& p = sun.V.Parameters();
    for (int d = 1; d <= 3; ++d) {
        const plat::Color colour =
            plat::Rgb(RingChannel(p.SunInnerColor.Red, p.SunOuterColor.Red, d, 3),
                      RingChannel(p.SunInnerColor.Green, p.SunOuterColor.Green, d, 3),
                      RingChannel(p.SunInnerColor.Blue, p.SunOuterColor.Blue, d, 3));
        // Straight below the centre: radius d x spread + 10; to the right:
        // 1.1 x d x spread + 10.
        EXPECT_EQ(sun.Screen.Pixel(cx, cy + d + 10), colour) << "ring " << d << " below";
        EXPECT_EQ(sun.Screen.Pixel(cx + static_cast<int>(std::nearbyint(1.1 * d + 10)), cy), colour)
            << "ring " << d << " right";
    }
    EXPECT_EQ(sun.Screen.Pixel(cx, cy + 3 + 10), plat::Rgb(96, 0, 0))
        << "the oldest ring is Shape4Color";
    EXPECT_EQ(sun.Screen.Pixel(cx, cy + 14), 0u);
    EXPECT_EQ(sun.Screen.Pixel(cx, cy + 10), 0u);
}

TEST(VisSun, SilenceLowersTheSpreadBy02UntilBelow115) {
    Sun sun(5);
    sun.V.SetWaveSpread(2.0);
    const double expected[] = {1.8, 1.6, 1.4, 1.2, 1.0, 1.0, 1.0};
    for (double e : expected) {
        sun.Frame(SteadySound(0, 0).View());
        EXPECT_NEAR(sun.V.WaveSpread(), e, 1e-9);
    }
}

TEST(VisSun, LoudJaggedWaveRaisesTheSpreadBy03UpTo52) {
    Sun sun(5);
    SteadySound loud = Jagged(100);
    double e = 1.0;
    for (int frame = 0; frame < 20; ++frame) {
        if (e < 5.0) e += 0.3;
        sun.Frame(loud.View());
        EXPECT_NEAR(sun.V.WaveSpread(), e, 1e-9) << "frame " << frame;
    }
    EXPECT_NEAR(sun.V.WaveSpread(), 5.2, 1e-9);
}

TEST(VisSun, RecordsTheRoundedScaledWave) {
    Sun sun(4);
    SteadySound s(0, 0);
    const int values[] = {5, -3, 127, -128};
    for (int i = 0; i < cantix::SoundSamples; ++i)
        s.Waveform[i] = static_cast<std::int8_t>(values[i % 4]);
    sun.Settings.Activity = 3; // a = 0.6
    sun.Frame(s.View());
    EXPECT_EQ(sun.V.SunHistoryIndex(), 1);
    const int expected[] = {3, -2, 76, -77}; // 3.0, -1.8, 76.2, -76.8
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(sun.V.SunHistoryAt(0, k), expected[k % 4]) << "point " << k;
}

// A wave silent but for its last point: the closure ramp and the swelling
// divisor shape the ring, worked by hand for N = 200, W = 3, a = 1.0.
TEST(VisSun, ClosureRampAndSwellingShapeTheNewestRing) {
    // Waveform byte 199 is -100: recorded as -100, all other points 0, so
    // delta = 0 - (-100) = 100 and v(k) = round(k x 100 / 200) + wave[k].
    // The length: 198 chords of 2 x 10 x sin(0.9) plus one segment from
    // r = 10 to r = -90, 62.20 + 99.996 = 162.20; / (10 x 2 pi) = 2.58, not
    // above 200 x 0.02 + 1 = 5: the spread stays at 1.0 (below 1.15).
    // The newest ring (d = 1) has q = v / ((3 + 3 - 1) / S) = v x S / 5 and
    // its colour round((96 - 255) / 3 + 255) = 202, round(-255 / 3 + 255) =
    // 170, 0. Point k lies at
    //   (cx + round(sin(2 pi k / 200) x (1.1 + 10 + q) x S),
    //    cy + round(cos(2 pi k / 200) x (1 + 10 + q) x S)).
    // S = 1: k 0: v 0, bottom at cy + 11; k 50: v 25, q 5, right at
    // cx + round(16.1) = cx + 16; k 100: v 50, q 10, top at cy - 21; k 150:
    // v 75, q 15, left at cx - round(26.1) = cx - 26. Without the ramp the
    // top would be at cy - 11. S = 2 (SunSize 10): q = v / 2.5, so the
    // radii become 2 x 11 = 22, 2 x 21.1 = 42.2, 2 x 31 = 62, 2 x 41.1 = 82.2.
    struct Case {
        int SunSize;
        int Bottom, Right, Top, Left, UnrampedTop;
    };
    const Case cases[] = {{5, 11, 16, 21, 26, 11}, {10, 22, 42, 62, 82, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE("SunSize " + std::to_string(c.SunSize));
        Sun sun(3, 200, 200);
        sun.Settings.SunSize = c.SunSize;
        sun.V.ApplyVisSettings(sun.Settings);
        sun.V.SetHiddenWaves(2); // the newest ring only
        SteadySound s(0, 0);
        s.Waveform[199] = -100;
        sun.Frame(s.View());
        EXPECT_NEAR(sun.V.WaveSpread(), 1.0, 1e-12);
        const plat::Color colour = plat::Rgb(202, 170, 0);
        const int cx = 100, cy = 100;
        EXPECT_EQ(sun.Screen.Pixel(cx, cy + c.Bottom), colour) << "bottom";
        EXPECT_EQ(sun.Screen.Pixel(cx + c.Right, cy), colour) << "right";
        EXPECT_EQ(sun.Screen.Pixel(cx, cy - c.Top), colour) << "top";
        EXPECT_EQ(sun.Screen.Pixel(cx - c.Left, cy), colour) << "left";
        EXPECT_EQ(sun.Screen.Pixel(cx, cy - c.UnrampedTop), 0u) << "no ramp";
    }
}

TEST(VisSun, HiddenWavesOneBelowWavesDrawsOnlyTheNewestRing) {
    Sun sun(3);
    sun.V.SetHiddenWaves(2);
    sun.Frame(SteadySound(0, 0).View());
    EXPECT_NE(sun.Screen.Pixel(60, 50 + 11), 0u);
    EXPECT_EQ(sun.Screen.Pixel(60, 50 + 12), 0u);
    EXPECT_EQ(sun.Screen.Pixel(60, 50 + 13), 0u);
}

TEST(VisSun, HiddenWavesAtWavesDrawsNothing) {
    for (int hidden : {3, 32}) {
        Sun sun(3);
        sun.V.SetHiddenWaves(hidden);
        sun.Frame(SteadySound(0, 0).View());
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(sun.Screen.Pixel(x, y), 0u) << "hidden " << hidden;
        EXPECT_EQ(sun.V.SunHistoryIndex(), 1) << "the wave is still recorded";
    }
}

TEST(VisSun, LoweringWavesBelowTheIndexWrapsAfterTheNextRecord) {
    Sun sun(13);
    for (int i = 0; i < 10; ++i)
        sun.Frame(SteadySound(0, 0).View());
    ASSERT_EQ(sun.V.SunHistoryIndex(), 10);
    sun.Settings.Waves = 5;
    sun.V.ApplyVisSettings(sun.Settings);
    sun.Frame(SteadySound(0, 50).View()); // a = 1.0: records 50
    EXPECT_EQ(sun.V.SunHistoryIndex(), 0);
    EXPECT_EQ(sun.V.SunHistoryAt(10, 0), 50);
    EXPECT_EQ(sun.V.SunHistoryAt(0, 0), 0);
    sun.Frame(SteadySound(0, 40).View());
    EXPECT_EQ(sun.V.SunHistoryIndex(), 1);
    EXPECT_EQ(sun.V.SunHistoryAt(0, 0), 40);
    EXPECT_EQ(sun.V.SunHistoryAt(10, 0), 50) << "rows at or beyond Waves are left alone";
}

TEST(VisSun, NegativeBytesPullTheRingInward) {
    // One wave recorded loud and negative: the next frame draws it (d = 2)
    // inside its silent ellipse.
    Sun sun(3);
    sun.V.SetHiddenWaves(1);
    sun.Frame(SteadySound(0, -100).View());
    const int silentBelow = 50 + 1 + 10;
    EXPECT_EQ(sun.Screen.Pixel(60, silentBelow), 0u);
    int lit = 0;
    for (int y = 50; y < silentBelow; ++y)
        lit += sun.Screen.Pixel(60, y) != 0;
    EXPECT_GT(lit, 0);
}

} // namespace

namespace {

// The rounding the rules ask for, written from its definition: the nearest
// integer, a half to the even neighbour.
double NearestHalfEven(double v) {
    const double f = std::floor(v);
    if (v - f > 0.5) return f + 1;
    if (v - f < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// The outline's tilt k x delta / n is rounded in integers; it must match the
// rounding of the quotient in doubles for every point, step and count the
// sun can have (delta within twice the 8-bit range times the activity).
TEST(VisSun, TheTiltRoundedInIntegersMatchesTheQuotientRounded) {
    for (int n = 20; n <= 570; n += 10)
        for (int delta = -2600; delta <= 2600; delta += 37) {
            cantix::RoundedMultiples tilt(delta, n);
            for (int k = 0; k < n; ++k, tilt.Next())
                ASSERT_EQ(tilt.Value(), NearestHalfEven(static_cast<double>(k * delta) / n))
                    << k << " x " << delta << " / " << n;
        }
}

TEST(VisSun, RoundingTakesHalvesToTheEvenNeighbour) {
    const double cases[] = {-2.5, -1.5, -0.5, 0.5, 1.5, 2.5, -2.49, 2.51, 3.0, -3.0, 1e6 + 0.5};
    for (double v : cases)
        EXPECT_EQ(cantix::RoundHalfEven(v), NearestHalfEven(v)) << v;
}

} // namespace
