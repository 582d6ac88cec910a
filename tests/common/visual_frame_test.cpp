// A visualisation frame as a whole: the surfaces, the spectrum ring and its
// trails, the stars, and the three ways of running the per-pixel work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/random.h"
#include "support/pixels.h"
#include "support/sound_synth.h"
#include "support/vis_defaults.h"
#include "visual/visualization.h"

namespace {

using cantix::TVisualization;
using cantix::VisSettings;
using test::SoundSynth;
using test::SteadySound;

std::uint32_t FixedTime() noexcept {
    return 4711;
}

VisSettings Only(bool sun, bool spec, bool stars) {
    VisSettings s = test::DefaultVisSettings();
    s.ShowSun = sun;
    s.ShowSpec = spec;
    s.ShowStars = stars;
    return s;
}

struct Vis {
    Vis(int w, int h, const VisSettings& s,
        TVisualization::PassMode mode = TVisualization::PassMode::Tracked)
        : Screen(w, h), Settings(s) {
        V.SetTimeSource(FixedTime);
        V.SetPassMode(mode);
        V.CreateVisSurfaces(w, h);
        V.ApplyVisSettings(s);
    }
    void Frame(const cantix::SoundView& sound) { V.DrawVisFrame(sound, Settings, Screen); }
    TVisualization V;
    plat::Bitmap24 Screen;
    VisSettings Settings = test::DefaultVisSettings();
};

int LitPixels(const plat::Bitmap24& b) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += b.Pixel(x, y) != 0;
    return n;
}

int NonZeroWords(const cantix::TVisLayer& layer) {
    int n = 0;
    for (std::uint32_t w : layer.Pixels)
        n += w != 0;
    return n;
}

TEST(VisSurfaces, SpecRadiusAndBinsFollowTheWidth) {
    struct Case {
        int Width, Radius, Bins;
    };
    const Case cases[] = {{40, -2, -4},    {46, 0, 0},      {47, 1, 2},
                          {245, 100, 200}, {246, 100, 200}, {1000, 477, 575}};
    for (const Case& c : cases) {
        TVisualization v;
        v.CreateVisSurfaces(c.Width, 50);
        EXPECT_EQ(v.SpecRadius(), c.Radius) << "width " << c.Width;
        EXPECT_EQ(v.SpecBins(), c.Bins) << "width " << c.Width;
        EXPECT_EQ(v.BarLayer().Width, c.Width);
        EXPECT_EQ(v.VisBackground().Height(), 50);
    }
}

TEST(VisSurfaces, NarrowImageDrawsNoBarsButTheSun) {
    Vis vis(46, 60, Only(true, true, false));
    vis.V.SetHiddenWaves(0);
    SteadySound loud(100, 20);
    vis.Frame(loud.View());
    EXPECT_EQ(NonZeroWords(vis.V.BarLayer()), 0);
    EXPECT_GT(LitPixels(vis.Screen), 0);
}

TEST(VisSettingsApply, DerivesTheParameters) {
    VisSettings s = test::DefaultVisSettings();
    s.Complexity = 57;
    s.Waves = 30;
    s.SunSize = 20;
    s.SpecSize = 1;
    s.SpecFade = 7;
    s.Shape1Color = plat::Rgb(1, 2, 3);
    s.Shape6Color = plat::Rgb(4, 5, 6);
    TVisualization v;
    v.ApplyVisSettings(s);
    const cantix::VisParameters& p = v.Parameters();
    EXPECT_EQ(p.SunPoints, 570);
    EXPECT_NEAR(p.SunThreshold, 12.4, 1e-12);
    EXPECT_EQ(p.SunWaveCount, 30);
    EXPECT_NEAR(p.SunScale, 4.0, 1e-12);
    EXPECT_NEAR(p.SpecScale, 0.2, 1e-12);
    EXPECT_EQ(p.SpecFadeStep, 7);
    EXPECT_EQ(p.SunInnerColor.Red, 1);
    EXPECT_EQ(p.SunInnerColor.Green, 2);
    EXPECT_EQ(p.SunInnerColor.Blue, 3);
    EXPECT_EQ(p.SpecOuterColor.Blue, 6);
}

