#pragma once
// The setting values the visualisation reads, under their plugin.ini keys.
// The viewer fills one from the settings store: ApplyVisSettings derives the
// sun's and the spectrum's parameters from it, and every frame reads the few
// values that take effect at once (Activity, SpecSpeed, StarsColor and the
// three Show flags) from the one it is given. The settings' defaults are the
// settings table's alone; a value made here holds zeros.
#include "platform/types.h"

namespace cantix {

struct VisSettings {
    plat::Color Shape1Color{}; // the newest sun ring
    plat::Color Shape4Color{}; // the oldest sun ring
    plat::Color Shape5Color{}; // the spectrum bars' centre
    plat::Color Shape6Color{}; // the spectrum bars' ends
    plat::Color StarsColor{};
    int Complexity{}; // 2..57: ten sun points each
    int Waves{};      // 3..30 sun rings
    int SunSize{};    // 1..20
    int Activity{};   // 1..20
    int SpecSize{};   // 1..10
    int SpecFade{};   // 1..20 opacity steps per frame
    int SpecSpeed{};  // 1..10 degrees per frame
    bool ShowSun{};
    bool ShowSpec{};
    bool ShowStars{};
};

} // namespace cantix
