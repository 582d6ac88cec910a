#include "settings/user_settings.h"

#include <stdexcept>
#include <type_traits>

#include "platform/profile.h"
#include "settings/config_form.h"

namespace cantix {

namespace {

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

using F = TConfigForm;

} // namespace

int FontStyleToInt(int style) {
    int bits = 0;
    if (style & plat::fsBold) bits += 1;
    if (style & plat::fsItalic) bits += 2;
    if (style & plat::fsUnderline) bits += 4;
    if (style & plat::fsStrikeOut) bits += 8;
    return bits;
}

const std::vector<UserSetting>& UserSettings() {
    static const std::vector<UserSetting> table = {
        {"Font1Size", SpinSetting{&F::SpinEdit1, 5, 30, 10}},
        {"Font2Size", SpinSetting{&F::SpinEdit2, 5, 30, 10}},
        {"Font1Name", FontNameSetting{&F::StaticText1, "MS Sans Serif"}},
        {"Font2Name", FontNameSetting{&F::StaticText2, "MS Sans Serif"}},
        {"Font1Color", FontColorSetting{&F::StaticText1, 0x00FF00}},
        {"Font2Color", FontColorSetting{&F::StaticText2, 0xFFFFFF}},
        {"Font1Style", FontStyleSetting{&F::StaticText1, 0}},
        {"Font2Style", FontStyleSetting{&F::StaticText2, plat::fsBold}},
        {"AdjustSpecial", FlagSetting{&F::CheckBox3, true}},
        {"AdjustLineH", FlagSetting{&F::CheckBox4, true}},
        {"Centered", FlagSetting{&F::CheckBox2, true}},
        {"Mode", ListSetting{&F::ComboBox1, 2}},
        {"LineHeight", SpinSetting{&F::SpinEdit3, 6, 70, 30}},
        {"Attraction", SpinSetting{&F::SpinEdit4, 1, 50, 10}},
        {"Shape2Color", BackgroundSetting{&F::Shape2, &F::StaticText1, 0x000000}},
        {"Shape3Color", BackgroundSetting{&F::Shape3, &F::StaticText2, 0x400040}},
        {"LyricsPath", TextSetting{&F::Edit1, ""}},
        {"StayOnTop", FlagSetting{&F::CheckBox1, false}},
        {"EditAfterTT", FlagSetting{&F::CheckBox5, true}},
        {"ShowLyric", FlagSetting{&F::CheckBox6, false}},
        {"VisPerform", TrackSetting{&F::TrackBar1, 0, 12, 8}},
        {"Shape1Color", SwatchSetting{&F::Shape1, 0x00FFFF}},
        {"Shape4Color", SwatchSetting{&F::Shape4, 0x000060}},
        {"Shape5Color", SwatchSetting{&F::Shape5, 0xFFFF40}},
        {"Shape6Color", SwatchSetting{&F::Shape6, 0x008000}},
        {"StarsColor", SwatchSetting{&F::Shape7, 0xFFFFFF}},
        {"Complexity", SpinSetting{&F::SpinEdit5, 2, 57, 20}},
        {"Waves", SpinSetting{&F::SpinEdit6, 3, 30, 13}},
        {"SunSize", SpinSetting{&F::SpinEdit7, 1, 20, 5}},
        {"Activity", SpinSetting{&F::SpinEdit11, 1, 20, 5}},
        {"SpecSize", SpinSetting{&F::SpinEdit8, 1, 10, 5}},
        {"SpecFade", SpinSetting{&F::SpinEdit9, 1, 20, 10}},
        {"SpecSpeed", SpinSetting{&F::SpinEdit10, 1, 10, 3}},
        {"ShowSun", FlagSetting{&F::CheckBox7, true}},
        {"ShowSpec", FlagSetting{&F::CheckBox8, true}},
        {"ShowStars", FlagSetting{&F::CheckBox9, true}},
        {"ShowTitle", FlagSetting{&F::CheckBox10, true}},
        {"UseSkinSet", FlagSetting{&F::CheckBox11, true}},
        // Written last, after the placement and the settings above: files of
        // earlier versions keep their order, and lack only this key.
        {"ExtendedLyrics", FlagSetting{&F::CheckBox12, true}},
        // The online lookup's, after every key of earlier versions. Off until
        // the user turns it on: nothing leaves the machine unasked.
        {"FindOnline", FlagSetting{&F::CheckBox13, false}},
        {"LyricServer", TextSetting{&F::Edit3, "https://lrclib.net"}},
    };
    return table;
}

const UserSetting& SettingByKey(const std::string& key) {
    for (const UserSetting& s : UserSettings())
        if (key == s.Key()) return s;
    throw std::logic_error("no setting " + key);
}

void LoadSetting(const UserSetting& s, TConfigForm& form, const std::string& path,
                 const std::string& section, const std::string& key) {
    if (s.Kind() == SettingKind::Text)
        s.SetText(form, plat::ProfileReadString(section, key, s.DefaultText(), path));
    else
        s.SetInt(form, plat::ProfileReadInt(section, key, s.DefaultInt(), path));
}

bool SaveSetting(const UserSetting& s, const TConfigForm& form, const std::string& path,
                 const std::string& section, const std::string& key) {
    return plat::ProfileWriteString(section, key, s.Text(form), path);
}

SettingKind UserSetting::Kind() const {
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

int UserSetting::Int(const TConfigForm& form) const {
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
                return static_cast<int>((form.*s.Sample).Font.FontColor);
            },
            [&](const FontStyleSetting& s) { return FontStyleToInt((form.*s.Sample).Font.Style); },
            [&](const auto&) -> int { throw std::logic_error(std::string(key_) + " is a text"); },
        },
        facts_);
}