TEST(VisFrame, AllEffectsOffTurnsTheScreenBlackWithin16Frames) {
    for (auto mode : {TVisualization::PassMode::Plain, TVisualization::PassMode::Fused,
                      TVisualization::PassMode::Tracked}) {
        Vis vis(120, 90, test::DefaultVisSettings(), mode);
        vis.V.SetHiddenWaves(0);
        SoundSynth music(SoundSynth::Kind::Music);
        for (int i = 0; i < 30; ++i)
            vis.Frame(music.Next());
        ASSERT_GT(LitPixels(vis.Screen), 0);
        vis.Settings = Only(false, false, false);
        vis.V.ApplyVisSettings(vis.Settings);
        for (int i = 0; i < 15; ++i)
            vis.Frame(music.Next());
        vis.Frame(music.Next());
        EXPECT_EQ(LitPixels(vis.Screen), 0) << "mode " << static_cast<int>(mode);
        vis.Frame(music.Next());
        EXPECT_EQ(LitPixels(vis.Screen), 0);
    }
}

TEST(VisFrame, BackgroundAloneFadesBy16AFrame) {
    Vis vis(30, 20, Only(false, false, false));
    vis.V.VisBackground().SetPixel(5, 5, plat::Rgb(255, 40, 16));
    vis.V.InvalidateScreen();
    const plat::Color expected[] = {plat::Rgb(255, 40, 16), plat::Rgb(239, 24, 0),
                                    plat::Rgb(223, 8, 0), plat::Rgb(207, 0, 0)};
    for (plat::Color c : expected) {
        vis.Frame(SteadySound(0, 0).View());
        EXPECT_EQ(vis.Screen.Pixel(5, 5), c);
    }
}

TEST(VisSpectrum, FirstFrameDrawsNoTrail) {
    Vis vis(245, 116, Only(false, true, false));
    SteadySound loud(100, 0);
    vis.Frame(loud.View());
    EXPECT_GT(NonZeroWords(vis.V.BarLayer()), 0);
    EXPECT_EQ(NonZeroWords(vis.V.TrailLayer()), 0);
    vis.Frame(loud.View());
    EXPECT_GT(NonZeroWords(vis.V.TrailLayer()), 0);
}

TEST(VisSpectrum, SilenceShrinksBarsBy10AFrame) {
    Vis vis(245, 116, Only(false, true, false));
    SteadySound loud(127, 0), silent(0, 0);
    vis.Frame(loud.View());
    const int m = vis.V.SpecBins();
    std::vector<int> peaks(m);
    for (int o = 0; o < m; ++o)
        peaks[o] = vis.V.SpecPeak(o);
    ASSERT_GT(*std::max_element(peaks.begin(), peaks.end()), 20);
    for (int frame = 1; frame <= 4; ++frame) {
        vis.Frame(silent.View());
        for (int o = 0; o < m; ++o)
            ASSERT_EQ(vis.V.SpecPeak(o), std::max(peaks[o] - 10 * frame, 0))
                << "position " << o << " after " << frame << " silent frames";
    }
}

TEST(VisSpectrum, NegativeLevelNeverLowersABarBelowItsFall) {
    Vis vis(245, 116, Only(false, true, false));
    vis.Frame(SteadySound(127, 0).View());
    const int before = vis.V.SpecPeak(100);
    vis.Frame(SteadySound(-128, 0).View());
    EXPECT_EQ(vis.V.SpecPeak(100), std::max(before - 10, 0));
    for (int i = 0; i < 30; ++i)
        vis.Frame(SteadySound(-128, 0).View());
    EXPECT_EQ(vis.V.SpecPeak(100), 0);
}

TEST(VisSpectrum, NearAndFarAtAngle359) {
    VisSettings s = Only(false, true, false);
    Vis vis(245, 116, s);
    SteadySound silent(0, 0);
    vis.Settings.SpecSpeed = 10;
    for (int i = 0; i < 35; ++i)
        vis.Frame(silent.View());
    vis.Settings.SpecSpeed = 9;
    vis.Frame(silent.View());
    ASSERT_NEAR(vis.V.SpecAngle(), 359.0, 1e-9);
    ASSERT_EQ(vis.V.SpecBins(), 200);
    // theta = p * 360 / (200 pi) + 359: from position 159 on it passes 450.
    struct Case {
        int Position;
        bool Near;
    };
    const Case cases[] = {{0, true},   {1, true},    {2, true},    {100, true},
                          {158, true}, {159, false}, {180, false}, {199, false}};
    for (const Case& c : cases)
        EXPECT_EQ(vis.V.RingPosition(c.Position).Near, c.Near) << "position " << c.Position;

    // The last bar drawn is far: top byte 0; bar 0 at the bottom is near: 128.
    const cantix::RingSpot last = vis.V.RingPosition(199);
    const cantix::RingSpot first = vis.V.RingPosition(0);
    vis.Frame(SteadySound(100, 0).View());
    EXPECT_EQ(vis.V.BarLayer().At(last.X, last.Y) >> 24, 0u);
    EXPECT_EQ(vis.V.BarLayer().At(first.X, first.Y) >> 24, 128u);
    EXPECT_GT(first.Y, 116 / 2);
}

