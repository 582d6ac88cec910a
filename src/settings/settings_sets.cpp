// Named settings sets and skin-pack settings: the list of sets on the
// Settings tab, the viewer's Settings submenu, storing, applying and removing
// sets, and the skin-pack files.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "settings/config_form.h"
#include "settings/config_link.h"
#include "settings/plugin_ini.h"
#include "settings/user_settings.h"

namespace cantix {

namespace {

// Whether a set carries the setting: every user setting does, in table
// order, but the lyrics path, the skin-pack switch, the extended reading, the
// online lookup's two, the companion lines, the output delay and the desktop
// lyric's four, which belong to the installation rather than to a look.
bool CarriedBySets(const UserSetting& s) {
    const std::string_view key = s.Key();
    return key != "LyricsPath" && key != "UseSkinSet" && key != "ExtendedLyrics" &&
           key != "FindOnline" && key != "LyricServer" && key != "ShowCompanions" &&
           key != "LyricDelay" && key != "DesktopFontSize" && key != "DesktopX" &&
           key != "DesktopY" && key != "DesktopLocked";
}

// A skin pack's own key for each setting it carries, in file order.
struct SkinPackKey {
    const char* FileKey;
    const char* SettingKey;
};
constexpr SkinPackKey SkinPackKeys[] = {
    {"NormFontName", "Font1Name"},      {"SpecFontName", "Font2Name"},
    {"NormFontColor", "Font1Color"},    {"SpecFontColor", "Font2Color"},
    {"NormFontStyle", "Font1Style"},    {"SpecFontStyle", "Font2Style"},
    {"NormFontBgColor", "Shape2Color"}, {"SpecFontBgColor", "Shape3Color"},
    {"SunColor1", "Shape1Color"},       {"SunColor2", "Shape4Color"},
    {"SpecColor1", "Shape5Color"},      {"SpecColor2", "Shape6Color"},
    {"StarsColor", "StarsColor"},
};

constexpr const char* SkinPackSection = "Cantorama";

// The defaults of the remembered window size when a set lacks them.
constexpr int DefaultVisWidth = TPlacement{}.VisWidth;
constexpr int DefaultVisHeight = TPlacement{}.VisHeight;

std::string SetsFileIn(const std::string& pluginDirectory) {
    return pluginDirectory + "Cantix.set";
}

// The section name of a header line: the line less its first and its last
// character.
std::string_view HeaderName(std::string_view line) {
    return line.size() < 2 ? std::string_view() : line.substr(1, line.size() - 2);
}

bool IsHeader(std::string_view line) {
    return !line.empty() && line.front() == '[';
}

// "&" marks an access key in a menu caption; a set's name shows as typed.
std::string MenuCaption(const std::string& name) {
    std::string caption;
    for (char c : name) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}

// "1,234 more sets: see Configuration ...", digits grouped by threes.
std::string MoreSetsCaption(std::size_t more) {
    const std::string digits = std::to_string(more);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped + (more == 1 ? " more set" : " more sets") + ": see Configuration ...";
}

void RemoveItem(plat::ListBox& list, int index) {
    std::vector<std::string> items = list.Items();
    items.erase(items.begin() + index);
    list.SetItems(std::move(items));
}

} // namespace

std::string TConfigForm::SetsFile() const {
    return SetsFileIn(pluginDirectory_);
}

void TConfigForm::ReadSetList(const std::string& pluginDirectory) {
    pluginDirectory_ = pluginDirectory;
    std::vector<std::string> items = {"Actual", "Default"};
    const std::string file = SetsFile();
    // A sets file that cannot be read is reported and offers no sets; the
    // settings themselves still load.
    try {
        if (plat::FileExists(file))
            plat::ForEachTextLine(plat::ReadFileBytes(file), plat::LineEnds::CarriageReturn,
                                  [&](std::string_view line) {
                                      if (IsHeader(line)) items.emplace_back(HeaderName(line));
                                  });
    } catch (const plat::IoError& e) {
        items.resize(2);
        plat::ShowErrorBox(e.what());
    }
    ListBox1.SetItems(std::move(items));
    ListBox1.SetItemIndex(0);
    BuildSettingsMenu();
}

void TConfigForm::BuildSettingsMenu() {
    plat::MenuItem* menu = link_.SettingsMenu();
    if (!menu) return;
    // "Default", the first sets of the list and, when there are more than a
    // menu can usefully hold, an entry that says how many more the dialog's
    // list offers.
    const std::vector<std::string>& items = ListBox1.Items();
    const std::size_t sets = items.size() > 2 ? items.size() - 2 : 0;
    const std::size_t shown = std::min(sets, MenuSets);
    std::vector<std::string> captions;
    captions.reserve(shown + 2);
    for (std::size_t i = 1; i < items.size() && i < shown + 2; ++i)
        captions.push_back(MenuCaption(items[i]));
    if (sets > shown) captions.push_back(MoreSetsCaption(sets - shown));
    // The same entries as before: the submenu stays as it is, so that the
    // menu shown from it need not be made again.
    bool same = menu->Count() == static_cast<int>(captions.size());
    for (int p = 0; same && p < menu->Count(); ++p)
        same = (*menu)[p].Caption == captions[static_cast<std::size_t>(p)];
    if (same) return;
    menu->Clear();
    // The entries act on the live store through the link, not on this
    // dialog, which may be a standalone one that is gone by then.
    TConfigLink* link = &link_;
    for (std::size_t i = 0; i < shown + 1; ++i) {
        plat::MenuItem& item = menu->Add(std::move(captions[i]));
        item.OnClick = [link, position = static_cast<int>(i)] { link->OnSetClick(position); };
    }
    if (sets > shown) menu->Add(std::move(captions.back())).Enabled = false;
}

void TConfigForm::ApplySet(int n) {
    if (n == 0) return;
    if (n == 1) {
        SetLyricsDefaults();
        SetVisDefaults();
        SetCommonDefaults();
        link_.SetVisSize(DefaultVisWidth, DefaultVisHeight);
        if (store_.UseSkinSet()) LoadSkinPack(link_.SkinPackFile());
        if (link_.FullScreen()) {
            link_.Windowed1Click();
        } else {
            link_.AnchorForResize(DefaultVisWidth, DefaultVisHeight);
            link_.ResizeView(DefaultVisWidth, DefaultVisHeight);
        }
        return;
    }
    const std::vector<std::string>& items = ListBox1.Items();
    if (n < 0 || n >= static_cast<int>(items.size()))
        throw plat::ListIndexError("List index out of bounds (" + std::to_string(n) + ")");
    if (!plat::FileExists(SetsFile())) return;
    LoadSet(SetsFile(), items[static_cast<size_t>(n)]);
    if (store_.UseSkinSet()) LoadSkinPack(link_.SkinPackFile());
}

void TConfigForm::StoreSet(int n) {
    SaveSet(SetsFile(), ListBox1.Items().at(static_cast<size_t>(n)));
}

void TConfigForm::LoadSet(const std::string& path, const std::string& section) {
    plat::ProfileFile file(path);
    for (const UserSetting& s : UserSettings())
        if (CarriedBySets(s)) LoadSetting(s, store_, file, section, s.Key());
    const bool fullScreen = file.ReadInt(section, "FullScreen", 0) != 0;
    link_.SetVisSize(ClampedWidth(file.ReadInt(section, "VisWidth", DefaultVisWidth)),
                     ClampedHeight(file.ReadInt(section, "VisHeight", DefaultVisHeight)));
    if (link_.FullScreen() && !fullScreen)
        link_.Windowed1Click();
    else if (!link_.FullScreen() && fullScreen)
        link_.FullScreen1Click();
}

void TConfigForm::SaveSet(const std::string& path, const std::string& section) {
    // A store that cannot write says so, as a removal does. The profile call
    // reports a read-only or locked file by its result alone, and Wine run as
    // root writes a read-only file all the same, so the attribute is asked
    // first.
    plat::RefuseReadOnly(path);
    plat::ProfileFile file(path);
    const auto written = [&](bool ok) {
        if (!ok) throw plat::IoError("Cannot replace file " + path);
    };
    for (const UserSetting& s : UserSettings())
        if (CarriedBySets(s)) written(SaveSetting(s, store_, file, section, s.Key()));
    written(file.WriteString(section, "FullScreen", link_.FullScreen() ? "1" : "0"));
    written(file.WriteString(section, "VisWidth", std::to_string(link_.VisWidth())));
    written(file.WriteString(section, "VisHeight", std::to_string(link_.VisHeight())));
}

void TConfigForm::LoadSkinSettings(const std::string& path, const std::string& section) {
    plat::ProfileFile file(path);
    for (const SkinPackKey& k : SkinPackKeys)
        LoadSetting(SettingByKey(k.SettingKey), store_, file, section, k.FileKey);
}

void TConfigForm::SaveSkinSettings(const std::string& path, const std::string& section) {
    plat::ProfileFile file(path);
    for (const SkinPackKey& k : SkinPackKeys)
        SaveSetting(SettingByKey(k.SettingKey), store_, file, section, k.FileKey);
}

void TConfigForm::LoadSkinPack(const std::string& path) {
    if (plat::FileExists(path)) LoadSkinSettings(path, SkinPackSection);
}

void TConfigForm::SaveSkinPack(const std::string& path) {
    SaveSkinSettings(path, SkinPackSection);
}

void TConfigForm::Button4Click() {
    const std::string name = Edit2.Text();
    const std::vector<std::string>& items = ListBox1.Items();
    // The list compares exactly; the file's sections match without regard
    // to case, so a name differing only in case stores into that section.
    const auto found = std::find(items.begin(), items.end(), name);
    if (found != items.end()) {
        const int index = static_cast<int>(std::distance(items.begin(), found));
        if (index < 2) {
            Ask("Sorry, this name cannot be used.", plat::MbOk | plat::MbIconInformation);
            return;
        }
        if (Ask("This name already exists. Shall the settings be overwritten ?",
                plat::MbYesNo | plat::MbIconQuestion) != plat::IdYes)
            return;
        RemoveItem(ListBox1, index);
    }
    std::vector<std::string> grown = ListBox1.Items();
    grown.push_back(name);
    ListBox1.SetItems(std::move(grown));
    try {
        StoreSet(static_cast<int>(ListBox1.Items().size()) - 1);
    } catch (const plat::IoError&) {
        // The list shows what the file holds, not the set that did not go in.
        ReadSetList(pluginDirectory_);
        throw;
    }
}

void TConfigForm::ListBox1Click() {
    if (ListBox1.ItemIndex() >= 2) Edit2.SetText(ListBox1.Text());
}

void TConfigForm::OnListKeyDown(int key) {
    if (key != plat::VkDelete) return;
    const int index = ListBox1.ItemIndex();
    if (index < 2) {
        Ask("This settings cannot be removed !", plat::MbOk | plat::MbIconInformation);
        return;
    }
    if (Ask("Are you sure you want to drop that settings ?",
            plat::MbYesNo | plat::MbIconQuestion) != plat::IdYes)
        return;
    RemoveSet(pluginDirectory_, ListBox1.Text());
    RemoveItem(ListBox1, index);
}

void TConfigForm::Button7Click() {
    // The dialog's fields are set at every showing; the folder stays the
    // one chosen last.
    SaveDialog1.Filter = "Settings Files (*.set)|*.set|All Files (*.*)|*.*";
    SaveDialog1.FileName = "Cantix";
    SaveDialog1.DefaultExt = "set";
    // The question below is the program's own, asked once.
    SaveDialog1.OverwritePrompt = false;
    NestedDialog nested(*this);
    if (!SaveDialog1.Execute(Handle())) return;
    const std::string file = SaveDialog1.FileName;
    if (plat::FileExists(file) &&
        plat::ShowMessageBox("This file already exists. Shall it be overwritten ?", "Confirmation",
                             plat::MbYesNo | plat::MbIconQuestion, Handle()) != plat::IdYes)
        return;
    SaveSkinPack(file);
}

void RemoveSet(const std::string& pluginDirectory, const std::string& name) {
    const std::string file = SetsFileIn(pluginDirectory);
    std::string kept;
    if (plat::FileExists(file)) {
        const std::string bytes = plat::ReadFileBytes(file);
        kept.reserve(bytes.size());
        // Line by line over every byte, each line with its own line end: a
        // character 26 ends the text for the list, but the profile reads on
        // past it, so what follows it is copied like any other line.
        bool skipping = false;
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t cr = bytes.find('\r', start);
            const std::size_t stop = cr == std::string::npos ? bytes.size() : cr;
            std::size_t next = cr == std::string::npos ? bytes.size() : cr + 1;
            if (next < bytes.size() && bytes[next] == '\n') ++next;
            const std::string_view line(bytes.data() + start, stop - start);
            if (IsHeader(line)) skipping = HeaderName(line) == name;
            if (!skipping) {
                kept.append(bytes, start, next - start);
                // A line copied whole ends in a line end, the last one too.
                if (cr == std::string::npos) kept += "\r\n";
            }
            start = next;
        }
    }
    // The finished copy replaces the sets file in one step: on any failure
    // the old file stays as it was.
    plat::WriteFileAtomic(file, kept);
}

} // namespace cantix
