#pragma once
// The configuration dialog TConfigForm. Its controls are the live settings
// store: every reader reads the control at the moment it needs the value. The
// dialog's tabs, pickers and coupling rules come with the dialog itself; here
// are the controls that hold the 38 user settings, with their ranges.
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/window.h"

namespace cantix {

class TConfigForm : public plat::Form {
public:
    TConfigForm();

    // --- Lyrics tab ---
    plat::SpinEdit SpinEdit1{5, 30, 10}; // Font1Size
    plat::SpinEdit SpinEdit2{5, 30, 10}; // Font2Size
    plat::StaticText StaticText1;   // Font1Name, Font1Color, Font1Style; background Shape2Color
    plat::StaticText StaticText2;   // Font2Name, Font2Color, Font2Style; background Shape3Color
    plat::CheckBox CheckBox3{true}; // AdjustSpecial
    plat::CheckBox CheckBox4{true}; // AdjustLineH
    plat::CheckBox CheckBox2{true}; // Centered
    plat::ComboBox ComboBox1{{"One Line", "Line Scrolling", "Smooth Scrolling"}, 2}; // Mode
    plat::SpinEdit SpinEdit3{6, 70, 30};                                             // LineHeight
    plat::Shape Shape2{0x000000};                                                    // Shape2Color
    plat::Shape Shape3{0x400040};                                                    // Shape3Color
    // --- Common tab ---
    plat::SpinEdit SpinEdit4{1, 50, 10}; // Attraction
    plat::Edit Edit1;                    // LyricsPath
    plat::CheckBox CheckBox1{false};     // StayOnTop
    plat::CheckBox CheckBox5{true};      // EditAfterTT
    plat::CheckBox CheckBox6{false};     // ShowLyric
    plat::TrackBar TrackBar1{0, 12, 8};  // VisPerform
    plat::CheckBox CheckBox10{true};     // ShowTitle
    // --- Visualization tab ---
    plat::Shape Shape1{0x00FFFF};        // Shape1Color (sun)
    plat::Shape Shape4{0x000060};        // Shape4Color (sun)
    plat::Shape Shape5{0xFFFF40};        // Shape5Color (spectrum)
    plat::Shape Shape6{0x008000};        // Shape6Color (spectrum)
    plat::Shape Shape7{0xFFFFFF};        // StarsColor
    plat::SpinEdit SpinEdit5{2, 57, 20}; // Complexity
    plat::SpinEdit SpinEdit6{3, 30, 13}; // Waves
    plat::SpinEdit SpinEdit7{1, 20, 5};  // SunSize
    plat::SpinEdit SpinEdit11{1, 20, 5}; // Activity
    plat::SpinEdit SpinEdit8{1, 10, 5};  // SpecSize
    plat::SpinEdit SpinEdit9{1, 20, 10}; // SpecFade
    plat::SpinEdit SpinEdit10{1, 10, 3}; // SpecSpeed
    plat::CheckBox CheckBox7{true};      // ShowSun
    plat::CheckBox CheckBox8{true};      // ShowSpec
    plat::CheckBox CheckBox9{true};      // ShowStars
    // --- Settings tab ---
    plat::CheckBox CheckBox11{true};   // UseSkinSet
    std::vector<std::string> SetNames; // the list of named sets

    // Refills the list of named sets from the sets file beside plugin.ini.
    void ReadSetList(const std::string& pluginDirectory);

    // Setting colours through these keeps each sample's background equal to
    // its swatch.
    void SetShape2Color(plat::Color c);
    void SetShape3Color(plat::Color c);

    // Readers by plugin.ini key.
    int Font1Size() const { return SpinEdit1.Value(); }
    int Font2Size() const { return SpinEdit2.Value(); }
    plat::FontSpec NormalFont() const;  // Font1Name, Font1Size, Font1Color, Font1Style
    plat::FontSpec SpecialFont() const; // Font2Name, Font2Size, Font2Color, Font2Style
    bool Centered() const { return CheckBox2.Checked(); }
    int Mode() const { return ComboBox1.ItemIndex(); } // -1 when none is selected
    int LineHeight() const { return SpinEdit3.Value(); }
    int Attraction() const { return SpinEdit4.Value(); }
    // The painter reads the text backgrounds from the samples.
    plat::Color Shape2Color() const { return StaticText1.BackColor; }
    plat::Color Shape3Color() const { return StaticText2.BackColor; }
    const std::string& LyricsPath() const { return Edit1.Text(); }
    bool StayOnTop() const { return CheckBox1.Checked(); }
    bool EditAfterTT() const { return CheckBox5.Checked(); }
    bool ShowLyric() const { return CheckBox6.Checked(); }
    int VisPerform() const { return TrackBar1.Position(); }
    int Waves() const { return SpinEdit6.Value(); }
    bool ShowTitle() const { return CheckBox10.Checked(); }
    bool UseSkinSet() const { return CheckBox11.Checked(); }
};

// One user setting as plugin.ini holds it.
enum class SettingKind { Integer, Flag, Colour, FontStyle, Text };

struct SettingEntry {
    const char* Key;
    SettingKind Kind;
    int Default;             // for every kind but Text
    const char* TextDefault; // for Text
    int (*GetInt)(const TConfigForm&);
    void (*SetInt)(TConfigForm&, int);
    std::string (*GetText)(const TConfigForm&);
    void (*SetText)(TConfigForm&, const std::string&);
};

// The 38 user settings in file order.
const std::vector<SettingEntry>& UserSettings();

// Style bits of a font style: bold 1, italic 2, underline 4, strikeout 8.
int FontStyleToInt(int style);

} // namespace cantix