std::string UserSetting::Text(const TConfigForm& form) const {
    return std::visit(Overloaded{
                          [&](const FontNameSetting& s) { return (form.*s.Sample).Font.Name; },
                          [&](const TextSetting& s) { return (form.*s.Control).Text(); },
                          [&](const auto&) { return std::to_string(Int(form)); },
                      },
                      facts_);
}

int UserSetting::DefaultInt() const {
    return std::visit(
        [&](const auto& s) -> int {
            using T = std::decay_t<decltype(s)>;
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
            if constexpr (std::is_same_v<T, FontNameSetting> || std::is_same_v<T, TextSetting>)
                return s.Default;
            else
                return std::to_string(static_cast<int>(s.Default));
        },
        facts_);
}

void UserSetting::SetInt(TConfigForm& form, int v) const {
    const auto colour = static_cast<plat::Color>(v);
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
                       plat::FontSpec f = sample.Font;
                       f.FontColor = colour;
                       sample.SetFont(f);
                   },
                   [&](const FontStyleSetting& s) {
                       plat::StaticText& sample = form.*s.Sample;
                       plat::FontSpec f = sample.Font;
                       f.Style = v & 15;
                       sample.SetFont(f);
                   },
                   [&](const auto&) { throw std::logic_error(std::string(key_) + " is a text"); },
               },
               facts_);
}

void UserSetting::SetText(TConfigForm& form, const std::string& v) const {
    std::visit(
        Overloaded{
            [&](const FontNameSetting& s) {
                plat::StaticText& sample = form.*s.Sample;
                plat::FontSpec f = sample.Font;
                f.Name = v;
                sample.SetFont(f);
            },
            [&](const TextSetting& s) { (form.*s.Control).SetText(v); },
            [&](const auto&) { throw std::logic_error(std::string(key_) + " is not a text"); },
        },
        facts_);
}

void UserSetting::Reset(TConfigForm& form) const {
    if (Kind() == SettingKind::Text)
        SetText(form, DefaultText());
    else
        SetInt(form, DefaultInt());
}

} // namespace cantix
