#pragma once
// The setting values the visualisation reads, under their plugin.ini keys.
// The viewer fills one from the settings store: ApplyVisSettings derives the
// sun's and the spectrum's parameters from it, and every frame reads the few
// values that take effect at once (Activity, SpecSpeed, StarsColor and the
// three Show flags) from the one it is given. Defaults are the settings'
// defaults.
#include "platform/types.h"

namespace cantix {

struct VisSettings {
    plat::Color Shape1Color = 0x00FFFF; // the newest sun ring
    plat::Color Shape4Color = 0x000060; // the oldest sun ring
    plat::Color Shape5Color = 0xFFFF40; // the spectrum bars' centre
    plat::Color Shape6Color = 0x008000; // the spectrum bars' ends
    plat::Color StarsColor = 0xFFFFFF;
    int Complexity = 20; // 2..57: ten sun points each
    int Waves = 13;      // 3..30 sun rings
    int SunSize = 5;     // 1..20
    int Activity = 5;    // 1..20
    int SpecSize = 5;    // 1..10
    int SpecFade = 10;   // 1..20 opacity steps per frame
    int SpecSpeed = 3;   // 1..10 degrees per frame
    bool ShowSun = true;
    bool ShowSpec = true;
    bool ShowStars = true;
};

} // namespace cantix
