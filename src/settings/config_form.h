#pragma once
// The configuration dialog TConfigForm. Its controls show a settings store
// (settings/settings.h): they follow every change of it, and every change the
// user makes in them goes into it at once, so a reader of the store sees it
// as soon as it is made. The ranges of the controls that show the user
// settings come from the settings table (settings/user_settings.h). The Settings tab keeps
// the named settings sets and the skin-pack settings (settings/settings_sets.cpp).
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog_form.h"
#include "platform/dialogs.h"
#include "settings/settings.h"

namespace cantix {

class TConfigLink;
struct PluginIni;

class TConfigForm : public plat::DialogForm, private TSettingsObserver {
public:
    // link: what the dialog makes the viewer and the plug-in do; values: the
    // store the dialog shows and changes. Both outlive the dialog.
    TConfigForm(TConfigLink& link, TSettings& values);
    ~TConfigForm() override;

    // The store this dialog shows.
    TSettings& Store() { return store_; }
    const TSettings& Store() const { return store_; }
    // Reads plugin.ini into the store (missing keys give the defaults) and
    // refills the list of sets of its directory.
    void Load(const PluginIni& ini);

    // Tabs: "Common", "Lyrics", "Visualization", "Settings".
    enum Tab : int { CommonTab = 0, LyricsTab = 1, VisualizationTab = 2, SettingsTab = 3 };
    plat::PageControl Pages{{"Common", "Lyrics", "Visualization", "Settings"}};

    // --- Lyrics tab ---
    plat::SpinEdit SpinEdit1 = Spin(&TConfigForm::SpinEdit1); // Font1Size
    plat::SpinEdit SpinEdit2 = Spin(&TConfigForm::SpinEdit2); // Font2Size
    plat::StaticText StaticText1; // Font1Name, Font1Color, Font1Style; background Shape2Color
    plat::StaticText StaticText2; // Font2Name, Font2Color, Font2Style; background Shape3Color
    plat::CheckBox CheckBox3;     // AdjustSpecial
    plat::CheckBox CheckBox4;     // AdjustLineH
    plat::CheckBox CheckBox2;     // Centered
    plat::ComboBox ComboBox1 = List(&TConfigForm::ComboBox1); // Mode
    plat::SpinEdit SpinEdit3 = Spin(&TConfigForm::SpinEdit3); // LineHeight
    plat::Shape Shape2;                                       // Shape2Color
    plat::Shape Shape3;                                       // Shape3Color
    plat::Button Button3{"Default"};
    // ExtendedLyrics, "Read extended lyric files": on the page below "Adjust
    // Line Height", left-aligned with the page's other check boxes, at (8, 232)
    // in the page's area, 220 x 17 pixels, clear of the Default button at the
    // page's bottom right.
    plat::CheckBox CheckBox12;
    // FindOnline, "Find lyrics online when none is found": below it, at
    // (8, 256), 228 x 17 pixels, ending left of the Default button.
    plat::CheckBox CheckBox13;
    // LyricServer: the lyric server's address. No page shows it; plugin.ini
    // holds it, so that a mirror can be named there.
    plat::Edit Edit3;
    // ShowCompanions, "Show translation lines": between CheckBox12 and
    // CheckBox13.
    plat::CheckBox CheckBox14;
    // LyricDelay, "Delay (ms)": right of the Line Height box, on its row.
    plat::SpinEdit SpinEdit12 = Spin(&TConfigForm::SpinEdit12);
    // --- Common tab ---
    plat::SpinEdit SpinEdit4 = Spin(&TConfigForm::SpinEdit4);  // Attraction
    plat::Edit Edit1;                                          // LyricsPath
    plat::CheckBox CheckBox1;                                  // StayOnTop
    plat::CheckBox CheckBox5;                                  // EditAfterTT
    plat::CheckBox CheckBox6;                                  // ShowLyric
    plat::TrackBar TrackBar1 = Track(&TConfigForm::TrackBar1); // VisPerform
    plat::CheckBox CheckBox10;                                 // ShowTitle
    plat::Button Button5{"Default"};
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
    plat::Button Button6{"Default"};
    // --- Settings tab ---
    // The list of sets: "Actual", "Default", then the stored sets.
    plat::ListBox ListBox1;
    plat::Edit Edit2; // the name to store under
    plat::Button Button4{"Store"};
    plat::Button Button7{"Save actual settings for skin pack"};
    plat::CheckBox CheckBox11; // UseSkinSet
    // --- the dialog's buttons ---
    plat::Button Ok{"Ok", 1};
    plat::Button Cancel{"Cancel", 2};

    // The nested dialogs; each keeps its fields between showings.
    plat::ColorDialog ColorDialog1;
    plat::FontDialog FontDialog1;
    plat::SaveDialog SaveDialog1;

