#pragma once
// The 45 user settings as plugin.ini holds them: for each one its key, the
// range the store keeps it in, the value used when the key is missing, and
// the dialog control that shows it. The table in user_settings.cpp is the one
// place where these facts are written; the store (settings/settings.h) keeps
// its values by them and the dialog builds and binds its controls from it.
#include <string>
#include <variant>
#include <vector>

#include "platform/controls.h"
#include "platform/profile.h"
#include "platform/types.h"
#include "settings/settings.h"

namespace cantix {

class TConfigForm;

// How a value is written to plugin.ini: integers, flags, colours and font
// styles as decimal numbers, texts verbatim.
enum class SettingKind { Integer, Flag, Colour, FontStyle, Text };

// A spin box or the track bar: an integer clamped to [Min, Max] on load.
struct SpinSetting {
    plat::SpinEdit TConfigForm::*Control;
    int Min, Max, Default;
};
struct TrackSetting {
    plat::TrackBar TConfigForm::*Control;
    int Min, Max, Default;
};
// A drop-down list's index; an index outside the items selects none (-1).
struct ListSetting {
    plat::ComboBox TConfigForm::*Control;
    int Default;
    std::vector<std::string> Items;
};
// A check box: any non-zero value is on.
struct FlagSetting {
    plat::CheckBox TConfigForm::*Control;
    bool Default;
};
// A colour swatch's fill, stored unchanged.
struct SwatchSetting {
    plat::Shape TConfigForm::*Control;
    plat::Color Default;
};
// A text background: the swatch's fill, repeated in the same step as the
// background of its text sample.
struct BackgroundSetting {
    plat::Shape TConfigForm::*Control;
    plat::StaticText TConfigForm::*Sample;
    plat::Color Default;
};
// The face name, colour and style of a text sample's font. Only the four
// style bits of a stored style are kept.
struct FontNameSetting {
    plat::StaticText TConfigForm::*Sample;
    const char* Default;
};
struct FontColorSetting {
    plat::StaticText TConfigForm::*Sample;
    plat::Color Default;
};
struct FontStyleSetting {
    plat::StaticText TConfigForm::*Sample;
    int Default;
};
// An edit box's text (at most 254 characters come back from the file).
struct TextSetting {
    plat::Edit TConfigForm::*Control;
    const char* Default;
};

// A value the plug-in keeps for itself, shown by no control of the dialog
// (the desktop lyric's place, say): an integer clamped to [Min, Max].
struct ValueSetting {
    int Min, Max, Default;
};

class UserSetting {
public:
    using Facts = std::variant<SpinSetting, TrackSetting, ListSetting, FlagSetting, SwatchSetting,
                               BackgroundSetting, FontNameSetting, FontColorSetting,
                               FontStyleSetting, TextSetting, ValueSetting>;

    UserSetting(TSettingId id, const char* key, Facts facts) : id_(id), key_(key), facts_(facts) {}

    TSettingId Id() const { return id_; }
    const char* Key() const { return key_; }
    SettingKind Kind() const;
    // The facts of this setting's kind of control.
    const Facts& Of() const { return facts_; }
    // Whether a control of the dialog shows it: Cancel takes back only what
    // the dialog shows, the rest being kept by the plug-in as it goes.
    bool ShownByDialog() const { return !std::holds_alternative<ValueSetting>(facts_); }

    // A number as the store keeps it (every kind but Text): clamped into the
    // range, an index outside the list as -1, a flag as 0 or 1, a style's
    // four bits.
    int Kept(int value) const;

    // The value held by the store, as a number (every kind but Text) or as
    // the text written to plugin.ini (every kind).
    int Int(const TSettings& values) const;
    std::string Text(const TSettings& values) const;
    // The value used when the key is missing, in the same two forms.
    int DefaultInt() const;
    std::string DefaultText() const;

    // Puts a number (every kind but Text) or a text (Text only) into the
    // store, clamped or masked as it keeps it.
    void SetInt(TSettings& values, int value) const;
    void SetText(TSettings& values, const std::string& value) const;
    // Puts the default into the store.
    void Reset(TSettings& values) const;

    // The dialog's side: shows the store's value in the control, and takes
    // the control's value into the store.
    void ShowIn(TConfigForm& form, const TSettings& values) const;
    void TakeFrom(const TConfigForm& form, TSettings& values) const;

private:
    TSettingId id_;
    const char* key_;
    Facts facts_;
};

// The 45 user settings in file order; the setting of id n is entry n.
const std::vector<UserSetting>& UserSettings();
inline const UserSetting& SettingOf(TSettingId id) {
    return UserSettings()[static_cast<std::size_t>(id)];
}
// The setting of that plugin.ini key; throws std::logic_error for an unknown key.
const UserSetting& SettingByKey(const std::string& key);

// One setting in an ini file, under a key of the file's own (the settings
// sets and skin packs name some settings differently): read with the
// setting's default when the key is missing, and written in its encoding
// (false when the file could not be written). A run of settings shares one
// ProfileFile.
void LoadSetting(const UserSetting& setting, TSettings& values, plat::ProfileFile& file,
                 const std::string& section, const std::string& key);
bool SaveSetting(const UserSetting& setting, const TSettings& values, plat::ProfileFile& file,
                 const std::string& section, const std::string& key);

// Style bits of a font style: bold 1, italic 2, underline 4, strikeout 8.
int FontStyleToInt(int style);

} // namespace cantix