TEST(VisSpectrum, AngleStaysBelow360) {
    Vis vis(245, 116, Only(false, true, false));
    vis.Settings.SpecSpeed = 7;
    for (int i = 0; i < 200; ++i) {
        vis.Frame(SteadySound(0, 0).View());
        ASSERT_LT(vis.V.SpecAngle(), 360.0);
        ASSERT_GE(vis.V.SpecAngle(), 0.0);
    }
    EXPECT_NEAR(vis.V.SpecAngle(), std::fmod(200 * 7.0, 360.0), 1e-9);
}

TEST(VisSpectrum, BarShadesOverFadeRowsAndSparesTheEdgeRows) {
    struct Case {
        int SpecSize, FadeRows;
    };
    for (const Case c : {Case{5, 30}, Case{1, 6}, Case{10, 60}}) {
        VisSettings s = Only(false, true, false);
        s.SpecSize = c.SpecSize;
        s.Shape5Color = plat::Rgb(200, 100, 0); // inner
        s.Shape6Color = plat::Rgb(0, 160, 250); // outer
        TVisualization v;
        v.CreateVisSurfaces(100, 200);
        v.ApplyVisSettings(s);
        v.DrawBar(false, 128, v.Parameters().SpecOuterColor, v.Parameters().SpecInnerColor, 1000,
                  100, 50);
        const cantix::TVisLayer& l = v.BarLayer();
        EXPECT_EQ(l.At(50, 100), cantix::LayerWord(128, 200, 100, 0));
        const int i = c.FadeRows - 1;
        EXPECT_EQ(l.At(50, 100 - i),
                  cantix::LayerWord(128, 200 - 200 * i / c.FadeRows, 100 + 60 * i / c.FadeRows,
                                    250 * i / c.FadeRows))
            << "SpecSize " << c.SpecSize;
        EXPECT_EQ(l.At(50, 100 + c.FadeRows), cantix::LayerWord(128, 0, 160, 250));
        EXPECT_EQ(l.At(50, 1), cantix::LayerWord(128, 0, 160, 250));
        EXPECT_EQ(l.At(50, 198), cantix::LayerWord(128, 0, 160, 250));
        EXPECT_EQ(l.At(50, 0), 0u);
        EXPECT_EQ(l.At(50, 199), 0u);
        EXPECT_EQ(NonZeroWords(l), 198);
    }
}

// Worked by hand on a small ring: an image 65 x 200 gives R = (65 - 45) div 2
// = 10, M = 20, cx = 32, cy = 100; positions lie 360 / (10 x 2 pi) =
// 5.7296 degrees apart, and c0 = (20 div 2)^2 x 0.00001 = 0.001. Channel 1
// is silent; channel 0 is loud at bins 3, 4, 5 and 17 only, and position o
// reads s0[o] + s1[20 - o].
cantix::VisSettings SmallRingSettings() {
    VisSettings s = Only(false, true, false);
    s.SpecSpeed = 1;
    s.SpecFade = 10;
    s.Shape5Color = plat::Rgb(200, 100, 0); // inner
    s.Shape6Color = plat::Rgb(0, 160, 250); // outer
    return s;
}

SteadySound FewLoudBins() {
    SteadySound s(0, 0);
    s.Spectrum[3] = 100;
    s.Spectrum[4] = 60;
    s.Spectrum[5] = 30;
    s.Spectrum[17] = 100;
    return s;
}

int ColumnWords(const cantix::TVisLayer& layer, int x) {
    int n = 0;
    for (int y = 0; y < layer.Height; ++y)
        n += layer.At(x, y) != 0;
    return n;
}

