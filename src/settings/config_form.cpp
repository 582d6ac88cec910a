#include "settings/config_form.h"

#include <stdexcept>

#include "settings/user_settings.h"

namespace cantix {

TConfigForm::TConfigForm() {
    SetCaption("Configuration");
    // The dialog's own size, centred on the screen.
    const plat::Size screen = plat::ScreenSize();
    SetBounds((screen.Width - 420) / 2, (screen.Height - 330) / 2, 420, 330);
    for (const UserSetting& s : UserSettings())
        s.Reset(*this);
    // The samples show their text at the spin boxes' sizes.
    StaticText1.Font.Size = SpinEdit1.Value();
    StaticText2.Font.Size = SpinEdit2.Value();
    CheckBox12.SetCaption("Read extended lyric files");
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

void TConfigForm::ReadSetList(const std::string& pluginDirectory) {
    // Named settings sets are not stored yet: the list stays as it is.
    (void)pluginDirectory;
}

namespace {
template <class Facts, class Member> const Facts& FactsOf(Member control, const char* what) {
    for (const UserSetting& s : UserSettings())
        if (const auto* f = std::get_if<Facts>(&s.Of()); f && f->Control == control) return *f;
    throw std::logic_error(std::string("no setting holds this ") + what);
}
} // namespace

plat::SpinEdit TConfigForm::Spin(plat::SpinEdit TConfigForm::*control) {
    const auto& f = FactsOf<SpinSetting>(control, "spin box");
    return plat::SpinEdit(f.Min, f.Max, f.Default);
}

plat::TrackBar TConfigForm::Track(plat::TrackBar TConfigForm::*control) {
    const auto& f = FactsOf<TrackSetting>(control, "track bar");
    return plat::TrackBar(f.Min, f.Max, f.Default);
}

} // namespace cantix
