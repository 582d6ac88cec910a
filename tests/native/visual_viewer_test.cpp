// The visualisation in the viewer, driven through the exported module: frames
// drawn from the sound data in the module record, the settings taken from the
// store, the poll timer's wave fade, and the surfaces following the text area.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "settings/config_form.h"
#include "support/harness.h"
#include "support/pixels.h"
#include "support/sound_synth.h"

namespace {

using cantix::dmLyric;
using cantix::dmVisualization;
using cantix::TVisualization;
using test::Harness;
using test::SoundSynth;

constexpr const char* Song = "C:\\Music\\Band - Song.mp3";
constexpr const char* Lyric = "C:\\Winamp\\Band - Song.lrc"; // the current directory is C:\Winamp

// The plug-in running in visualisation mode after its first tick.
struct VisFixture : Harness {
    explicit VisFixture(const std::string& ini = "", bool playing = true) {
        WriteFile(IniPath, "[Cantorama]\r\n" + ini);
        PlaySong(Song, "Band - Song", 200, playing);
        Init();
        Tick();
    }
    const plat::Bitmap24& Picture() { return Viewer().Image11.Picture(); }
    int Paints() { return Desk().Find(Viewer().Handle())->Paints; }
    // The window as it shows, cut to the text area.
    plat::Bitmap24 ShownArea() {
        plat::Bitmap24 back(Viewer().Width(), Viewer().Height());
        Viewer().PaintWindow(back);
        const plat::ImageControl& area = Viewer().Image11;
        plat::Bitmap24 out(area.Width(), area.Height());
        for (int y = 0; y < out.Height(); ++y)
            for (int x = 0; x < out.Width(); ++x)
                out.SetPixel(x, y, back.Pixel(area.Left() + x, area.Top() + y));
        return out;
    }
    // One render call of the host with these sound data in the record.
    void RenderWith(const cantix::SoundView& sound) {
        WriteSound(sound);
        Render();
    }
};

int LitBytes(const plat::Bitmap24& b) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int i = 0; i < 3 * b.Width(); ++i)
            n += b.Row(y)[i] != 0;
    return n;
}

using test::FirstDifference;

TEST(VisualisationInViewer, FramesComeFromTheSoundDataInTheModuleRecord) {
    VisFixture h;
    ASSERT_EQ(h.S().DisplayMode, dmVisualization);
    // An independent copy of the visualisation as it stands, run over whole
    // surfaces, fed the same sound directly; and one fed silence.
    TVisualization reference = h.Viewer().Vis;
    reference.SetPassMode(TVisualization::PassMode::Plain);
    TVisualization silent = reference;
    plat::Bitmap24 expected = h.Picture();
    plat::Bitmap24 quiet = h.Picture();
    const cantix::VisSettings settings = cantix::VisSettingsOf(h.Settings());
    SoundSynth music(SoundSynth::Kind::Music, 3);
    for (int frame = 0; frame < 40; ++frame) {
        const cantix::SoundView sound = music.Next();
        const int paints = h.Paints();
        h.RenderWith(sound);
        EXPECT_EQ(h.Paints(), paints + 1) << "frame " << frame << " is shown at once";
        reference.DrawVisFrame(sound, settings, expected);
        silent.DrawVisFrame({}, settings, quiet);
        const plat::Bitmap24 shown = h.ShownArea();
        ASSERT_EQ(FirstDifference(shown, expected), "") << "frame " << frame;
    }
    EXPECT_GT(LitBytes(expected), expected.Width() * expected.Height() / 20);
    EXPECT_NE(FirstDifference(expected, quiet), "") << "the sound shapes the picture";
}