TEST(VisSpectrum, LoudBinsGiveBarsOfTheHandComputedHeights) {
    Vis vis(65, 200, SmallRingSettings());
    ASSERT_EQ(vis.V.SpecBins(), 20);
    vis.Frame(FewLoudBins().View());
    // At SpecAngle 0, theta(o) = o x 5.7296 degrees and
    // f = (cos theta + 1.1) x (0.2 + 0.001 - (10 - o)^2 x 0.00001) x 1.0:
    //   o 3:  theta 17.19, (0.955336 + 1.1) x 0.20051 = 0.412116, 100 f = 41.21 -> 41
    //   o 4:  theta 22.92, (0.921061 + 1.1) x 0.20064 = 0.405506,  60 f = 24.33 -> 24
    //   o 5:  theta 28.65, (0.877583 + 1.1) x 0.20075 = 0.397000,  30 f = 11.91 -> 12
    //   o 17: theta 97.40, (-0.128844 + 1.1) x 0.20051 = 0.194726, 100 f = 19.47 -> 19
    // X = 32 - round(10 sin theta): 2.96, 3.89, 4.79, 9.92 -> 29, 28, 27, 22;
    // Y = round(3 cos theta) + 100: 2.87, 2.76, 2.63, -0.39 -> 103, 103, 103, 100.
    // Near (theta <= 90) top byte 128, far 0; each bar mirrored about Y.
    struct Case {
        int Position, Peak, X, Y, TopByte;
    };
    const Case cases[] = {
        {3, 41, 29, 103, 128}, {4, 24, 28, 103, 128}, {5, 12, 27, 103, 128}, {17, 19, 22, 100, 0}};
    const cantix::TVisLayer& bars = vis.V.BarLayer();
    int words = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(vis.V.SpecPeak(c.Position), c.Peak) << "position " << c.Position;
        EXPECT_EQ(ColumnWords(bars, c.X), 2 * c.Peak - 1) << "position " << c.Position;
        EXPECT_EQ(bars.At(c.X, c.Y), cantix::LayerWord(c.TopByte, 200, 100, 0))
            << "position " << c.Position;
        EXPECT_NE(bars.At(c.X, c.Y - (c.Peak - 1)), 0u) << "position " << c.Position;
        EXPECT_EQ(bars.At(c.X, c.Y - c.Peak), 0u) << "position " << c.Position;
        words += 2 * c.Peak - 1;
    }
    EXPECT_EQ(NonZeroWords(bars), words) << "every other position stays at 0";
}

TEST(VisSpectrum, TrailIsTheMeanOfTheTwoEnvelopesOfTheLastPeaks) {
    Vis vis(65, 200, SmallRingSettings());
    vis.Frame(FewLoudBins().View());     // peaks 41, 24, 12 at 3..5 and 19 at 17
    vis.Frame(SteadySound(0, 0).View()); // their trail, drawn at SpecAngle 1
    // P = 0 0 0 41 24 12 0 ... 0 19 0 0 (positions 0..19).
    // From the left, L[j] = L[j-1] - 1 where P[j] < P[j-1], else P[j] (or 0):
    //   L[3..6] = 41 40 39 38 (P falls at 4, 5, 6), L[7..16] = 0, L[17] = 19, L[18] = 18.
    // From the right, E[j] = E[j+1] - 1 where P[j] < P[j+1], else P[j] (or 0):
    //   E[2..5] = 40 41 24 12, E[6..15] = 0, E[16] = 18, E[17] = 19, E[1] = E[18] = 0.
    // Heights (L + E) div 2: h1 0; h2 40 div 2 = 20; h3 41; h4 64 div 2 = 32;
    // h5 51 div 2 = 25; h6 38 div 2 = 19; h16 18 div 2 = 9; h17 19; h18 9.
    // At SpecAngle 1, X(h) = 32 - round(10 sin(h x 5.7296 + 1)): h1..h6 stand
    // alone in columns 31..26 (1.17, 2.16, 3.12, 4.05, 4.95, 5.79); Y is 103
    // for h1..h5 (3 cos = 2.98 .. 2.61) and 102 for h6 (2.45).
    struct Case {
        int Position, Column, Row, Height;
    };
    const Case cases[] = {{1, 31, 103, 0},  {2, 30, 103, 20}, {3, 29, 103, 41},
                          {4, 28, 103, 32}, {5, 27, 103, 25}, {6, 26, 102, 19}};
    const cantix::TVisLayer& trails = vis.V.TrailLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.Position));
        if (c.Height == 0) {
            EXPECT_EQ(ColumnWords(trails, c.Column), 0);
            continue;
        }
        EXPECT_EQ(ColumnWords(trails, c.Column), 2 * c.Height - 1);
        // Near: top byte 191, already faded once by 10 in this frame:
        // front flag 128 + opacity 53.
        EXPECT_EQ(trails.At(c.Column, c.Row), cantix::LayerWord(128 + 53, 200, 100, 0));
        EXPECT_NE(trails.At(c.Column, c.Row - (c.Height - 1)), 0u);
        EXPECT_EQ(trails.At(c.Column, c.Row - c.Height), 0u);
    }
    // Column 22 (10 sin = 9.99, 9.89, 9.70 for h16..h18, all far: theta 92.7,
    // 98.4, 104.1) holds h16 (row 100, height 9), h17 (row 100, 19) and, drawn
    // last, h18 (row round(3 cos 104.13) + 100 = 99, 9): rows 82..118, and at
    // row 99 the centre of h18: top byte 63 faded to 53, no front flag.
    EXPECT_EQ(ColumnWords(trails, 22), 37);
    EXPECT_EQ(trails.At(22, 99), cantix::LayerWord(53, 200, 100, 0));
}

