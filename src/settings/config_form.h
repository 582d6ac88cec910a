#pragma once
// The configuration dialog TConfigForm. Its controls are the live settings
// store: every reader reads the control at the moment it needs the value. The
// dialog's tabs, pickers and coupling rules come with the dialog itself; here
// are the controls that hold the 39 user settings. Their ranges and initial
// values come from the settings table (settings/user_settings.h).
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/window.h"

namespace cantix {

class TConfigForm : public plat::Form {
public:
    TConfigForm();

    // --- Lyrics tab ---
    plat::SpinEdit SpinEdit1 = Spin(&TConfigForm::SpinEdit1); // Font1Size
    plat::SpinEdit SpinEdit2 = Spin(&TConfigForm::SpinEdit2); // Font2Size
    plat::StaticText StaticText1; // Font1Name, Font1Color, Font1Style; background Shape2Color
    plat::StaticText StaticText2; // Font2Name, Font2Color, Font2Style; background Shape3Color
    plat::CheckBox CheckBox3;     // AdjustSpecial
    plat::CheckBox CheckBox4;     // AdjustLineH
    plat::CheckBox CheckBox2;     // Centered
    plat::ComboBox ComboBox1{{"One Line", "Line Scrolling", "Smooth Scrolling"}}; // Mode
    plat::SpinEdit SpinEdit3 = Spin(&TConfigForm::SpinEdit3);                     // LineHeight
    plat::Shape Shape2;                                                           // Shape2Color
    plat::Shape Shape3;                                                           // Shape3Color
    // ExtendedLyrics, "Read extended lyric files": on the page below "Adjust
    // Line Height", left-aligned with the page's other check boxes, at (8, 232)
    // in the page's area, 220 x 17 pixels, clear of the Default button at the
    // page's bottom right.
    plat::CheckBox CheckBox12;
    // --- Common tab ---
    plat::SpinEdit SpinEdit4 = Spin(&TConfigForm::SpinEdit4);  // Attraction
    plat::Edit Edit1;                                          // LyricsPath
    plat::CheckBox CheckBox1;                                  // StayOnTop
    plat::CheckBox CheckBox5;                                  // EditAfterTT
    plat::CheckBox CheckBox6;                                  // ShowLyric
    plat::TrackBar TrackBar1 = Track(&TConfigForm::TrackBar1); // VisPerform
    plat::CheckBox CheckBox10;                                 // ShowTitle
    // --- Visualization tab ---
    plat::Shape Shape1;                                         // Shape1Color (sun)
    plat::Shape Shape4;                                         // Shape4Color (sun)
    plat::Shape Shape5;                                         // Shape5Color (spectrum)
    plat::Shape Shape6;                                         // Shape6Color (spectrum)
    plat::Shape Shape7;                                         // StarsColor
    plat::SpinEdit SpinEdit5 = Spin(&TConfigForm::SpinEdit5);   // Complexity
    plat::SpinEdit SpinEdit6 = Spin(&TConfigForm::SpinEdit6);   // Waves
    plat::SpinEdit SpinEdit7 = Spin(&TConfigForm::SpinEdit7);   // SunSize
    plat::SpinEdit SpinEdit11 = Spin(&TConfigForm::SpinEdit11); // Activity
    plat::SpinEdit SpinEdit8 = Spin(&TConfigForm::SpinEdit8);   // SpecSize
    plat::SpinEdit SpinEdit9 = Spin(&TConfigForm::SpinEdit9);   // SpecFade
    plat::SpinEdit SpinEdit10 = Spin(&TConfigForm::SpinEdit10); // SpecSpeed
    plat::CheckBox CheckBox7;                                   // ShowSun
    plat::CheckBox CheckBox8;                                   // ShowSpec
    plat::CheckBox CheckBox9;                                   // ShowStars
    // --- Settings tab ---
    plat::CheckBox CheckBox11;         // UseSkinSet
    std::vector<std::string> SetNames; // the list of named sets

    // Refills the list of named sets from the sets file beside plugin.ini.
    void ReadSetList(const std::string& pluginDirectory);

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
    bool ExtendedLyrics() const { return CheckBox12.Checked(); }

private:
    // A spin box or the track bar with the range and initial value that the
    // settings table gives the control.
    static plat::SpinEdit Spin(plat::SpinEdit TConfigForm::*control);
    static plat::TrackBar Track(plat::TrackBar TConfigForm::*control);
};

} // namespace cantix
