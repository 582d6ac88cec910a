/*
 * Defines the table of user settings and the operations that carry a single value between the
 * dialog, the store and a profile file. Each entry pairs an id and a key with a variant of facts,
 * and std::visit on that variant chooses the control, limits and default to use. ShowIn and
 * TakeFrom work between dialog and store, LoadSetting and SaveSetting between store and file.
 * Numbers entering the store pass through TSettings::SetInt, which calls back to Kept here, so the
 * dialog and the files obey the same limits.
 */
#include "settings/user_settings.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

#include "settings/config_form.h"

namespace cantix {

namespace {

// Joins several lambdas into one callable by inheriting their call operators. Overload resolution
// prefers a lambda that names the exact alternative, so a generic const auto& case takes only what
// the others leave.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
// Lets the bases be deduced from the lambdas in the braces, whose types have no names to write
// out.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

using F = TConfigForm;
using I = TSettingId;

// The controls' side of each kind: what the dialog shows and takes.
int FormInt(const UserSetting::Facts& facts, const char* key, const TConfigForm& form) {
    // The generic case catches the two text kinds and also ValueSetting, which has no control to
    // read. A new numeric kind with a control needs its own case here and in SetFormInt, or it
    // throws.
    return std::visit(
        Overloaded{
            [&](const SpinSetting& s) { return (form.*s.Control).Value(); },
            [&](const TrackSetting& s) { return (form.*s.Control).Position(); },
            [&](const ListSetting& s) { return (form.*s.Control).ItemIndex(); },
            [&](const FlagSetting& s) { return (form.*s.Control).Checked() ? 1 : 0; },
            [&](const SwatchSetting& s) {
                return static_cast<int>((form.*s.Control).BrushColor());
            },
            [&](const BackgroundSetting& s) {
                return static_cast<int>((form.*s.Control).BrushColor());
            },
            [&](const FontColorSetting& s) {
                // The sample text's font is itself the place where the dialog holds this colour;
                // there is no separate swatch to read.
                return static_cast<int>((form.*s.Sample).Font.FontColor);
            },
            [&](const FontStyleSetting& s) { return FontStyleToInt((form.*s.Sample).Font.Style); },
            [&](const auto&) -> int { throw std::logic_error(std::string(key) + " is a text"); },
        },
        facts);
}

std::string FormText(const UserSetting::Facts& facts, const char* key, const TConfigForm& form) {
    // Numeric kinds are passed on to FormInt and come back in decimal, while the text kinds must
    // be caught here because FormInt throws for them.
    return std::visit(Overloaded{
                          [&](const FontNameSetting& s) { return (form.*s.Sample).Font.Name; },
                          [&](const TextSetting& s) { return (form.*s.Control).Text(); },
                          [&](const auto&) { return std::to_string(FormInt(facts, key, form)); },
                      },
                      facts);
}

void SetFormInt(const UserSetting::Facts& facts, const char* key, TConfigForm& form, int v) {
    const auto colour = static_cast<plat::Color>(v);
    // A background sets two controls, its swatch and the sample text drawn on it. FormInt reads
    // back the swatch alone, so both have to be set together to stay in step.
    std::visit(Overloaded{
                   [&](const SpinSetting& s) { (form.*s.Control).SetValue(v); },
                   [&](const TrackSetting& s) { (form.*s.Control).SetPosition(v); },
                   [&](const ListSetting& s) { (form.*s.Control).SetItemIndex(v); },
                   [&](const FlagSetting& s) { (form.*s.Control).SetChecked(v != 0); },
                   [&](const SwatchSetting& s) { (form.*s.Control).SetBrushColor(colour); },
                   [&](const BackgroundSetting& s) {
                       (form.*s.Control).SetBrushColor(colour);
                       (form.*s.Sample).SetBackColor(colour);
                   },
                   [&](const FontColorSetting& s) {
                       plat::StaticText& sample = form.*s.Sample;
                       // Changed on a copy of the whole font: name, colour and style of one sample
                       // belong to different settings, and starting from a fresh FontSpec would
                       // wipe what the others put there.
                       plat::FontSpec f = sample.Font;
                       f.FontColor = colour;
                       sample.SetFont(f);
                   },
                   [&](const FontStyleSetting& s) {
                       plat::StaticText& sample = form.*s.Sample;
                       plat::FontSpec f = sample.Font;
                       // Only the low four bits are style bits, as in Kept: 19 becomes 3.
                       f.Style = v & 15;
                       sample.SetFont(f);
                   },
                   [&](const auto&) { throw std::logic_error(std::string(key) + " is a text"); },
               },
               facts);
}

void SetFormText(const UserSetting::Facts& facts, const char* key, TConfigForm& form,
                 const std::string& v) {
    // Stricter than FormText: a numeric kind throws here instead of being converted from its text.
    std::visit(
        Overloaded{
            [&](const FontNameSetting& s) {
                plat::StaticText& sample = form.*s.Sample;
                plat::FontSpec f = sample.Font;
                f.Name = v;
                sample.SetFont(f);
            },
            [&](const TextSetting& s) { (form.*s.Control).SetText(v); },
            [&](const auto&) { throw std::logic_error(std::string(key) + " is not a text"); },
        },
        facts);
}

} // namespace

int FontStyleToInt(int style) {
    // Builds the number from fixed bits instead of passing the platform's flags through: bold with
    // underline gives 1 + 4 = 5, and other flags are dropped.
    int bits = 0;
    if (style & plat::fsBold) bits += 1;
    if (style & plat::fsItalic) bits += 2;
    if (style & plat::fsUnderline) bits += 4;
    if (style & plat::fsStrikeOut) bits += 8;
    return bits;
}

// The table is built at the first call and shared from then on, while the order check below it
// runs at every call. A new entry must stand where its id stands in TSettingId, and that place
// also decides when SaveSettings writes its key.
const std::vector<UserSetting>& UserSettings() {
    // The controls are pointers to members, bound to a dialog only when used as form.*s.Control,
    // so the table needs no dialog to exist and serves whichever one is passed in. Spin and track
    // entries give minimum, maximum and default after the control: LineHeight runs from 6 to 70
    // and starts at 30.
    static const std::vector<UserSetting> table = {
        {I::Font1Size, "Font1Size", SpinSetting{&F::SpinEdit1, 5, 30, 10}},
        {I::Font2Size, "Font2Size", SpinSetting{&F::SpinEdit2, 5, 30, 10}},
        {I::Font1Name, "Font1Name", FontNameSetting{&F::StaticText1, "MS Sans Serif"}},
        {I::Font2Name, "Font2Name", FontNameSetting{&F::StaticText2, "MS Sans Serif"}},
        {I::Font1Color, "Font1Color", FontColorSetting{&F::StaticText1, 0x00FF00}},
        {I::Font2Color, "Font2Color", FontColorSetting{&F::StaticText2, 0xFFFFFF}},
        {I::Font1Style, "Font1Style", FontStyleSetting{&F::StaticText1, 0}},
        {I::Font2Style, "Font2Style", FontStyleSetting{&F::StaticText2, plat::fsBold}},
        {I::AdjustSpecial, "AdjustSpecial", FlagSetting{&F::CheckBox3, true}},
        {I::AdjustLineH, "AdjustLineH", FlagSetting{&F::CheckBox4, true}},
        {I::Centered, "Centered", FlagSetting{&F::CheckBox2, true}},
        {I::Mode, "Mode",
         ListSetting{&F::ComboBox1, 2, {"One Line", "Line Scrolling", "Smooth Scrolling"}}},
        {I::LineHeight, "LineHeight", SpinSetting{&F::SpinEdit3, 6, 70, 30}},
        {I::Attraction, "Attraction", SpinSetting{&F::SpinEdit4, 1, 50, 10}},
        {I::Shape2Color, "Shape2Color", BackgroundSetting{&F::Shape2, &F::StaticText1, 0x000000}},
        {I::Shape3Color, "Shape3Color", BackgroundSetting{&F::Shape3, &F::StaticText2, 0x400040}},
        {I::LyricsPath, "LyricsPath", TextSetting{&F::Edit1, ""}},
        {I::StayOnTop, "StayOnTop", FlagSetting{&F::CheckBox1, false}},
        {I::EditAfterTT, "EditAfterTT", FlagSetting{&F::CheckBox5, true}},
        {I::ShowLyric, "ShowLyric", FlagSetting{&F::CheckBox6, false}},
        {I::VisPerform, "VisPerform", TrackSetting{&F::TrackBar1, 0, 12, 8}},
        {I::Shape1Color, "Shape1Color", SwatchSetting{&F::Shape1, 0x00FFFF}},
        {I::Shape4Color, "Shape4Color", SwatchSetting{&F::Shape4, 0x000060}},
        {I::Shape5Color, "Shape5Color", SwatchSetting{&F::Shape5, 0xFFFF40}},
        {I::Shape6Color, "Shape6Color", SwatchSetting{&F::Shape6, 0x008000}},
        {I::StarsColor, "StarsColor", SwatchSetting{&F::Shape7, 0xFFFFFF}},
        {I::Complexity, "Complexity", SpinSetting{&F::SpinEdit5, 2, 57, 20}},
        {I::Waves, "Waves", SpinSetting{&F::SpinEdit6, 3, 30, 13}},
        {I::SunSize, "SunSize", SpinSetting{&F::SpinEdit7, 1, 20, 5}},
        {I::Activity, "Activity", SpinSetting{&F::SpinEdit11, 1, 20, 5}},
        {I::SpecSize, "SpecSize", SpinSetting{&F::SpinEdit8, 1, 10, 5}},
        {I::SpecFade, "SpecFade", SpinSetting{&F::SpinEdit9, 1, 20, 10}},
        {I::SpecSpeed, "SpecSpeed", SpinSetting{&F::SpinEdit10, 1, 10, 3}},
        {I::ShowSun, "ShowSun", FlagSetting{&F::CheckBox7, true}},
        {I::ShowSpec, "ShowSpec", FlagSetting{&F::CheckBox8, true}},
        {I::ShowStars, "ShowStars", FlagSetting{&F::CheckBox9, true}},
        {I::ShowTitle, "ShowTitle", FlagSetting{&F::CheckBox10, true}},
        {I::UseSkinSet, "UseSkinSet", FlagSetting{&F::CheckBox11, true}},
        // Written last, after the placement and the settings above: files of
        // earlier versions keep their order, and lack only this key.
        {I::ExtendedLyrics, "ExtendedLyrics", FlagSetting{&F::CheckBox12, true}},
        // The online lookup's, after every key of earlier versions. Off until
        // the user turns it on: nothing leaves the machine unasked.
        {I::FindOnline, "FindOnline", FlagSetting{&F::CheckBox13, false}},
        {I::LyricServer, "LyricServer", TextSetting{&F::Edit3, DefaultLyricServer}},
        // Later additions, after it for the same reason.
        {I::ShowCompanions, "ShowCompanions", FlagSetting{&F::CheckBox14, true}},
        {I::LyricDelay, "LyricDelay", SpinSetting{&F::SpinEdit12, -5000, 5000, 0}},
        // The desktop lyric's, kept by the plug-in itself.
        {I::DesktopFontSize, "DesktopFontSize", ValueSetting{8, 200, 32}},
        {I::DesktopX, "DesktopX",
         ValueSetting{DesktopUnplaced, plat::MaxFormPosition, DesktopUnplaced}},
        {I::DesktopY, "DesktopY",
         ValueSetting{DesktopUnplaced, plat::MaxFormPosition, DesktopUnplaced}},
        {I::DesktopLocked, "DesktopLocked", ValueSetting{0, 1, 0}},
    };
    // The store finds a setting by its id's position.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].Id() != static_cast<TSettingId>(i))
            throw std::logic_error(std::string("setting out of order: ") + table[i].Key());
    // Reached only when each entry's id equals its index; with the first two entries exchanged,
    // the loop would throw at i = 0.
    return table;
}

const UserSetting& SettingByKey(const std::string& key) {
    // Keys are compared exactly, so "mode" does not find "Mode". The reference returned stays
    // valid because the table is static.
    for (const UserSetting& s : UserSettings())
        if (key == s.Key()) return s;
    // An unknown key is a mistake in the calling code, not in a user's file, so it throws instead
    // of returning some fallback.
    throw std::logic_error("no setting " + key);
}

void LoadSetting(const UserSetting& s, TSettings& values, plat::ProfileFile& file,
                 const std::string& section, const std::string& key) {
    // The key comes separately from the setting because a skin pack keeps the same value under its
    // own name, such as NormFontName for Font1Name. A missing key puts the default into the store,
    // replacing the value held before. Numbers are limited on the way in: a Waves of 99 is stored
    // as 30.
    if (s.Kind() == SettingKind::Text)
        s.SetText(values, file.ReadString(section, key, s.DefaultText()));
    else
        s.SetInt(values, file.ReadInt(section, key, s.DefaultInt()));
}

bool SaveSetting(const UserSetting& s, const TSettings& values, plat::ProfileFile& file,
                 const std::string& section, const std::string& key) {
    // Text works for every kind, so no case is needed here; colours are written in decimal too,
    // 0x00FF00 as 65280. The result of the write goes back to the caller, and SaveSet turns a
    // false into an IoError.
    return file.WriteString(section, key, s.Text(values));
}

SettingKind UserSetting::Kind() const {
    // Spin, track, list and ValueSetting entries fall to the generic case as integers. A new kind
    // that holds text must be named here, since callers choose between the number and text paths
    // by this answer.
    return std::visit(Overloaded{
                          [](const FlagSetting&) { return SettingKind::Flag; },
                          [](const SwatchSetting&) { return SettingKind::Colour; },
                          [](const BackgroundSetting&) { return SettingKind::Colour; },
                          [](const FontColorSetting&) { return SettingKind::Colour; },
                          [](const FontStyleSetting&) { return SettingKind::FontStyle; },
                          [](const FontNameSetting&) { return SettingKind::Text; },
                          [](const TextSetting&) { return SettingKind::Text; },
                          [](const auto&) { return SettingKind::Integer; },
                      },
                      facts_);
}

int UserSetting::Kept(int v) const {
    // Applied by TSettings::SetInt to each number before it compares and stores it. The text kinds
    // are named so that they throw; otherwise the last case would pass them through like colours.
    return std::visit(Overloaded{
                          [&](const SpinSetting& s) { return std::clamp(v, s.Min, s.Max); },
                          [&](const TrackSetting& s) { return std::clamp(v, s.Min, s.Max); },
                          [&](const ValueSetting& s) { return std::clamp(v, s.Min, s.Max); },
                          [&](const ListSetting& s) {
                              // An index outside the list becomes -1, not the nearest item: Mode
                              // has three items, so 0 to 2 stay and 3 gives -1.
                              return v >= 0 && v < static_cast<int>(s.Items.size()) ? v : -1;
                          },
                          [&](const FlagSetting&) { return v != 0 ? 1 : 0; },
                          [&](const FontStyleSetting&) { return v & 15; },
                          [&](const FontNameSetting&) -> int {
                              throw std::logic_error(std::string(key_) + " is a text");
                          },
                          [&](const TextSetting&) -> int {
                              throw std::logic_error(std::string(key_) + " is a text");
                          },
                          [&](const auto&) { return v; }, // colours are kept as they come
                      },
                      facts_);
}

int UserSetting::Int(const TSettings& values) const {
    // The store keeps a number slot for every id, texts included, and its own Int does not look at
    // the kind; without this check a text would read as that unused slot.
    if (Kind() == SettingKind::Text) throw std::logic_error(std::string(key_) + " is a text");
    return values.Int(id_);
}

std::string UserSetting::Text(const TSettings& values) const {
    // The counterpart for any kind: texts come back as held, numbers in decimal.
    return Kind() == SettingKind::Text ? values.Text(id_) : std::to_string(values.Int(id_));
}

int UserSetting::DefaultInt() const {
    return std::visit(
        [&](const auto& s) -> int {
            using T = std::decay_t<decltype(s)>;
            // This has to be if constexpr: the branch not taken is discarded, and the cast to int
            // below would not compile for a text default. T has lost its const and reference,
            // without which is_same_v would never match.
            if constexpr (std::is_same_v<T, FontNameSetting> || std::is_same_v<T, TextSetting>)
                throw std::logic_error(std::string(key_) + " is a text");
            else
                return static_cast<int>(s.Default);
        },
        facts_);
}

std::string UserSetting::DefaultText() const {
    return std::visit(
        [&](const auto& s) -> std::string {
            using T = std::decay_t<decltype(s)>;
            // Other defaults go through int first, so a flag's true becomes "1", the form in which
            // Text gives a stored flag.
            if constexpr (std::is_same_v<T, FontNameSetting> || std::is_same_v<T, TextSetting>)
                return s.Default;
            else
                return std::to_string(static_cast<int>(s.Default));
        },
        facts_);
}

void UserSetting::SetInt(TSettings& values, int v) const {
    // Needs no check of the kind: for a text, Kept throws inside TSettings::SetInt before anything
    // is stored.
    values.SetInt(id_, v);
}

void UserSetting::SetText(TSettings& values, const std::string& v) const {
    // TSettings::SetText does not check the kind itself; without this, a number's unused text slot
    // would be filled and the observers told of a change that Int does not show.
    if (Kind() != SettingKind::Text) throw std::logic_error(std::string(key_) + " is not a text");
    values.SetText(id_, v);
}

void UserSetting::Reset(TSettings& values) const {
    // Goes through the setters, so a default is limited like any other value and observers hear of
    // it only if it differs from the held one. The TSettings constructor calls this too, before
    // anyone can be watching.
    if (Kind() == SettingKind::Text)
        SetText(values, DefaultText());
    else
        SetInt(values, DefaultInt());
}

void UserSetting::ShowIn(TConfigForm& form, const TSettings& values) const {
    // Settings the dialog does not show must stop here: a ValueSetting has no case in SetFormInt
    // and would throw there.
    if (!ShownByDialog()) return;
    if (Kind() == SettingKind::Text)
        SetFormText(facts_, key_, form, values.Text(id_));
    else
        SetFormInt(facts_, key_, form, values.Int(id_));
}

void UserSetting::TakeFrom(const TConfigForm& form, TSettings& values) const {
    if (!ShownByDialog()) return;
    // The store may limit the number it is given, and nothing is written back to the control here,
    // so the two can differ until ShowIn runs.
    if (Kind() == SettingKind::Text)
        values.SetText(id_, FormText(facts_, key_, form));
    else
        values.SetInt(id_, FormInt(facts_, key_, form));
}

} // namespace cantix