// A host's audio thread renders: each call hands its sound over, and the
// viewer's thread draws one frame from the latest sound handed over, the one
// a render call on its own thread with that sound draws.
TEST(VisualisationInViewer, FramesFromAnotherThreadDrawTheLatestSoundOnce) {
    VisFixture h;
    ASSERT_EQ(h.S().DisplayMode, dmVisualization);
    TVisualization reference = h.Viewer().Vis;
    reference.SetPassMode(TVisualization::PassMode::Plain);
    TVisualization older = reference;
    plat::Bitmap24 expected = h.Picture();
    plat::Bitmap24 fromOlder = h.Picture();
    const cantix::VisSettings settings = cantix::VisSettingsOf(h.Settings());
    SoundSynth music(SoundSynth::Kind::Music, 5);
    std::vector<std::vector<std::int8_t>> kept;
    cantix::SoundView last;
    for (int call = 0; call < 3; ++call) {
        const cantix::SoundView sound = music.Next();
        h.WriteSound(sound);
        h.RenderFromThread();
        if (call == 0) older.DrawVisFrame(sound, settings, fromOlder);
        // The synthesiser reuses its buffers: keep this call's copy.
        kept.emplace_back(sound.Spectrum,
                          sound.Spectrum + cantix::SoundChannels * cantix::SoundSamples);
        kept.emplace_back(sound.Waveform,
                          sound.Waveform + cantix::SoundChannels * cantix::SoundSamples);
        last = {kept[kept.size() - 2].data(), kept.back().data()};
    }
    const int paints = h.Paints();
    h.Desk().DispatchPosted();
    EXPECT_EQ(h.Paints(), paints + 1) << "three calls, one frame";
    reference.DrawVisFrame(last, settings, expected);
    EXPECT_EQ(FirstDifference(h.ShownArea(), expected), "");
    EXPECT_NE(FirstDifference(expected, fromOlder), "") << "an older sound draws another frame";
}

TEST(VisualisationInViewer, ApplyingDerivesTheParametersFromTheStore) {
    VisFixture h("Complexity=30\r\nWaves=20\r\nSunSize=10\r\nSpecSize=1\r\nSpecFade=4\r\n"
                 "Shape1Color=1193046\r\nShape6Color=65280\r\n"); // 0x123456, green
    const cantix::VisParameters& p = h.Viewer().Vis.Parameters();
    EXPECT_EQ(p.SunPoints, 300);
    EXPECT_DOUBLE_EQ(p.SunThreshold, 7.0);
    EXPECT_EQ(p.SunWaveCount, 20);
    EXPECT_DOUBLE_EQ(p.SunScale, 2.0);
    EXPECT_DOUBLE_EQ(p.SpecScale, 0.2);
    EXPECT_EQ(p.SpecFadeStep, 4);
    EXPECT_EQ(p.SunInnerColor.Red, 0x56);
    EXPECT_EQ(p.SunInnerColor.Green, 0x34);
    EXPECT_EQ(p.SunInnerColor.Blue, 0x12);
    EXPECT_EQ(p.SpecOuterColor.Green, 0xFF);
    EXPECT_EQ(p.SpecOuterColor.Red + p.SpecOuterColor.Blue, 0);
}

TEST(VisualisationInViewer, ShowFlagsActAtTheNextFrameDerivedValuesWhenApplied) {
    // The spectrum is off from the start, so its layers stay empty.
    VisFixture h("ShowSpec=0\r\nComplexity=30\r\n");
    SoundSynth music(SoundSynth::Kind::Music);
    for (int i = 0; i < 30; ++i)
        h.RenderWith(music.Next());
    ASSERT_GT(LitBytes(h.ShownArea()), 0);
    // Sun and stars off in the store: the picture is black within 16 frames,
    // with no apply in between; a derived value waits for one.
    h.Settings().SetInt(cantix::TSettingId::ShowSun, 0);
    h.Settings().SetInt(cantix::TSettingId::ShowStars, 0);
    h.Config().SpinEdit5.SetValue(10);
    for (int i = 0; i < 15; ++i)
        h.RenderWith(music.Next());
    EXPECT_GT(LitBytes(h.ShownArea()), 0) << "what the sun drew last fades by 16 a frame";
    h.RenderWith(music.Next());
    EXPECT_EQ(LitBytes(h.ShownArea()), 0);
    const cantix::VisParameters& p = h.Viewer().Vis.Parameters();
    EXPECT_EQ(p.SunPoints, 300);
    h.P().UpdateSongView(); // as the dialog's Ok does
    EXPECT_EQ(p.SunPoints, 100);
}

TEST(VisualisationInViewer, ApplyingWithTheSpectrumOffClearsBarsAndTrails) {
    VisFixture h;
    SoundSynth music(SoundSynth::Kind::Music);
    for (int i = 0; i < 20; ++i)
        h.RenderWith(music.Next());
    const auto nonZero = [](const cantix::TVisLayer& layer) {
        int n = 0;
        for (std::uint32_t w : layer.Pixels)
            n += w != 0;
        return n;
    };
    ASSERT_GT(nonZero(h.Viewer().Vis.TrailLayer()), 0);
    h.Settings().SetInt(cantix::TSettingId::ShowSpec, 0);
    h.P().UpdateSongView();
    EXPECT_EQ(nonZero(h.Viewer().Vis.BarLayer()), 0);
    EXPECT_EQ(nonZero(h.Viewer().Vis.TrailLayer()), 0);
}

