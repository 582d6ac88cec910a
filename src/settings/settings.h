#pragma once
// The user settings as values: what every reader outside the configuration
// dialog includes. One store lives in the plug-in from library start to
// unload; plugin.ini, the settings sets and the skin packs load into it and
// save from it, and the dialog shows it in its controls and writes every
// change of them through at once, so a reader always sees the value of this
// moment. The ranges, defaults and file forms are those of the settings table
// (settings/user_settings.h).
#include <array>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/types.h"
#include "platform/window.h"
#include "settings/lyric_mode.h"

namespace cantix {

// The settings in the table's order, which is plugin.ini's.
enum class TSettingId : int {
    Font1Size,
    Font2Size,
    Font1Name,
    Font2Name,
    Font1Color,
    Font2Color,
    Font1Style,
    Font2Style,
    AdjustSpecial,
    AdjustLineH,
    Centered,
    Mode,
    LineHeight,
    Attraction,
    Shape2Color,
    Shape3Color,
    LyricsPath,
    StayOnTop,
    EditAfterTT,
    ShowLyric,
    VisPerform,
    Shape1Color,
    Shape4Color,
    Shape5Color,
    Shape6Color,
    StarsColor,
    Complexity,
    Waves,
    SunSize,
    Activity,
    SpecSize,
    SpecFade,
    SpecSpeed,
    ShowSun,
    ShowSpec,
    ShowStars,
    ShowTitle,
    UseSkinSet,
    ExtendedLyrics,
    FindOnline,
    LyricServer,
    ShowCompanions,
    LyricDelay,
    DesktopFontSize,
    DesktopX,
    DesktopY,
    DesktopLocked,
};
inline constexpr int SettingCount = static_cast<int>(TSettingId::DesktopLocked) + 1;

// The desktop lyric's place before the user gave it one: DesktopX and
// DesktopY hold this until then, and the window takes its default place.
inline constexpr int DesktopUnplaced = -plat::MaxFormPosition - 1;

// The lyric server a new installation asks, until the user names another.
inline constexpr const char* DefaultLyricServer = "https://lrclib.net";

// Told of every value that changed, after the store holds it.
class TSettingsObserver {
public:
    virtual void SettingChanged(TSettingId id) = 0;

protected:
    ~TSettingsObserver() = default;
};

class TSettings {
public:
    // Every setting at its default.
    TSettings();
    TSettings(const TSettings&) = delete;
    TSettings& operator=(const TSettings&) = delete;

    // A value as a number (every kind but texts) or a text (texts only).
    int Int(TSettingId id) const { return ints_[Index(id)]; }
    const std::string& Text(TSettingId id) const { return texts_[Index(id)]; }
    // Stores a value clamped or masked as the setting keeps it, and tells
    // the observers when it changed.
    void SetInt(TSettingId id, int value);
    void SetText(TSettingId id, std::string value);

    // An observer is told until it is removed; it is removed before it goes.
    void Watch(TSettingsObserver& observer);
    void Unwatch(TSettingsObserver& observer);

    // Typed readers by plugin.ini key.
    int Font1Size() const { return Int(TSettingId::Font1Size); }
    int Font2Size() const { return Int(TSettingId::Font2Size); }
    plat::FontSpec NormalFont() const;  // Font1Name, Font1Size, Font1Color, Font1Style
    plat::FontSpec SpecialFont() const; // Font2Name, Font2Size, Font2Color, Font2Style
    bool AdjustSpecial() const { return Flag(TSettingId::AdjustSpecial); }
    bool AdjustLineH() const { return Flag(TSettingId::AdjustLineH); }
    bool Centered() const { return Flag(TSettingId::Centered); }
    TLyricMode Mode() const { return static_cast<TLyricMode>(Int(TSettingId::Mode)); }
    int LineHeight() const { return Int(TSettingId::LineHeight); } // never below 6
    int Attraction() const { return Int(TSettingId::Attraction); }
    // The text backgrounds.
    plat::Color Shape2Color() const { return Colour(TSettingId::Shape2Color); }
    plat::Color Shape3Color() const { return Colour(TSettingId::Shape3Color); }
    const std::string& LyricsPath() const { return Text(TSettingId::LyricsPath); }
    bool StayOnTop() const { return Flag(TSettingId::StayOnTop); }
    bool EditAfterTT() const { return Flag(TSettingId::EditAfterTT); }
    bool ShowLyric() const { return Flag(TSettingId::ShowLyric); }
    int VisPerform() const { return Int(TSettingId::VisPerform); }
    int Waves() const { return Int(TSettingId::Waves); }
    bool ShowTitle() const { return Flag(TSettingId::ShowTitle); }
    bool UseSkinSet() const { return Flag(TSettingId::UseSkinSet); }
    bool ExtendedLyrics() const { return Flag(TSettingId::ExtendedLyrics); }
    bool FindOnline() const { return Flag(TSettingId::FindOnline); }
    const std::string& LyricServer() const { return Text(TSettingId::LyricServer); }
    // Whether a line's companions (translations) are shown under it.
    bool ShowCompanions() const { return Flag(TSettingId::ShowCompanions); }
    // The output latency every lyric is delayed by, in milliseconds: a
    // positive delay shows the lines later.
    int LyricDelay() const { return Int(TSettingId::LyricDelay); }
    // The desktop lyric: its current line's font size in pixels at 96 DPI,
    // its top-left corner in 96-DPI units from its monitor's top-left corner
    // (that corner itself in desktop pixels; DesktopUnplaced until placed),
    // and whether clicks pass through it.
    int DesktopFontSize() const { return Int(TSettingId::DesktopFontSize); }
    int DesktopX() const { return Int(TSettingId::DesktopX); }
    int DesktopY() const { return Int(TSettingId::DesktopY); }
    bool DesktopLocked() const { return Flag(TSettingId::DesktopLocked); }
    bool Flag(TSettingId id) const { return Int(id) != 0; }
    plat::Color Colour(TSettingId id) const { return static_cast<plat::Color>(Int(id)); }

private:
    static std::size_t Index(TSettingId id) { return static_cast<std::size_t>(id); }
    void Tell(TSettingId id);
    plat::FontSpec FontOf(TSettingId name, TSettingId size, TSettingId colour,
                          TSettingId style) const;

    std::array<int, SettingCount> ints_{};
    std::array<std::string, SettingCount> texts_;
    std::vector<TSettingsObserver*> observers_;
};

} // namespace cantix
