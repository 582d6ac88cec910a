// The visualisation in the text area: its surfaces follow the picture's size,
// its settings come from the live store, and its frames are drawn into the
// picture and shown at once.
#include "settings/config_form.h"
#include "viewer/form1.h"

namespace cantix {

void ReadLiveVisSettings(const TConfigForm& c, VisSettings& into) {
    into.StarsColor = c.Shape7.BrushColor();
    into.Activity = c.SpinEdit11.Value();
    into.SpecSpeed = c.SpinEdit10.Value();
    into.ShowSun = c.CheckBox7.Checked();
    into.ShowSpec = c.CheckBox8.Checked();
    into.ShowStars = c.CheckBox9.Checked();
}

VisSettings VisSettingsOf(const TConfigForm& c) {
    VisSettings s;
    s.Shape1Color = c.Shape1.BrushColor();
    s.Shape4Color = c.Shape4.BrushColor();
    s.Shape5Color = c.Shape5.BrushColor();
    s.Shape6Color = c.Shape6.BrushColor();
    s.Complexity = c.SpinEdit5.Value();
    s.Waves = c.SpinEdit6.Value();
    s.SunSize = c.SpinEdit7.Value();
    s.SpecSize = c.SpinEdit8.Value();
    s.SpecFade = c.SpinEdit9.Value();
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

} // namespace cantix
