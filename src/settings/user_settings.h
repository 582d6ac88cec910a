#pragma once
// The 41 user settings as plugin.ini holds them: for each one its key, the
// dialog control that holds its live value, the control's range and the value
// used when the key is missing. The table in user_settings.cpp is the one place
// where these facts are written; the dialog builds its controls from it.
#include <string>
#include <variant>
#include <vector>

#include "platform/controls.h"
#include "platform/types.h"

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

class UserSetting {
public:
    using Facts = std::variant<SpinSetting, TrackSetting, ListSetting, FlagSetting, SwatchSetting,
                               BackgroundSetting, FontNameSetting, FontColorSetting,
                               FontStyleSetting, TextSetting>;

    UserSetting(const char* key, Facts facts) : key_(key), facts_(facts) {}

    const char* Key() const { return key_; }
    SettingKind Kind() const;
    // The facts of this setting's kind of control.
    const Facts& Of() const { return facts_; }

    // The value held by the dialog's control, as a number (every kind but
    // Text) or as the text written to plugin.ini (every kind).
    int Int(const TConfigForm& form) const;
    std::string Text(const TConfigForm& form) const;
    // The value used when the key is missing, in the same two forms.
    int DefaultInt() const;
    std::string DefaultText() const;

    // Puts a number (every kind but Text) or a text (Text only) into the
    // control, clamped or masked as the control keeps it.
    void SetInt(TConfigForm& form, int value) const;
    void SetText(TConfigForm& form, const std::string& value) const;
    // Puts the default into the control.
    void Reset(TConfigForm& form) const;

private:
    const char* key_;
    Facts facts_;
};

// The 41 user settings in file order.
const std::vector<UserSetting>& UserSettings();
// The setting of that plugin.ini key; throws std::logic_error for an unknown key.
const UserSetting& SettingByKey(const std::string& key);

// One setting in an ini file, under a key of the file's own (the settings
// sets and skin packs name some settings differently): read with the
// setting's default when the key is missing, and written in its encoding
// (false when the file could not be written).
void LoadSetting(const UserSetting& setting, TConfigForm& form, const std::string& path,
                 const std::string& section, const std::string& key);
bool SaveSetting(const UserSetting& setting, const TConfigForm& form, const std::string& path,
                 const std::string& section, const std::string& key);

// Style bits of a font style: bold 1, italic 2, underline 4, strikeout 8.
int FontStyleToInt(int style);

} // namespace cantix
