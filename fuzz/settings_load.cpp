// Fuzzes the settings load on an arbitrary plugin.ini: every setting goes
// into a configuration dialog, where each must lie within its control's
// range; saving them into the same file and loading again gives each back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "settings/config_form.h"
#include "settings/plugin_ini.h"
#include "settings/user_settings.h"
#include "sim_scratch.h"
#include "support/no_viewer.h"

namespace {

using namespace cantix;

// Visits the setting's descriptor, whose member pointers (Control, Sample) are resolved against
// this form, so a limit such as the list length comes from the live control.
bool InRange(const TConfigForm& d, const UserSetting& s) {
    // A setting of kind Text is never asked for an integer; its v stays 0.
    const int v = s.Kind() == SettingKind::Text ? 0 : s.Int(d.Store());
    return std::visit(
        [&](const auto& f) {
            using F = std::decay_t<decltype(f)>;
            // The choice must be made at compile time: Min, Control and Sample do not exist in
            // every descriptor type. A list of 7 items accepts -1 to 6.
            if constexpr (std::is_same_v<F, SpinSetting> || std::is_same_v<F, TrackSetting>)
                return v >= f.Min && v <= f.Max;
            else if constexpr (std::is_same_v<F, ListSetting>)
                return v >= -1 && v < static_cast<int>((d.*f.Control).Items().size());
            else if constexpr (std::is_same_v<F, FlagSetting>)
                return v == 0 || v == 1;
            else if constexpr (std::is_same_v<F, FontStyleSetting>)
                return v >= 0 && v <= 15;
            else if constexpr (std::is_same_v<F, BackgroundSetting>)
                return (d.*f.Sample).BackColor == (d.*f.Control).BrushColor();
            else if constexpr (std::is_same_v<F, TextSetting> || std::is_same_v<F, FontNameSetting>)
                return s.Text(d.Store()).size() <= 254;
            else
                return true; // colours are kept as stored
        },
        s.Of());
}

// Texts come back trimmed and unquoted; these are stored as they are.
bool StoredAsIs(const std::string& text) {
    // Must come first, as front() and back() are undefined on an empty string.
    if (text.empty()) return true;
    const std::string_view blanks = " \t\n\v\f\r\x1a";
    if (blanks.find(text.front()) != std::string_view::npos ||
        blanks.find(text.back()) != std::string_view::npos)
        return false;
    // A lone quote is its own first and last character, so the size test keeps it from counting as
    // a pair; "a" in matching quotes does count.
    const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                        text.back() == text.front();
    return !quoted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::SimScratch scratch;
    const PluginIni ini{"Cantorama", "C:\\Winamp\\Plugins\\", "C:\\Winamp\\Plugins\\plugin.ini"};
    // The scratch folder outlives each run, but this write truncates the file, so nothing saved
    // for the previous input remains.
    scratch.Write(ini.Path, std::string_view(reinterpret_cast<const char*>(data), size));

    static test::NoViewer viewer;
    TSettings loadedValues;
    TConfigForm loaded(viewer, loadedValues);
    loaded.Load(ini);
    for (const UserSetting& s : UserSettings())
        if (!InRange(loaded, s)) std::abort();

    // Saves over the fuzzed contents, so the second load must find the values among whatever odd
    // lines the input left.
    SaveSettings(ini, loadedValues);
    // Fresh values, so that a match below can only come through the file.
    TSettings againValues;
    TConfigForm again(viewer, againValues);
    again.Load(ini);
    for (const UserSetting& s : UserSettings()) {
        if (s.Kind() != SettingKind::Text) {
            if (s.Int(againValues) != s.Int(loadedValues)) std::abort();
        } else if (StoredAsIs(s.Text(loadedValues)) &&
                   s.Text(againValues) != s.Text(loadedValues)) {
            std::abort();
        }
    }
    return 0;
}