TEST(VisualisationInViewer, WhatAnotherModeDrewIsOverwrittenByTheNextFrame) {
    // The lyric painter, and a painter that draws into the picture's own
    // memory while the about screen shows.
    for (cantix::TDisplayMode other : {dmLyric, cantix::dmAbout}) {
        SCOPED_TRACE(static_cast<int>(other));
        // Nothing lit: every later frame is black, and the visualisation
        // knows the picture is black too.
        VisFixture h("ShowSun=0\r\nShowSpec=0\r\nShowStars=0\r\nShape2Color=255\r\n");
        for (int i = 0; i < 20; ++i)
            h.RenderWith({});
        ASSERT_EQ(LitBytes(h.ShownArea()), 0);
        h.Viewer().SetDisplayMode(other);
        h.Viewer().RepaintView();
        if (other == cantix::dmAbout)
            h.Viewer().Image11.Picture().FillRect({40, 10, 90, 30}, 0x00FF00);
        ASSERT_GT(LitBytes(h.Picture()), 0);
        // Back without the settings being applied.
        h.Viewer().SetDisplayMode(dmVisualization);
        h.RenderWith({});
        EXPECT_EQ(LitBytes(h.ShownArea()), 0);
    }
}

TEST(VisualisationInViewer, FullScreenRecreatesTheSurfacesAtTheScreenSize) {
    struct Case {
        const char* how;
        bool stored;
        plat::Size screen;
    };
    for (Case c : {Case{"menu", false, {1024, 768}}, Case{"stored flag", true, {1024, 768}},
                   Case{"menu", false, {1280, 1024}}}) {
        SCOPED_TRACE(c.how + std::string(" ") + std::to_string(c.screen.Width));
        Harness h;
        h.Desk().SetScreen(c.screen);
        h.WriteFile(Harness::IniPath,
                    std::string("[Cantorama]\r\nFullScreen=") + (c.stored ? "1" : "0") + "\r\n");
        h.PlaySong(Song, "Band - Song", 200);
        h.Init();
        h.Tick();
        ASSERT_EQ(h.S().DisplayMode, dmVisualization);
        if (!c.stored) {
            SoundSynth music(SoundSynth::Kind::Music);
            for (int i = 0; i < 10; ++i) {
                h.WriteSound(music.Next());
                h.Render();
            }
            h.Viewer().FullScreen1Click();
        }
        ASSERT_TRUE(h.Viewer().FullScreen1.Checked());
        const TVisualization& vis = h.Viewer().Vis;
        const int w = c.screen.Width + 1, hgt = c.screen.Height;
        EXPECT_EQ(h.Viewer().Image11.Picture().Width(), w);
        EXPECT_EQ(h.Viewer().Image11.Picture().Height(), hgt);
        EXPECT_EQ(vis.VisBackground().Width(), w);
        EXPECT_EQ(vis.VisBackground().Height(), hgt);
        EXPECT_EQ(vis.BarLayer().Width, w);
        EXPECT_EQ(vis.BarLayer().Height, hgt);
        EXPECT_EQ(vis.TrailLayer().Width, w);
        EXPECT_EQ(vis.TrailLayer().Height, hgt);
        EXPECT_EQ(vis.SpecRadius(), (w - 45) / 2);
        EXPECT_EQ(vis.SpecBins(), 575);
        // A frame then lights the picture around the middle of the screen.
        SoundSynth music(SoundSynth::Kind::Music, 9);
        for (int i = 0; i < 5; ++i) {
            h.WriteSound(music.Next());
            h.Render();
        }
        const plat::Bitmap24& pic = h.Viewer().Image11.Picture();
        int lit = 0;
        for (int y = hgt / 2 - 40; y < hgt / 2 + 40; ++y)
            for (int x = w / 2 - 40; x < w / 2 + 40; ++x)
                lit += pic.Pixel(x, y) != 0;
        EXPECT_GT(lit, 0);
    }
}

