// The visualisation in the text area: its surfaces follow the picture's size,
// its settings come from the live store, and its frames are drawn into the
// picture and shown at once.
#include "viewer/form1.h"

namespace cantix {

void ReadLiveVisSettings(const TSettings& c, VisSettings& into) {
    using I = TSettingId;
    into.StarsColor = c.Colour(I::StarsColor);
    into.Activity = c.Int(I::Activity);
    into.SpecSpeed = c.Int(I::SpecSpeed);
    into.ShowSun = c.Flag(I::ShowSun);
    into.ShowSpec = c.Flag(I::ShowSpec);
    into.ShowStars = c.Flag(I::ShowStars);
}

VisSettings VisSettingsOf(const TSettings& c) {
    using I = TSettingId;
    VisSettings s;
    s.Shape1Color = c.Colour(I::Shape1Color);
    s.Shape4Color = c.Colour(I::Shape4Color);
    s.Shape5Color = c.Colour(I::Shape5Color);
    s.Shape6Color = c.Colour(I::Shape6Color);
    s.Complexity = c.Int(I::Complexity);
    s.Waves = c.Int(I::Waves);
    s.SunSize = c.Int(I::SunSize);
    s.SpecSize = c.Int(I::SpecSize);
    s.SpecFade = c.Int(I::SpecFade);
    ReadLiveVisSettings(c, s);
    return s;
}

void TForm1::CreateVisSurfaces() {
    // The picture has the text area's size (cut at the largest picture kept),
    // and the frames compose into it pixel for pixel.
    const plat::Bitmap24& picture = Image11.Picture();
    Vis.CreateVisSurfaces(picture.Width(), picture.Height());
}

void TForm1::DrawVisFrame(const SoundView& sound) {
    // Only the values that act at once are read for a frame; the derived ones
    // were taken when the settings were applied.
    VisSettings live;
    ReadLiveVisSettings(Config(), live);
    Vis.DrawVisFrame(sound, live, Image11.Picture());
    RepaintImage11();
}

void TForm1::DarkenScreen(int amount) {
    Vis.DarkenScreen(Image11.Picture(), amount);
}

void TForm1::RepaintImage11() {
    // Only the text area's picture goes to the screen; the frame around it is
    // composed again only when it changed.
    PresentControl(Image11);
}

namespace {
// A fade-out hides waves up to this count, above the largest Waves setting.
constexpr int FadedOutWaves = 32;
} // namespace

void TForm1::HideAllWaves() {
    Vis.SetHiddenWaves(Config().Waves());
}

void TForm1::ResetWaveSpread() {
    Vis.SetWaveSpread(1.0);
}

void TForm1::FollowPlayState(int playState) {
    if (playState > 0 && LastPlayState == 0) {
        WavesFadingIn = true;
        WavesFadingOut = false;
        HideAllWaves();
    }
    if (playState == 0 && LastPlayState > 0) {
        WavesFadingOut = true;
        WavesFadingIn = false;
    }
    if (WavesFadingOut) {
        // The frozen last frame fades to black while the host renders nothing.
        DarkenScreen(TVisualization::ScreenFade);
        RepaintImage11();
        Vis.SetHiddenWaves(Vis.HiddenWaves() + 1);
        if (Vis.HiddenWaves() >= FadedOutWaves) WavesFadingOut = false;
    }
    if (WavesFadingIn) {
        Vis.SetHiddenWaves(Vis.HiddenWaves() - 1);
        if (Vis.HiddenWaves() <= 0) WavesFadingIn = false;
    }
    LastPlayState = playState;
}

} // namespace cantix
