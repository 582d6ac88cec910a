#include "settings/config_form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/errors.h"

#include "settings/plugin_ini.h"
#include "settings/user_settings.h"
#include "settings/viewer_link.h"

namespace cantix {

namespace {

template <class Facts, class Member> const Facts& FactsOf(Member control, const char* what) {
    for (const UserSetting& s : UserSettings())
        if (const auto* f = std::get_if<Facts>(&s.Of()); f && f->Control == control) return *f;
    throw std::logic_error(std::string("no setting holds this ") + what);
}

void ResetAll(TConfigForm& form, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        SettingByKey(key).Reset(form);
}

} // namespace

TConfigForm::TConfigForm(TViewerLink& link) : link_(link) {
    SetCaption("Cantorama Configuration");
    SetExStyle(plat::WsExToolWindow);
    SetClientSize(341, 361);
    SetLeft(331);
    SetTop(104);
    // Neither button answers Enter or Escape; the close box cancels.
    SetEscapeCancels(false);
    for (const UserSetting& s : UserSettings())
        s.Reset(*this);
    // The samples show name, colour and style; the size in use is the spin
    // boxes'.
    StaticText1.Font.Size = StaticText2.Font.Size = SampleSize;
    StaticText1.SetCaption("Text");
    StaticText2.SetCaption("Text");
    ListBox1.SetItems({"Actual", "Default"});
    ListBox1.SetItemIndex(0);
    PlaceControls();
    ConnectHandlers();
    // The first showing opens on this tab, later ones on the tab last shown.
    Pages.SetActivePage(VisualizationTab);
}

template <class C> C& TConfigForm::Decoration(int page, std::string caption, plat::Rect place) {
    auto control = std::make_unique<C>(std::move(caption));
    C& c = *control;
    c.Place(Pages, page, place.Left, place.Top, place.Width(), place.Height());
    decorations_.push_back(std::move(control));
    return c;
}

void TConfigForm::PlaceControls() {
    Pages.Place(*this, 4, 4, 333, 320);
    // Positions are in each page's area, below the tabs; the placing order
    // is the order Tab visits the controls in.
    const auto label = [this](int page, const char* caption, int left, int top, int width) {
        Decoration<plat::Label>(page, caption, {left, top, left + width, top + 13});
    };
    const auto check = [this](plat::CheckBox& box, int page, const char* caption, int left, int top,
                              int width) {
        box.SetCaption(caption);
        box.Place(Pages, page, left, top, width, 17);
    };
    const auto spin = [this](plat::SpinEdit& box, int page, int left, int top) {
        box.Place(Pages, page, left, top, 50, 21);
    };
    const auto defaults = [this](plat::Button& button, int page) {
        button.Place(Pages, page, 240, 262, 75, 23);
    };

    // Common.
    label(CommonTab, "Lyrics Path", 8, 12, 70);
    Edit1.Place(Pages, CommonTab, 96, 8, 220, 21);
    label(CommonTab, "Performance", 8, 48, 80);
    label(CommonTab, "low", 96, 48, 20);
    TrackBar1.Place(Pages, CommonTab, 118, 40, 160, 30);
    label(CommonTab, "high", 282, 48, 30);
    label(CommonTab, "Winamp Attraction", 8, 88, 100);
    spin(SpinEdit4, CommonTab, 118, 84);
    check(CheckBox1, CommonTab, "Always On Top", 8, 122, 220);
    check(CheckBox6, CommonTab, "Show Lyric If Available", 8, 146, 220);
    check(CheckBox5, CommonTab, "Edit After Time Tagging", 8, 170, 220);
    check(CheckBox10, CommonTab, "Show Songtitle", 8, 194, 220);
    defaults(Button5, CommonTab);

    // Lyrics: each sample lies on its swatch, which shows around it.
    label(LyricsTab, "Normal Text", 8, 14, 80);
    StaticText1.Place(Pages, LyricsTab, 100, 10, 120, 18);
    Shape2.Place(Pages, LyricsTab, 96, 6, 128, 26);
    spin(SpinEdit1, LyricsTab, 234, 8);
    label(LyricsTab, "Special Text", 8, 48, 80);
    StaticText2.Place(Pages, LyricsTab, 100, 44, 120, 18);
    Shape3.Place(Pages, LyricsTab, 96, 40, 128, 26);
    spin(SpinEdit2, LyricsTab, 234, 42);
    label(LyricsTab, "Lyrics Mode", 8, 84, 80);
    ComboBox1.Place(Pages, LyricsTab, 96, 80, 128, 21);
    check(CheckBox2, LyricsTab, "Lyrics Centered", 8, 112, 220);
    label(LyricsTab, "Line Height", 8, 142, 80);
    spin(SpinEdit3, LyricsTab, 96, 138);
    check(CheckBox3, LyricsTab, "Adjust Special Text to Normal Text", 8, 172, 240);
    check(CheckBox4, LyricsTab, "Adjust Line Height", 8, 196, 220);
    check(CheckBox12, LyricsTab, "Read extended lyric files", 8, 232, 220);
    check(CheckBox13, LyricsTab, "Find lyrics online when none is found", 8, 256, 228);
    defaults(Button3, LyricsTab);

    // Visualization: the sun and the spectrum side by side, the stars below.
    struct Group {
        const char* caption;
        int left;
        plat::Shape *colour1, *colour2;
        struct Row {
            const char* caption;
            plat::SpinEdit* box;
        } rows[4];
        plat::CheckBox* enabled;
    };
    const Group groups[] = {
        {"Sun",
         4,
         &Shape1,
         &Shape4,
         {{"Size", &SpinEdit7},
          {"Waves", &SpinEdit6},
          {"Complexity", &SpinEdit5},
          {"Activity", &SpinEdit11}},
         &CheckBox7},
        {"Spectrum",
         164,
         &Shape5,
         &Shape6,
         {{"Size", &SpinEdit8}, {"Speed", &SpinEdit10}, {"Fade", &SpinEdit9}, {nullptr, nullptr}},
         &CheckBox8},
    };
    for (const Group& g : groups) {
        Decoration<plat::GroupBox>(VisualizationTab, g.caption, {g.left, 2, g.left + 156, 194});
        const int x = g.left + 10;
        label(VisualizationTab, "Color", x, 24, 60);
        g.colour1->Place(Pages, VisualizationTab, x + 70, 20, 30, 21);
        g.colour2->Place(Pages, VisualizationTab, x + 106, 20, 30, 21);
        int y = 50;
        for (const Group::Row& r : g.rows) {
            if (!r.box) continue;
            label(VisualizationTab, r.caption, x, y + 4, 60);
            r.box->Place(Pages, VisualizationTab, x + 86, y, 50, 21);
            y += 28;
        }
        check(*g.enabled, VisualizationTab, "Enabled", x, 166, 100);
    }
    Decoration<plat::GroupBox>(VisualizationTab, "Stars", {4, 198, 160, 254});
    Shape7.Place(Pages, VisualizationTab, 14, 222, 30, 21);
    check(CheckBox9, VisualizationTab, "Enabled", 60, 224, 90);
    defaults(Button6, VisualizationTab);

    // Settings.
    ListBox1.Place(Pages, SettingsTab, 8, 8, 170, 222);
    label(SettingsTab, "Name", 188, 8, 60);
    Edit2.Place(Pages, SettingsTab, 188, 24, 128, 21);
    Button4.Place(Pages, SettingsTab, 188, 52, 75, 23);
    Button7.Place(Pages, SettingsTab, 8, 238, 200, 23);
    check(CheckBox11, SettingsTab, "Use settings from skin pack", 8, 268, 200);

    Ok.Place(*this, 176, 332, 75, 23);
    Cancel.Place(*this, 258, 332, 75, 23);
    // The tabs lie under the group frames drawn on them.
    Pages.SetTabOrder(static_cast<int>(Controls().size()) - 1);
}

void TConfigForm::ConnectHandlers() {
    Shape2.OnMouseDown = [this] { OnBgColor1Click(); };
    Shape3.OnMouseDown = [this] { OnBgColor2Click(); };
    StaticText1.OnMouseDown = [this] { OnText1Click(); };
    StaticText2.OnMouseDown = [this] { OnText2Click(); };
    SpinEdit1.OnChange = [this] { OnFontSizeChange(SpinEdit1); };
    SpinEdit2.OnChange = [this] { OnFontSizeChange(SpinEdit2); };
    Button3.OnClick = [this] { Button3Click(); };
    Button5.OnClick = [this] { Button5Click(); };
    Button6.OnClick = [this] { Button6Click(); };
    Shape1.OnMouseDown = [this] { OnSunCol1(); };
    Shape4.OnMouseDown = [this] { OnSunCol2(); };
    Shape5.OnMouseDown = [this] { OnSpecCol1(); };
    Shape6.OnMouseDown = [this] { OnSpecCol2(); };
    Shape7.OnMouseDown = [this] { OnStarsCol(); };
    Button4.OnClick = [this] { Button4Click(); };
    ListBox1.OnClick = [this] { ListBox1Click(); };
    ListBox1.OnKeyDown = [this](int key) { OnListKeyDown(key); };
    Button7.OnClick = [this] { Button7Click(); };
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

// --- pickers -------------------------------------------------------------------

void TConfigForm::PickColour(plat::Shape& swatch, plat::StaticText* sample) {
    NestedDialog nested(*this);
    // Not primed: the dialog opens on the colour chosen in it last time.
    if (!ColorDialog1.Execute(Handle())) return;
    swatch.SetBrushColor(ColorDialog1.Color);
    if (sample) sample->SetBackColor(ColorDialog1.Color);
}

void TConfigForm::OnBgColor1Click() {
    PickColour(Shape2, &StaticText1);
}
void TConfigForm::OnBgColor2Click() {
    PickColour(Shape3, &StaticText2);
}
void TConfigForm::OnSunCol1() {
    PickColour(Shape1, nullptr);
}
void TConfigForm::OnSunCol2() {
    PickColour(Shape4, nullptr);
}
void TConfigForm::OnSpecCol1() {
    PickColour(Shape5, nullptr);
}
void TConfigForm::OnSpecCol2() {
    PickColour(Shape6, nullptr);
}
void TConfigForm::OnStarsCol() {
    PickColour(Shape7, nullptr);
}

void TConfigForm::PickFont(plat::StaticText& sample, plat::SpinEdit& size, bool adjustOther) {
    plat::FontSpec primed = sample.Font;
    primed.Size = size.Value();
    FontDialog1.Font = primed;
    NestedDialog nested(*this);
    if (!FontDialog1.Execute(Handle())) return;
    const plat::FontSpec chosen = FontDialog1.Font;
    plat::FontSpec shown = sample.Font;
    shown.Name = chosen.Name;
    shown.FontColor = chosen.FontColor;
    shown.Style = chosen.Style & 15;
    sample.SetFont(shown);
    // Sizes outside the spin box's range are clamped into it.
    size.SetValue(chosen.Size);
    if (adjustOther && AdjustSpecial()) {
        SpinEdit2.SetValue(chosen.Size);
        plat::FontSpec special = StaticText2.Font; // its colour and style stay
        special.Name = chosen.Name;
        StaticText2.SetFont(special);
    }
    if (AdjustLineH()) AdjustLineHeight();
}

void TConfigForm::OnText1Click() {
    PickFont(StaticText1, SpinEdit1, true);
}

void TConfigForm::OnText2Click() {
    PickFont(StaticText2, SpinEdit2, false);
}

void TConfigForm::OnFontSizeChange(const plat::SpinEdit& changed) {
    if (AdjustSpecial() && &changed == &SpinEdit1) SpinEdit2.SetValue(SpinEdit1.Value());
    if (AdjustLineH()) AdjustLineHeight();
}

void TConfigForm::AdjustLineHeight() {
    SpinEdit3.SetValue(2 * std::max(SpinEdit1.Value(), SpinEdit2.Value()));
}

// --- defaults --------------------------------------------------------------------

void TConfigForm::SetLyricsDefaults() {
    // The sizes come before the line height, so the size coupling leaves no
    // trace on it.
    ResetAll(*this, {"Shape2Color", "Shape3Color", "Font1Color", "Font1Style", "Font1Name",
                     "Font2Color", "Font2Name", "Font2Style", "Font1Size", "Font2Size", "Centered",
                     "AdjustSpecial", "AdjustLineH", "LineHeight", "Mode"});
}

void TConfigForm::SetCommonDefaults() {
    ResetAll(*this, {"Attraction", "StayOnTop", "EditAfterTT", "ShowTitle", "VisPerform"});
    // Unlike a missing key, the Default button shows lyrics when there are any.
    CheckBox6.SetChecked(true);
}

void TConfigForm::SetVisDefaults() {
    ResetAll(*this, {"Shape1Color", "Shape4Color", "Shape5Color", "Shape6Color", "StarsColor",
                     "Complexity", "Waves", "SunSize", "SpecSize", "SpecFade", "SpecSpeed",
                     "Activity", "ShowSun", "ShowSpec", "ShowStars"});
}

// --- window order and showing ----------------------------------------------------

NestedDialog::NestedDialog(TConfigForm& form) : form_(form) {
    form_.BeginNestedDialog();
}

NestedDialog::~NestedDialog() {
    plat::Guarded([this] { form_.EndNestedDialog(); });
}

void TConfigForm::BeginNestedDialog() {
    SetTopmost(false);
    link_.DropTopmost();
}

void TConfigForm::EndNestedDialog() {
    link_.RestoreTopmost();
    SetTopmost(true);
    Show();
}

int TConfigForm::Ask(const std::string& text, unsigned flags) {
    NestedDialog nested(*this);
    const bool question = (flags & plat::MbYesNo) == plat::MbYesNo;
    return plat::ShowMessageBox(text, question ? "Confirmation" : "Information", flags, Handle());
}

void TConfigForm::ConfigureLive(const PluginIni& ini) {
    // plugin.ini holds the state of this moment, which Cancel goes back to.
    SaveSettings(ini, *this);
    SetTopmost(true);
    if (ShowModal() != 1) {
        LoadSettings(ini, *this);
        return;
    }
    if (ListBox1.ItemIndex() > 0) ApplySet(ListBox1.ItemIndex());
    if (UseSkinSet()) LoadSkinPack(link_.SkinPackFile());
    link_.ApplySettings();
    // A set is applied once, not at every Ok.
    ListBox1.SetItemIndex(0);
    link_.UpdateTitle();
    link_.UpdateSongView();
    BuildSettingsMenu();
}

plat::SpinEdit TConfigForm::Spin(plat::SpinEdit TConfigForm::*control) {
    const auto& f = FactsOf<SpinSetting>(control, "spin box");
    return plat::SpinEdit(f.Min, f.Max, f.Default);
}

plat::TrackBar TConfigForm::Track(plat::TrackBar TConfigForm::*control) {
    const auto& f = FactsOf<TrackSetting>(control, "track bar");
    return plat::TrackBar(f.Min, f.Max, f.Default);
}

} // namespace cantix