TEST(VisSpectrum, BarOutsideTheLayerDrawsNothing) {
    TVisualization v;
    v.CreateVisSurfaces(50, 40);
    v.ApplyVisSettings(test::DefaultVisSettings());
    const cantix::Bgr c{1, 2, 3};
    const int spots[][3] = {{5, 0, 10},  {5, 40, 10}, {5, 10, 0},
                            {5, 10, 50}, {0, 10, 10}, {-3, 10, 10}};
    for (const auto& s : spots)
        v.DrawBar(true, 191, c, c, s[0], s[1], s[2]);
    EXPECT_EQ(NonZeroWords(v.TrailLayer()), 0);
}

TEST(VisSpectrum, SwitchingTheSpectrumOffClearsBothLayers) {
    Vis vis(245, 116, Only(false, true, false));
    for (int i = 0; i < 3; ++i)
        vis.Frame(SteadySound(100, 0).View());
    ASSERT_GT(NonZeroWords(vis.V.TrailLayer()), 0);
    vis.V.ApplyVisSettings(Only(false, false, false));
    EXPECT_EQ(NonZeroWords(vis.V.BarLayer()), 0);
    EXPECT_EQ(NonZeroWords(vis.V.TrailLayer()), 0);
}

// A spectrum whose channel 0 sums to sum (channel 1 silent).
SteadySound SpectrumSum(int sum) {
    SteadySound s(0, 0);
    for (int i = 0; i < cantix::SoundSamples && sum != 0; ++i) {
        const int v = std::clamp(sum, -128, 127);
        s.Spectrum[i] = static_cast<std::int8_t>(v);
        sum -= v;
    }
    return s;
}

TEST(VisStars, FirstPassComparesAgainst1000) {
    struct Case {
        int Sum;
        bool Stars;
    };
    for (const Case c : {Case{1400, false}, Case{1500, false}, Case{1600, true}}) {
        Vis vis(275, 200, Only(false, false, true));
        EXPECT_EQ(vis.V.StarsLastSum(), 1000);
        vis.Frame(SpectrumSum(c.Sum).View());
        EXPECT_EQ(vis.V.LastStarAttempts() > 0, c.Stars) << "sum " << c.Sum;
        EXPECT_EQ(LitPixels(vis.Screen) > 0, c.Stars) << "sum " << c.Sum;
        EXPECT_EQ(vis.V.StarsLastSum(), c.Sum);
    }
}

TEST(VisStars, SumOf500OrLessNeverDraws) {
    struct Case {
        int Sum;
        bool Stars;
    };
    for (const Case c : {Case{500, false}, Case{501, true}, Case{-3000, false}}) {
        Vis vis(275, 200, Only(false, false, true));
        vis.Frame(SpectrumSum(0).View()); // last sum 0, counted as 1 next
        vis.Frame(SpectrumSum(c.Sum).View());
        EXPECT_EQ(vis.V.LastStarAttempts() > 0, c.Stars) << "sum " << c.Sum;
    }
}

