#pragma once
// The visualisation's settings at the settings table's defaults, as a first
// start gives them to the visualisation.
#include "settings/settings.h"
#include "viewer/form1.h"

namespace test {

inline cantix::VisSettings DefaultVisSettings() {
    return cantix::VisSettingsOf(cantix::TSettings());
}

} // namespace test
