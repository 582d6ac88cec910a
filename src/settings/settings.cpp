/*
 * Holds the current value of each setting and tells the observers when one changes. The
 * constructor fills the store through each table entry's Reset, which comes back into SetInt and
 * SetText here.
 */
#include "settings/settings.h"

#include <algorithm>

#include "settings/user_settings.h"

namespace cantix {

TSettings::TSettings() {
    for (const UserSetting& s : UserSettings())
        s.Reset(*this);
}

void TSettings::SetInt(TSettingId id, int value) {
    // Kept runs before the comparison, so a number that clamps to the held value is no change:
    // with LineHeight at 70, setting 90 tells nobody.
    value = UserSettings()[Index(id)].Kept(value);
    int& held = ints_[Index(id)];
    if (held == value) return;
    held = value;
    Tell(id);
}

void TSettings::SetText(TSettingId id, std::string value) {
    std::string& held = texts_[Index(id)];
    if (held == value) return;
    held = std::move(value);
    Tell(id);
}

// Duplicates are not looked for: an observer added twice is told twice, and one Unwatch removes
// both entries.
void TSettings::Watch(TSettingsObserver& observer) {
    observers_.push_back(&observer);
}

void TSettings::Unwatch(TSettingsObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                     observers_.end());
}

void TSettings::Tell(TSettingId id) {
    // A copy: an observer may stop watching while it is told.
    const std::vector<TSettingsObserver*> observers = observers_;
    for (TSettingsObserver* o : observers)
        o->SettingChanged(id);
}

plat::FontSpec TSettings::FontOf(TSettingId name, TSettingId size, TSettingId colour,
                                 TSettingId style) const {
    return plat::FontSpec{Text(name), Int(size), Colour(colour), Int(style)};
}

plat::FontSpec TSettings::NormalFont() const {
    using I = TSettingId;
    return FontOf(I::Font1Name, I::Font1Size, I::Font1Color, I::Font1Style);
}

plat::FontSpec TSettings::SpecialFont() const {
    using I = TSettingId;
    return FontOf(I::Font2Name, I::Font2Size, I::Font2Color, I::Font2Style);
}

} // namespace cantix