TEST(VisStars, BurstCountFor275x200) {
    struct Case {
        int Sum, Attempts;
    };
    // k = 1.0: round(ratio x 25) + 1 attempts, the ratio at most 6.
    for (const Case c : {Case{1520, 39}, Case{2000, 51}, Case{6000, 151}, Case{30000, 151}}) {
        Vis vis(275, 200, Only(false, false, true));
        vis.Settings.StarsColor = plat::Rgb(10, 20, 30);
        vis.Frame(SpectrumSum(c.Sum).View());
        EXPECT_EQ(vis.V.LastStarAttempts(), c.Attempts) << "sum " << c.Sum;
        const int lit = LitPixels(vis.Screen);
        EXPECT_GT(lit, 0);
        EXPECT_LE(lit, c.Attempts);
        int starColoured = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 275; ++x)
                starColoured += vis.Screen.Pixel(x, y) == plat::Rgb(10, 20, 30);
        EXPECT_EQ(starColoured, lit);
    }
}

// Every pass seeds the generator from the time of day and draws x, then y,
// for each attempt. At a fixed time both passes start from the same seed, so
// the second retries the first one's pixels (lit now, and left alone) first.
TEST(VisStars, EveryPassReseedsAndDrawsXBeforeY) {
    Vis vis(275, 200, Only(false, false, true));
    vis.Settings.StarsColor = plat::Rgb(200, 150, 100);
    // Pass 1: 1600 / 1000 = 1.6, n = round(1.6 x 25 x 1.0) = 40: 41 attempts.
    // Pass 2: 6000 / 1600 = 3.75, n = round(93.75) = 94: 95 attempts.
    const int attempts[] = {41, 95};
    vis.Frame(SpectrumSum(1600).View());
    ASSERT_EQ(vis.V.LastStarAttempts(), attempts[0]);
    vis.Frame(SpectrumSum(6000).View());
    ASSERT_EQ(vis.V.LastStarAttempts(), attempts[1]);
    plat::Bitmap24 expected(275, 200);
    plat::Random random(FixedTime());
    for (int i = 0; i < attempts[1]; ++i) {
        const int x = static_cast<int>(random.Below(275));
        const int y = static_cast<int>(random.Below(200));
        // A lit pixel is left alone; the first pass's stars have been
        // darkened by 16 once.
        if (expected.Pixel(x, y) != 0) continue;
        expected.SetPixel(x, y,
                          i < attempts[0] ? plat::Rgb(184, 134, 84) : plat::Rgb(200, 150, 100));
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 275; ++x)
            ASSERT_EQ(vis.Screen.Pixel(x, y), expected.Pixel(x, y)) << test::Where(x, y);
}

