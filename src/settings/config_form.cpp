#include "settings/config_form.h"

namespace cantix {

TConfigForm::TConfigForm() {
    SetCaption("Configuration");
    // The dialog's own size, centred on the screen.
    const plat::Size screen = plat::ScreenSize();
    SetBounds((screen.Width - 420) / 2, (screen.Height - 330) / 2, 420, 330);
    StaticText1.Font = plat::FontSpec{"MS Sans Serif", 10, 0x00FF00, 0};
    StaticText2.Font = plat::FontSpec{"MS Sans Serif", 10, 0xFFFFFF, plat::fsBold};
    StaticText1.BackColor = Shape2.BrushColor();
    StaticText2.BackColor = Shape3.BrushColor();
}

void TConfigForm::SetShape2Color(plat::Color c) {
    Shape2.SetBrushColor(c);
    StaticText1.BackColor = c;
}

void TConfigForm::SetShape3Color(plat::Color c) {
    Shape3.SetBrushColor(c);
    StaticText2.BackColor = c;
}

plat::FontSpec TConfigForm::NormalFont() const {
    plat::FontSpec f = StaticText1.Font;
    f.Size = SpinEdit1.Value(); // the painter takes the size from the spin box
    return f;
}

plat::FontSpec TConfigForm::SpecialFont() const {
    plat::FontSpec f = StaticText2.Font;
    f.Size = SpinEdit2.Value();
    return f;
}

void TConfigForm::ReadSetList(const std::string& pluginDirectory) {
    // Named settings sets are not stored yet: the list stays as it is.
    (void)pluginDirectory;
}

int FontStyleToInt(int style) {
    int bits = 0;
    if (style & plat::fsBold) bits += 1;
    if (style & plat::fsItalic) bits += 2;
    if (style & plat::fsUnderline) bits += 4;
    if (style & plat::fsStrikeOut) bits += 8;
    return bits;
}

namespace {

using F = TConfigForm;
using K = SettingKind;

#define SPIN(key, ctl, def)                                                                        \
    SettingEntry {                                                                                 \
        key, K::Integer, def, nullptr, [](const F& f) { return f.ctl.Value(); },                   \
            [](F& f, int v) { f.ctl.SetValue(v); }, nullptr, nullptr                               \
    }
#define FLAG(key, ctl, def)                                                                        \
    SettingEntry {                                                                                 \
        key, K::Flag, def, nullptr, [](const F& f) { return f.ctl.Checked() ? 1 : 0; },            \
            [](F& f, int v) { f.ctl.SetChecked(v != 0); }, nullptr, nullptr                        \
    }
#define SWATCH(key, ctl, def)                                                                      \
    SettingEntry {                                                                                 \
        key, K::Colour, def, nullptr,                                                              \
            [](const F& f) { return static_cast<int>(f.ctl.BrushColor()); },                       \
            [](F& f, int v) { f.ctl.SetBrushColor(static_cast<plat::Color>(v)); }, nullptr,        \
            nullptr                                                                                \
    }

} // namespace

const std::vector<SettingEntry>& UserSettings() {
    static const std::vector<SettingEntry> table = {
        SPIN("Font1Size", SpinEdit1, 10),
        SPIN("Font2Size", SpinEdit2, 10),
        {"Font1Name", K::Text, 0, "MS Sans Serif", nullptr, nullptr,
         [](const F& f) { return f.StaticText1.Font.Name; },
         [](F& f, const std::string& v) { f.StaticText1.Font.Name = v; }},
        {"Font2Name", K::Text, 0, "MS Sans Serif", nullptr, nullptr,
         [](const F& f) { return f.StaticText2.Font.Name; },
         [](F& f, const std::string& v) { f.StaticText2.Font.Name = v; }},
        {"Font1Color", K::Colour, 0x00FF00, nullptr,
         [](const F& f) { return static_cast<int>(f.StaticText1.Font.FontColor); },
         [](F& f, int v) { f.StaticText1.Font.FontColor = static_cast<plat::Color>(v); }, nullptr,
         nullptr},
        {"Font2Color", K::Colour, 0xFFFFFF, nullptr,
         [](const F& f) { return static_cast<int>(f.StaticText2.Font.FontColor); },
         [](F& f, int v) { f.StaticText2.Font.FontColor = static_cast<plat::Color>(v); }, nullptr,
         nullptr},
        {"Font1Style", K::FontStyle, 0, nullptr,
         [](const F& f) { return FontStyleToInt(f.StaticText1.Font.Style); },
         [](F& f, int v) { f.StaticText1.Font.Style = v & 15; }, nullptr, nullptr},
        {"Font2Style", K::FontStyle, 1, nullptr,
         [](const F& f) { return FontStyleToInt(f.StaticText2.Font.Style); },
         [](F& f, int v) { f.StaticText2.Font.Style = v & 15; }, nullptr, nullptr},
        FLAG("AdjustSpecial", CheckBox3, 1),
        FLAG("AdjustLineH", CheckBox4, 1),
        FLAG("Centered", CheckBox2, 1),
        {"Mode", K::Integer, 2, nullptr, [](const F& f) { return f.ComboBox1.ItemIndex(); },
         [](F& f, int v) { f.ComboBox1.SetItemIndex(v); }, nullptr, nullptr},
        SPIN("LineHeight", SpinEdit3, 30),
        SPIN("Attraction", SpinEdit4, 10),
        {"Shape2Color", K::Colour, 0x000000, nullptr,
         [](const F& f) { return static_cast<int>(f.Shape2.BrushColor()); },
         [](F& f, int v) { f.SetShape2Color(static_cast<plat::Color>(v)); }, nullptr, nullptr},
        {"Shape3Color", K::Colour, 0x400040, nullptr,
         [](const F& f) { return static_cast<int>(f.Shape3.BrushColor()); },
         [](F& f, int v) { f.SetShape3Color(static_cast<plat::Color>(v)); }, nullptr, nullptr},
        {"LyricsPath", K::Text, 0, "", nullptr, nullptr, [](const F& f) { return f.Edit1.Text(); },
         [](F& f, const std::string& v) { f.Edit1.SetText(v); }},
        FLAG("StayOnTop", CheckBox1, 0),
        FLAG("EditAfterTT", CheckBox5, 1),
        FLAG("ShowLyric", CheckBox6, 0),
        {"VisPerform", K::Integer, 8, nullptr, [](const F& f) { return f.TrackBar1.Position(); },
         [](F& f, int v) { f.TrackBar1.SetPosition(v); }, nullptr, nullptr},
        SWATCH("Shape1Color", Shape1, 0x00FFFF),
        SWATCH("Shape4Color", Shape4, 0x000060),
        SWATCH("Shape5Color", Shape5, 0xFFFF40),
        SWATCH("Shape6Color", Shape6, 0x008000),
        SWATCH("StarsColor", Shape7, 0xFFFFFF),
        SPIN("Complexity", SpinEdit5, 20),
        SPIN("Waves", SpinEdit6, 13),
        SPIN("SunSize", SpinEdit7, 5),
        SPIN("Activity", SpinEdit11, 5),
        SPIN("SpecSize", SpinEdit8, 5),
        SPIN("SpecFade", SpinEdit9, 10),
        SPIN("SpecSpeed", SpinEdit10, 3),
        FLAG("ShowSun", CheckBox7, 1),
        FLAG("ShowSpec", CheckBox8, 1),
        FLAG("ShowStars", CheckBox9, 1),
        FLAG("ShowTitle", CheckBox10, 1),
        FLAG("UseSkinSet", CheckBox11, 1),
    };
    return table;
}

#undef SPIN
#undef FLAG
#undef SWATCH

} // namespace cantix
