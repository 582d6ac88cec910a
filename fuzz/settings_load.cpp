// Fuzzes the settings load on an arbitrary plugin.ini: every setting goes
// into a configuration dialog, where each must lie within its control's
// range; saving them into the same file and loading again gives each back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/plugin.h"
#include "sim_scratch.h"

namespace {

using cantix::SettingKind;

void CheckRanges(const cantix::TConfigForm& d) {
    for (const plat::SpinEdit* s :
         {&d.SpinEdit1, &d.SpinEdit2, &d.SpinEdit3, &d.SpinEdit4, &d.SpinEdit5, &d.SpinEdit6,
          &d.SpinEdit7, &d.SpinEdit8, &d.SpinEdit9, &d.SpinEdit10, &d.SpinEdit11})
        if (s->Value() < s->MinValue() || s->Value() > s->MaxValue()) std::abort();
    const plat::TrackBar& t = d.TrackBar1;
    if (t.Position() < t.MinValue() || t.Position() > t.MaxValue()) std::abort();
    const int mode = d.ComboBox1.ItemIndex();
    if (mode < -1 || mode >= static_cast<int>(d.ComboBox1.Items().size())) std::abort();
    // The text samples show the two text backgrounds.
    if (d.Shape2Color() != d.Shape2.BrushColor() || d.Shape3Color() != d.Shape3.BrushColor())
        std::abort();
    for (const cantix::SettingEntry& e : cantix::UserSettings()) {
        if (e.Kind == SettingKind::Text) {
            if (e.GetText(d).size() > 254) std::abort();
        } else {
            const int v = e.GetInt(d);
            if (e.Kind == SettingKind::Flag && v != 0 && v != 1) std::abort();
            if (e.Kind == SettingKind::FontStyle && (v < 0 || v > 15)) std::abort();
        }
    }
}

// Texts come back trimmed and unquoted; these are stored as they are.
bool StoredAsIs(const std::string& text) {
    if (text.empty()) return true;
    const std::string_view blanks = " \t\n\v\f\r\x1a";
    if (blanks.find(text.front()) != std::string_view::npos ||
        blanks.find(text.back()) != std::string_view::npos)
        return false;
    const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                        text.back() == text.front();
    return !quoted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SimScratch scratch;
    static const plat::ModuleHandle library =
        scratch.Desk().LoadModule("C:\\Winamp\\Plugins\\vis_cantix.dll");
    scratch.Write("C:\\Winamp\\Plugins\\plugin.ini",
                  std::string_view(reinterpret_cast<const char*>(data), size));

    cantix::PluginModule module{};
    module.Description = "Cantorama";
    module.Instance = library;
    cantix::PluginState state;
    cantix::TConfigForm loaded;
    cantix::LoadSettings(state, module, loaded);
    CheckRanges(loaded);

    cantix::SaveSettings(state, module, loaded);
    cantix::TConfigForm again;
    cantix::LoadSettings(state, module, again);
    for (const cantix::SettingEntry& e : cantix::UserSettings()) {
        if (e.Kind != SettingKind::Text) {
            if (e.GetInt(again) != e.GetInt(loaded)) std::abort();
        } else if (StoredAsIs(e.GetText(loaded)) && e.GetText(again) != e.GetText(loaded)) {
            std::abort();
        }
    }
    return 0;
}