// One step of a playback script and the fade's state after it.
struct FadeStep {
    const char* what;
    int play; // 1 start, 0 stop, -1 leave
    int ticks;
    int hiddenWaves;
    bool fadingIn, fadingOut;
};

TEST(WaveFade, FollowsPlaybackTickByTick) {
    VisFixture h; // Waves 13; the first tick saw the song playing
    const FadeStep script[] = {
        {"first tick: one wave shows", -1, 0, 12, true, false},
        {"fading in", -1, 4, 8, true, false},
        {"stop during the fade-in: out from where it stands", 0, 1, 9, false, true},
        {"fading out", -1, 22, 31, false, true},
        {"reaches 32", -1, 1, 32, false, false},
        {"32 held", -1, 10, 32, false, false},
        {"a new start fades in from Waves", 1, 1, 12, true, false},
        {"stopped again at once", 0, 1, 13, false, true},
        {"a start during the fade-out", 1, 1, 12, true, false},
        {"all shown", -1, 12, 0, false, false},
        {"0 held", -1, 5, 0, false, false},
    };
    for (const FadeStep& s : script) {
        if (s.play == 1) h.Host().Play();
        if (s.play == 0) h.Host().Stop();
        h.Tick(s.ticks);
        EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), s.hiddenWaves) << s.what;
        EXPECT_EQ(h.Viewer().WavesFadingIn, s.fadingIn) << s.what;
        EXPECT_EQ(h.Viewer().WavesFadingOut, s.fadingOut) << s.what;
    }
}

TEST(WaveFade, FadeOutDarkensTheShownPictureBy12ATickToBlack) {
    VisFixture h;
    h.Tick(12); // the fade-in ends: the fade-out will run 32 ticks
    SoundSynth music(SoundSynth::Kind::Music);
    for (int i = 0; i < 30; ++i)
        h.RenderWith(music.Next());
    h.Host().Stop();
    plat::Bitmap24 before = h.ShownArea();
    ASSERT_GT(LitBytes(before), 0);
    for (int tick = 0; tick < 22; ++tick) {
        const int paints = h.Paints();
        h.Tick();
        EXPECT_EQ(h.Paints(), paints + 1) << "tick " << tick;
        const plat::Bitmap24 after = h.ShownArea();
        for (int y = 0; y < before.Height(); ++y)
            for (int i = 0; i < 3 * before.Width(); ++i) {
                const int was = before.Row(y)[i];
                ASSERT_EQ(after.Row(y)[i], was > 12 ? was - 12 : 0)
                    << "tick " << tick << ", row " << y << ", byte " << i;
            }
        before = after;
    }
    EXPECT_EQ(LitBytes(before), 0) << "22 ticks of 12 take any byte to 0";
}

TEST(WaveFade, AStartInLyricModeIsSeenAtTheFirstTickOfTheVisualisation) {
    Harness h;
    h.WriteFile(Harness::IniPath, "[Cantorama]\r\nShowLyric=1\r\n");
    h.WriteFile(Lyric, "[00:10]One\r\n");
    h.PlaySong(Song, "Band - Song", 200);
    h.Init();
    h.Tick(5);
    ASSERT_EQ(h.S().DisplayMode, dmLyric);
    EXPECT_FALSE(h.Viewer().WavesFadingIn);
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 13);
    // A song without a lyric, still playing: the fade starts there.
    h.PlaySong("C:\\Music\\Other.mp3", "Other", 100);
    h.Tick();
    ASSERT_EQ(h.S().DisplayMode, dmVisualization);
    EXPECT_TRUE(h.Viewer().WavesFadingIn);
    EXPECT_EQ(h.Viewer().Vis.HiddenWaves(), 12);
}

TEST(WaveFade, ASongChangeResetsTheSpread) {
    VisFixture h;
    // A loud, jagged wave spreads the rings out frame by frame.
    test::SteadySound jagged(0, 0);
    for (int i = 0; i < cantix::SoundSamples; ++i)
        jagged.Waveform[i] = static_cast<std::int8_t>(i % 2 ? 120 : -120);
    for (int i = 0; i < 5; ++i)
        h.RenderWith(jagged.View());
    ASSERT_GT(h.Viewer().Vis.WaveSpread(), 2.0);
    h.PlaySong("C:\\Music\\Other.mp3", "Other", 100);
    h.Tick();
    EXPECT_DOUBLE_EQ(h.Viewer().Vis.WaveSpread(), 1.0);
}

} // namespace