    // Event handlers.
    void OnBgColor1Click();
    void OnBgColor2Click();
    void OnText1Click();
    void OnText2Click();
    void OnFontSizeChange(const plat::SpinEdit& changed);
    void Button3Click() { SetLyricsDefaults(); }
    void Button5Click() { SetCommonDefaults(); }
    void Button6Click() { SetVisDefaults(); }
    void OnSunCol1();
    void OnSunCol2();
    void OnSpecCol1();
    void OnSpecCol2();
    void OnStarsCol();
    void Button4Click(); // Store
    void ListBox1Click();
    void OnListKeyDown(int key);
    void Button7Click(); // Save actual settings for skin pack

    // The values of one tab as its Default button sets them.
    void SetLyricsDefaults();
    void SetCommonDefaults();
    void SetVisDefaults();
    // LineHeight := twice the larger font size.
    void AdjustLineHeight();
    // Around every nested dialog: this dialog and the viewer not topmost,
    // then the viewer topmost again if StayOnTop, and this dialog topmost
    // and shown.
    void BeginNestedDialog();
    void EndNestedDialog();

    // The viewer's "Configuration ..." command on the live dialog: saves the
    // settings, shows the dialog, and on Ok applies the selected set and the
    // skin pack and makes the viewer follow; on Cancel reloads what was saved
    // of the settings it shows.
    void ConfigureLive(const PluginIni& ini);

    // --- settings sets (settings_sets.cpp) ---
    // The sets file beside plugin.ini, in the directory the list was last
    // read for.
    std::string SetsFile() const;
    // Refills the list from the sets file of that directory and rebuilds the
    // viewer's Settings submenu.
    void ReadSetList(const std::string& pluginDirectory);
    // The submenu holds "Default" and the first MenuSets sets of the list;
    // a last, disabled entry tells how many more the list holds. A rebuild
    // that gives the entries the submenu already has leaves it untouched.
    void BuildSettingsMenu();
    static constexpr std::size_t MenuSets = 500;
    // Applies list entry n: 0 "Actual" nothing, 1 "Default" the three tabs'
    // defaults, 2 and above the stored set of that name.
    void ApplySet(int n);
    void StoreSet(int n);
    void LoadSet(const std::string& file, const std::string& section);
    void SaveSet(const std::string& file, const std::string& section);
    void LoadSkinSettings(const std::string& file, const std::string& section);
    void SaveSkinSettings(const std::string& file, const std::string& section);
    // The skin-pack settings of a file, when it exists.
    void LoadSkinPack(const std::string& path);
    void SaveSkinPack(const std::string& path);

    // The samples' own size: the size in use lives in the spin boxes.
    static constexpr int SampleSize = 10;

private:
    // A spin box or the track bar with the range and initial value that the
    // settings table gives the control.
    static plat::SpinEdit Spin(plat::SpinEdit TConfigForm::*control);
    static plat::TrackBar Track(plat::TrackBar TConfigForm::*control);
    static plat::ComboBox List(plat::ComboBox TConfigForm::*control);
    // The store changed: the setting's control shows the new value.
    void SettingChanged(TSettingId id) override;
    // Each control that shows a setting puts what the user does into the
    // store; a font size also carries the size and line-height rules.
    void BindControls();
    void PlaceControls();
    void ConnectHandlers();
    // The colour pick of one swatch setting; a text background's sample
    // follows it.
    void PickColour(TSettingId colour);
    // The font pick of the normal or the special text: its sample, its size
    // box, and for the normal text with AdjustSpecial on, the special text.
    void PickFont(bool normal);
    // Shows a message box between BeginNestedDialog and EndNestedDialog.
    int Ask(const std::string& text, unsigned flags);

    // A caption, group or line drawn on a tab; owned by the dialog.
    template <class C> C& Decoration(int page, std::string caption, plat::Rect place);

    TConfigLink& link_;
    TSettings& store_;
    // While the controls are shown the store's values, what they report is
    // not a user's change.
    bool showing_ = false;
    std::string pluginDirectory_;
    std::vector<std::unique_ptr<plat::Control>> decorations_;
};

// Brackets a nested dialog of the configuration dialog (BeginNestedDialog
// now, EndNestedDialog when it goes), so that the window order is restored
// however the nested dialog ends.
class NestedDialog {
public:
    explicit NestedDialog(TConfigForm& form);
    ~NestedDialog();
    NestedDialog(const NestedDialog&) = delete;
    NestedDialog& operator=(const NestedDialog&) = delete;

private:
    TConfigForm& form_;
};

// Rewrites the sets file of that directory without the set of that name
// (matched exactly), every other byte as it was, those after a character 26
// too; a last line without a line end gets one. The finished copy replaces
// the file in one step; on any failure the old file stays and IoError is
// thrown.
void RemoveSet(const std::string& pluginDirectory, const std::string& name);

} // namespace cantix