TEST(VisStars, NeverOverwriteALitPixel) {
    Vis vis(20, 10, Only(false, false, true));
    vis.V.VisBackground().Fill(plat::Rgb(1, 0, 0));
    vis.Frame(SpectrumSum(6000).View());
    EXPECT_GT(vis.V.LastStarAttempts(), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(vis.Screen.Pixel(x, y), plat::Rgb(1, 0, 0));
}

TEST(VisFrame, DarkenScreenLowersEveryByteBy12) {
    Vis vis(40, 30, Only(false, false, false));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            vis.Screen.SetPixel(x, y, plat::Rgb(x * 6, y * 8, 11));
    vis.V.InvalidateScreen();
    vis.V.DarkenScreen(vis.Screen, TVisualization::ScreenFade);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(vis.Screen.Pixel(x, y),
                      plat::Rgb(std::max(x * 6 - 12, 0), std::max(y * 8 - 12, 0), 0))
                << "(" << x << ", " << y << ")";
}

TEST(VisFrame, EmptySurfacesDrawNothingAndNeverFail) {
    struct Case {
        int W, H;
    };
    for (const Case c : {Case{0, 0}, Case{0, 40}, Case{40, 0}}) {
        TVisualization v;
        v.SetTimeSource(FixedTime);
        v.CreateVisSurfaces(c.W, c.H);
        v.ApplyVisSettings(test::DefaultVisSettings());
        v.SetHiddenWaves(0);
        plat::Bitmap24 screen(12, 9);
        screen.Fill(plat::Rgb(9, 8, 7));
        v.DrawVisFrame(SteadySound(100, 100).View(), test::DefaultVisSettings(), screen);
        v.DarkenScreen(screen, TVisualization::ScreenFade);
        EXPECT_EQ(test::Count(screen, plat::Rgb(9, 8, 7), screen.Bounds()), 12 * 9)
            << c.W << "x" << c.H;
    }
}

// Whatever else drew into the picture, the frame after InvalidateScreen
// rewrites all of it, as the plain passes do.
TEST(VisFrame, InvalidatedPictureIsRewrittenWhole) {
    VisSettings s = test::DefaultVisSettings();
    Vis plain(140, 90, s, TVisualization::PassMode::Plain);
    Vis tracked(140, 90, s, TVisualization::PassMode::Tracked);
    SoundSynth sound(SoundSynth::Kind::Music, 5);
    for (int frame = 0; frame < 40; ++frame) {
        const cantix::SoundView view = sound.Next();
        if (frame % 10 == 5) {
            for (Vis* v : {&plain, &tracked}) {
                v->Screen.FillRect(plat::Rect{frame, 3, frame + 50, 70}, plat::Rgb(1, 2, 3));
                v->V.InvalidateScreen();
            }
        }
        plain.Frame(view);
        tracked.Frame(view);
        ASSERT_EQ(0, std::memcmp(plain.Screen.Data(), tracked.Screen.Data(),
                                 static_cast<std::size_t>(plain.Screen.Stride()) * 90))
            << "frame " << frame;
    }
}

// The three ways of running the per-pixel work, over long runs of every kind
// of sound and every kernel the processor has, give the same pictures.
TEST(VisFrame, FusedAndTrackedFramesEqualThePlainOnes) {
    struct Case {
        int W, H;
        SoundSynth::Kind Kind;
        int SpecFade;
    };
    const Case cases[] = {{275, 116, SoundSynth::Kind::Music, 10},
                          {301, 157, SoundSynth::Kind::Noise, 3},
                          {97, 61, SoundSynth::Kind::Music, 1},
                          {517, 203, SoundSynth::Kind::Music, 20},
                          // More tiles in a row than one 64-tile word holds,
                          // the spectrum's runs crossing the words' border.
                          {1100, 90, SoundSynth::Kind::Music, 5}};
    for (const Case& c : cases) {
        for (auto level : {cantix::KernelLevel::Portable, cantix::KernelLevel::Ssse3,
                           cantix::KernelLevel::Avx2}) {
            if (!cantix::KernelLevelSupported(level)) continue;
            VisSettings s = test::DefaultVisSettings();
            s.SpecFade = c.SpecFade;
            s.SunSize = 8;
            Vis plain(c.W, c.H, s, TVisualization::PassMode::Plain);
            Vis fused(c.W, c.H, s, TVisualization::PassMode::Fused);
            Vis tracked(c.W, c.H, s, TVisualization::PassMode::Tracked);
            for (Vis* v : {&plain, &fused, &tracked}) {
                v->V.SetKernelLevel(level);
                v->V.SetHiddenWaves(0);
            }
            SoundSynth sound(c.Kind, 7);
            for (int frame = 0; frame < 120; ++frame) {
                const cantix::SoundView view = sound.Next();
                // Effects switched off and on (with the settings applied, as
                // the viewer does), and a fade-out tick now and then.
                if (frame == 60 || frame == 90) {
                    VisSettings t = s;
                    t.ShowSpec = frame == 90;
                    t.ShowSun = frame == 90;
                    for (Vis* v : {&plain, &fused, &tracked}) {
                        v->Settings = t;
                        v->V.ApplyVisSettings(t);
                    }
                }
                for (Vis* v : {&plain, &fused, &tracked}) {
                    v->Frame(view);
                    if (frame % 25 == 24) v->V.DarkenScreen(v->Screen, TVisualization::ScreenFade);
                }
                SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " frame " +
                             std::to_string(frame) + " " + cantix::KernelsFor(level).Name);
                for (const Vis* v : {&fused, &tracked}) {
                    ASSERT_EQ(0,
                              std::memcmp(plain.Screen.Data(), v->Screen.Data(),
                                          static_cast<std::size_t>(plain.Screen.Stride()) * c.H));
                    ASSERT_EQ(plain.V.TrailLayer().Pixels, v->V.TrailLayer().Pixels);
                    ASSERT_EQ(plain.V.BarLayer().Pixels, v->V.BarLayer().Pixels);
                    ASSERT_EQ(
                        0, std::memcmp(plain.V.VisBackground().Data(), v->V.VisBackground().Data(),
                                       static_cast<std::size_t>(plain.Screen.Stride()) * c.H));
                }
            }
            EXPECT_GT(LitPixels(plain.Screen), 0);
        }
    }
}

} // namespace
