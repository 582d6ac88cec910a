/*
 * Builds and runs the configuration dialog over a settings store, driven by the settings table:
 * each table entry knows its control and copies values both ways. User input goes from a control's
 * handler into the store; a change of the store comes back through SettingChanged, which redraws
 * the control with showing_ raised so that it is not taken for input. Construction shows the
 * values, starts watching the store, lays out the tabs and then connects the handlers, in that
 * order. Nested dialogs run inside a NestedDialog bracket that lowers and restores the window
 * order. ConfigureLive saves first, so that leaving without Ok can reload.
 */
#include "settings/config_form.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "platform/errors.h"

#include "settings/config_link.h"
#include "settings/plugin_ini.h"
#include "settings/user_settings.h"

namespace cantix {

namespace {

// Finds the table entry of kind Facts that names this control, comparing member pointers; the
// first match wins. It runs in the default member initializers of the form, so a control without
// an entry throws while the form is still being built and no dialog comes into being.
template <class Facts, class Member> const Facts& FactsOf(Member control, const char* what) {
    for (const UserSetting& s : UserSettings())
        if (const auto* f = std::get_if<Facts>(&s.Of()); f && f->Control == control) return *f;
    throw std::logic_error(std::string("no setting holds this ") + what);
}

// Resets in the order the keys are listed. The order counts, because each write to the store can
// reach the controls before the next key is reset.
void ResetAll(TSettings& values, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        SettingByKey(key).Reset(values);
}

// Sets a flag for the time it lives and puts back what it was.
class Raised {
public:
    // Remembers the earlier value rather than assuming false, so uses may nest: an inner one that
    // finds true puts back true, and the outer one still has its protection.
    explicit Raised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Raised() { flag_ = was_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

TConfigForm::TConfigForm(TConfigLink& link, TSettings& values) : link_(link), store_(values) {
    SetCaption("Cantorama Configuration");
    SetExStyle(plat::WsExToolWindow);
    SetClientSize(341, 361);
    SetLeft(331);
    SetTop(104);
    // Neither button answers Enter or Escape; the close box cancels.
    SetEscapeCancels(false);
    {
        Raised showing(showing_);
        for (const UserSetting& s : UserSettings())
            s.ShowIn(*this, store_);
    }
    // Watching starts after the first showing; from here on a change of the store reaches
    // SettingChanged.
    store_.Watch(*this);
    // The samples show name, colour and style; the size in use is the spin
    // boxes'.
    StaticText1.Font.Size = StaticText2.Font.Size = SampleSize;
    StaticText1.SetCaption("Text");
    StaticText2.SetCaption("Text");
    ListBox1.SetItems({"Actual", "Default"});
    ListBox1.SetItemIndex(0);
    PlaceControls();
    BindControls();
    // Has to come after BindControls: it replaces the plain OnChange of the two font size boxes
    // with handlers that also apply the size rules. The other way round, the plain ones would win
    // and the rules would be lost.
    ConnectHandlers();
    // The first showing opens on this tab, later ones on the tab last shown.
    Pages.SetActivePage(VisualizationTab);
}

TConfigForm::~TConfigForm() {
    // The store outlives the dialog and would otherwise go on notifying an object that is gone.
    store_.Unwatch(*this);
}

void TConfigForm::Load(const PluginIni& ini) {
    ReadSetList(ini.Directory);
    LoadSettings(ini, store_);
}

// Shows one setting again. With showing_ raised, the OnChange or OnClick this may set off returns
// early, so a value coming from the store is not written back to it.
void TConfigForm::SettingChanged(TSettingId id) {
    Raised showing(showing_);
    SettingOf(id).ShowIn(*this, store_);
}

void TConfigForm::BindControls() {
    for (const UserSetting& setting : UserSettings()) {
        // The handlers live as long as the form, so they hold a pointer to the table entry itself;
        // the table has to outlive the form.
        const UserSetting* s = &setting;
        const auto take = [this, s] {
            if (!showing_) s->TakeFrom(*this, store_);
        };
        // Swatches and samples change only by the pickers, which write the
        // store themselves.
        std::visit(
            [&](const auto& f) {
                using T = std::decay_t<decltype(f)>;
                // Boxes, track bar, lists and texts report through OnChange, check boxes through
                // OnClick. The test is made at compile time because the kinds of control do not
                // share the same events; a new kind of setting that matches neither branch gets no
                // handler here.
                if constexpr (std::is_same_v<T, SpinSetting> || std::is_same_v<T, TrackSetting> ||
                              std::is_same_v<T, ListSetting> || std::is_same_v<T, TextSetting>)
                    (this->*f.Control).OnChange = take;
                else if constexpr (std::is_same_v<T, FlagSetting>)
                    (this->*f.Control).OnClick = take;
            },
            s->Of());
    }
}

// The vector holds pointers, so the returned reference stays valid when later decorations make it
// grow.
template <class C> C& TConfigForm::Decoration(int page, std::string caption, plat::Rect place) {
    auto control = std::make_unique<C>(std::move(caption));
    C& c = *control;
    c.Place(Pages, page, place.Left, place.Top, place.Width(), place.Height());
    decorations_.push_back(std::move(control));
    return c;
}

// Describes each tab as a table of rows, then places them all in one loop at the end. Moving a row
// within its table changes the Tab order as well as the code.
void TConfigForm::PlaceControls() {
    Pages.Place(*this, 4, 4, 333, 320);
    // Each tab's controls and decorations in placing order, which is the
    // order Tab visits the controls in; positions are in the page's area,
    // below the tabs. A row without a control is a caption drawn on the page
    // (13 pixels high); a check box takes its row's caption.
    enum class Kind { Control, Label, Group };
    // Control is null for captions and groups. For a control, a null caption means that it keeps
    // the text it was constructed with, as the Default buttons do.
    struct Row {
        Kind kind;
        plat::Control* control;
        const char* caption;
        int left, top, width, height;
    };
    const auto label = [](const char* caption, int left, int top, int width) {
        return Row{Kind::Label, nullptr, caption, left, top, width, 13};
    };
    const auto check = [](plat::CheckBox& box, const char* caption, int left, int top, int width) {
        return Row{Kind::Control, &box, caption, left, top, width, 17};
    };
    const auto spin = [](plat::SpinEdit& box, int left, int top) {
        return Row{Kind::Control, &box, nullptr, left, top, 50, 21};
    };
    const auto at = [](plat::Control& c, int left, int top, int width, int height) {
        return Row{Kind::Control, &c, nullptr, left, top, width, height};
    };
    // Takes edges, not a size: the Sun group, given 4, 2, 160, 194, becomes 156 wide and 192 high.
    const auto group = [](const char* caption, int left, int top, int right, int bottom) {
        return Row{Kind::Group, nullptr, caption, left, top, right - left, bottom - top};
    };
    // The same place on each tab that has a Default button; other rows have to stay left of 240 or
    // above 262.
    const auto defaults = [&](plat::Button& button) { return at(button, 240, 262, 75, 23); };

    // Visualization: the sun and the spectrum side by side, each a group with
    // its two colours, its boxes and its switch; the stars below.
    struct Group {
        const char* caption;
        int left;
        plat::Shape *colour1, *colour2;
        struct Line {
            const char* caption;
            plat::SpinEdit* box;
        } lines[4];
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
    std::vector<Row> vis;
    // The groups start at 4 and 164 and are 156 wide, so they cover 4 to 160 and 164 to 320 with a
    // gap of 4.
    for (const Group& g : groups) {
        vis.push_back(group(g.caption, g.left, 2, g.left + 156, 194));
        const int x = g.left + 10;
        vis.push_back(label("Color", x, 24, 60));
        vis.push_back(at(*g.colour1, x + 70, 20, 30, 21));
        vis.push_back(at(*g.colour2, x + 106, 20, 30, 21));
        // Rows stand 28 apart: four boxes lie at 50, 78, 106 and 134, the last ending at 155,
        // above the switch at 166. A fifth would run into it.
        int y = 50;
        for (const Group::Line& l : g.lines) {
            // Spectrum has three boxes and fills its fourth slot with nulls.
            if (!l.box) continue;
            // Four pixels down centres the 13 pixel caption on the 21 pixel box.
            vis.push_back(label(l.caption, x, y + 4, 60));
            vis.push_back(at(*l.box, x + 86, y, 50, 21));
            y += 28;
        }
        vis.push_back(check(*g.enabled, "Enabled", x, 166, 100));
    }
    vis.push_back(group("Stars", 4, 198, 160, 254));
    vis.push_back(at(Shape7, 14, 222, 30, 21));
    vis.push_back(check(CheckBox9, "Enabled", 60, 224, 90));
    vis.push_back(defaults(Button6));

    // The lower check boxes of the Lyrics tab are packed tightly: 17 high at 220, 238 and 256, one
    // pixel apart. The last reaches down beside the Default button, so its width of 228 ends it at
    // 236, short of the button at 240.
    const std::pair<int, std::vector<Row>> tabs[] = {
        {CommonTab,
         {label("Lyrics Path", 8, 12, 70), at(Edit1, 96, 8, 220, 21),
          label("Performance", 8, 48, 80), label("low", 96, 48, 20),
          at(TrackBar1, 118, 40, 160, 30), label("high", 282, 48, 30),
          label("Winamp Attraction", 8, 88, 100), spin(SpinEdit4, 118, 84),
          check(CheckBox1, "Always On Top", 8, 122, 220),
          check(CheckBox6, "Show Lyric If Available", 8, 146, 220),
          check(CheckBox5, "Edit After Time Tagging", 8, 170, 220),
          check(CheckBox10, "Show Songtitle", 8, 194, 220), defaults(Button5)}},
        // Each sample lies on its swatch, which shows around it.
        {LyricsTab,
         {label("Normal Text", 8, 14, 80),
          at(StaticText1, 100, 10, 120, 18),
          at(Shape2, 96, 6, 128, 26),
          spin(SpinEdit1, 234, 8),
          label("Special Text", 8, 48, 80),
          at(StaticText2, 100, 44, 120, 18),
          at(Shape3, 96, 40, 128, 26),
          spin(SpinEdit2, 234, 42),
          label("Lyrics Mode", 8, 84, 80),
          at(ComboBox1, 96, 80, 128, 21),
          check(CheckBox2, "Lyrics Centered", 8, 112, 220),
          label("Line Height", 8, 142, 80),
          spin(SpinEdit3, 96, 138),
          label("Delay (ms)", 166, 142, 64),
          at(SpinEdit12, 234, 138, 60, 21),
          check(CheckBox3, "Adjust Special Text to Normal Text", 8, 172, 240),
          check(CheckBox4, "Adjust Line Height", 8, 196, 220),
          check(CheckBox12, "Read extended lyric files", 8, 220, 220),
          check(CheckBox14, "Show translation lines", 8, 238, 220),
          check(CheckBox13, "Find lyrics online when none is found", 8, 256, 228),
          defaults(Button3)}},
        {VisualizationTab, vis},
        {SettingsTab,
         {at(ListBox1, 8, 8, 170, 222), label("Name", 188, 8, 60), at(Edit2, 188, 24, 128, 21),
          at(Button4, 188, 52, 75, 23), at(Button7, 8, 238, 200, 23),
          check(CheckBox11, "Use settings from skin pack", 8, 268, 200)}},
    };
    for (const auto& [page, rows] : tabs)
        for (const Row& r : rows) {
            const plat::Rect place{r.left, r.top, r.left + r.width, r.top + r.height};
            switch (r.kind) {
            case Kind::Label:
                Decoration<plat::Label>(page, r.caption, place);
                break;
            case Kind::Group:
                Decoration<plat::GroupBox>(page, r.caption, place);
                break;
            case Kind::Control:
                // Setting a null caption is skipped, which keeps the text of buttons and leaves
                // boxes alone.
                if (r.caption) r.control->SetCaption(r.caption);
                r.control->Place(Pages, page, r.left, r.top, r.width, r.height);
                break;
            }
        }

    Ok.Place(*this, 176, 332, 75, 23);
    Cancel.Place(*this, 258, 332, 75, 23);
    // The tabs lie under the group frames drawn on them.
    Pages.SetTabOrder(static_cast<int>(Controls().size()) - 1);
}

void TConfigForm::ConnectHandlers() {
    // The sample covers the middle of its swatch, so a click on the visible rim picks the
    // background colour and a click on the sample picks the font.
    Shape2.OnMouseDown = [this] { OnBgColor1Click(); };
    Shape3.OnMouseDown = [this] { OnBgColor2Click(); };
    StaticText1.OnMouseDown = [this] { OnText1Click(); };
    StaticText2.OnMouseDown = [this] { OnText2Click(); };
    // A size the user changes carries the rules; one the store shows does not.
    SpinEdit1.OnChange = [this] {
        // Without this, loading a font size would run the rules and overwrite the line height that
        // was stored with it.
        if (showing_) return;
        SettingOf(TSettingId::Font1Size).TakeFrom(*this, store_);
        OnFontSizeChange(SpinEdit1);
    };
    SpinEdit2.OnChange = [this] {
        if (showing_) return;
        SettingOf(TSettingId::Font2Size).TakeFrom(*this, store_);
        OnFontSizeChange(SpinEdit2);
    };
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

// --- pickers -------------------------------------------------------------------

void TConfigForm::PickColour(TSettingId colour) {
    NestedDialog nested(*this);
    // Not primed: the dialog opens on the colour chosen in it last time.
    if (!ColorDialog1.Execute(Handle())) return;
    // Only the store is written; the swatch follows through SettingChanged.
    store_.SetInt(colour, static_cast<int>(ColorDialog1.Color));
}

void TConfigForm::OnBgColor1Click() {
    PickColour(TSettingId::Shape2Color);
}
void TConfigForm::OnBgColor2Click() {
    PickColour(TSettingId::Shape3Color);
}
void TConfigForm::OnSunCol1() {
    PickColour(TSettingId::Shape1Color);
}
void TConfigForm::OnSunCol2() {
    PickColour(TSettingId::Shape4Color);
}
void TConfigForm::OnSpecCol1() {
    PickColour(TSettingId::Shape5Color);
}
void TConfigForm::OnSpecCol2() {
    PickColour(TSettingId::Shape6Color);
}
void TConfigForm::OnStarsCol() {
    PickColour(TSettingId::StarsColor);
}

void TConfigForm::PickFont(bool normal) {
    using I = TSettingId;
    plat::FontSpec primed = normal ? store_.NormalFont() : store_.SpecialFont();
    // The size in use is the one in the spin box, so the font dialog opens on that.
    primed.Size = normal ? SpinEdit1.Value() : SpinEdit2.Value();
    FontDialog1.Font = primed;
    NestedDialog nested(*this);
    if (!FontDialog1.Execute(Handle())) return;
    const plat::FontSpec chosen = FontDialog1.Font;
    store_.SetText(normal ? I::Font1Name : I::Font2Name, chosen.Name);
    store_.SetInt(normal ? I::Font1Color : I::Font2Color, static_cast<int>(chosen.FontColor));
    // Keeps the low four bits of the style: 19 would be stored as 3.
    store_.SetInt(normal ? I::Font1Style : I::Font2Style, chosen.Style & 15);
    // Sizes outside the spin box's range are clamped into it.
    (normal ? SpinEdit1 : SpinEdit2).SetValue(chosen.Size);
    // The special text takes over name and size only. Its size is set here even when the normal
    // size stayed as it was.
    if (normal && store_.AdjustSpecial()) {
        SpinEdit2.SetValue(chosen.Size);
        store_.SetText(I::Font2Name, chosen.Name); // its colour and style stay
    }
    // Runs after both sizes are final, and also when only the name or colour was picked, so a line
    // height entered by hand gives way while the rule is on.
    if (store_.AdjustLineH()) AdjustLineHeight();
}

void TConfigForm::OnText1Click() {
    PickFont(true);
}

void TConfigForm::OnText2Click() {
    PickFont(false);
}

// The coupling goes one way: a new normal size is copied to the special box, while a new special
// size leaves the normal one alone, so the two handlers cannot call each other endlessly. The box
// is recognised by its address and must be the form's own member.
void TConfigForm::OnFontSizeChange(const plat::SpinEdit& changed) {
    if (store_.AdjustSpecial() && &changed == &SpinEdit1) SpinEdit2.SetValue(SpinEdit1.Value());
    if (store_.AdjustLineH()) AdjustLineHeight();
}

void TConfigForm::AdjustLineHeight() {
    // Sizes 12 and 20 give 40; the box clamps a result outside its range.
    SpinEdit3.SetValue(2 * std::max(SpinEdit1.Value(), SpinEdit2.Value()));
}

// --- defaults --------------------------------------------------------------------

void TConfigForm::SetLyricsDefaults() {
    // The sizes come before the line height, so the size coupling leaves no
    // trace on it.
    ResetAll(store_, {"Shape2Color", "Shape3Color", "Font1Color", "Font1Style", "Font1Name",
                      "Font2Color", "Font2Name", "Font2Style", "Font1Size", "Font2Size", "Centered",
                      "AdjustSpecial", "AdjustLineH", "LineHeight", "Mode"});
}

// The lyrics path is not among the keys, so the button leaves it as it is.
void TConfigForm::SetCommonDefaults() {
    ResetAll(store_, {"Attraction", "StayOnTop", "EditAfterTT", "ShowTitle", "VisPerform"});
    // Unlike a missing key, the Default button shows lyrics when there are any.
    store_.SetInt(TSettingId::ShowLyric, 1);
}

// Covers what the tab shows: five colours, seven boxes and three switches. A setting added to the
// tab needs its key here to take part in Default.
void TConfigForm::SetVisDefaults() {
    ResetAll(store_, {"Shape1Color", "Shape4Color", "Shape5Color", "Shape6Color", "StarsColor",
                      "Complexity", "Waves", "SunSize", "SpecSize", "SpecFade", "SpecSpeed",
                      "Activity", "ShowSun", "ShowSpec", "ShowStars"});
}

// --- window order and showing ----------------------------------------------------

NestedDialog::NestedDialog(TConfigForm& form) : form_(form) {
    form_.BeginNestedDialog();
}

NestedDialog::~NestedDialog() {
    // The destructor may run while another exception is unwinding, and one that escaped from it
    // would end the process, hence the guard.
    plat::Guarded([this] { form_.EndNestedDialog(); });
}

void TConfigForm::BeginNestedDialog() {
    SetTopmost(false);
    link_.DropTopmost();
}

// Undoes BeginNestedDialog with the viewer first and the dialog last, so that a topmost viewer
// does not end up covering the dialog.
void TConfigForm::EndNestedDialog() {
    link_.RestoreTopmost();
    SetTopmost(true);
    Show();
}

int TConfigForm::Ask(const std::string& text, unsigned flags) {
    NestedDialog nested(*this);
    const bool question = (flags & plat::MbYesNo) == plat::MbYesNo;
    // The answer is taken before the bracket closes, so the window order is already restored when
    // the caller acts on it.
    return plat::ShowMessageBox(text, question ? "Confirmation" : "Information", flags, Handle());
}

void TConfigForm::ConfigureLive(const PluginIni& ini) {
    // plugin.ini holds the state of this moment, which Cancel goes back to.
    SaveSettings(ini, store_);
    SetTopmost(true);
    // 1 is the result of the Ok button; anything else, the close box included, counts as Cancel.
    if (ShowModal() != 1) {
        // Only what the dialog shows goes back: what the plug-in kept
        // meanwhile (the desktop lyric dragged or locked while the dialog
        // showed) stays, and is what the next save writes.
        ReadSetList(ini.Directory);
        // The changed values reach the controls through the store's notifications.
        LoadSettings(ini, store_, WhichSettings::ShownByDialog);
        return;
    }
    // Entry 0, "Actual", has nothing to apply.
    if (ListBox1.ItemIndex() > 0) ApplySet(ListBox1.ItemIndex());
    // Comes after the chosen set, so the skin pack's values win where both hold the same setting.
    // The switch is read only now, with the set already applied.
    if (store_.UseSkinSet()) LoadSkinPack(link_.SkinPackFile());
    // The viewer copies the settings here, so every change to the store has to be made before this
    // call.
    link_.ApplySettings();
    // A set is applied once, not at every Ok.
    ListBox1.SetItemIndex(0);
    link_.UpdateTitle();
    link_.UpdateSongView();
    BuildSettingsMenu();
}

// Static and given a member pointer, because it runs while the control it describes is still being
// constructed.
plat::SpinEdit TConfigForm::Spin(plat::SpinEdit TConfigForm::*control) {
    const auto& f = FactsOf<SpinSetting>(control, "spin box");
    return plat::SpinEdit(f.Min, f.Max, f.Default);
}

plat::TrackBar TConfigForm::Track(plat::TrackBar TConfigForm::*control) {
    const auto& f = FactsOf<TrackSetting>(control, "track bar");
    return plat::TrackBar(f.Min, f.Max, f.Default);
}

plat::ComboBox TConfigForm::List(plat::ComboBox TConfigForm::*control) {
    // The order of the items matters: the index of the chosen one is what the "Mode" setting
    // stores.
    return plat::ComboBox(FactsOf<ListSetting>(control, "list").Items);
}

} // namespace cantix
