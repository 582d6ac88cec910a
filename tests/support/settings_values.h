#pragma once
// Every user setting of a dialog by its plugin.ini key, as plugin.ini would
// hold it: tests compare whole stores with it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "settings/config_form.h"
#include "settings/user_settings.h"
#include "support/harness.h"

namespace test {

using SettingValues = std::map<std::string, std::string>;

inline SettingValues Values(const cantix::TConfigForm& form) {
    SettingValues values;
    for (const cantix::UserSetting& s : cantix::UserSettings())
        values[s.Key()] = s.Text(form.Store());
    return values;
}

// Sets one setting in the dialog's store as code would.
inline void Set(cantix::TConfigForm& form, const std::string& key, int value) {
    cantix::SettingByKey(key).SetInt(form.Store(), value);
}

// The keys whose values differ between two stores.
inline std::string Differences(const SettingValues& a, const SettingValues& b) {
    std::string keys;
    for (const auto& [key, value] : a)
        if (b.at(key) != value) keys += key + "=" + value + "/" + b.at(key) + " ";
    return keys;
}

#if CANTIX_SIM
// The viewer's "Configuration ..." command with what the user does while the
// dialog shows (the action decides how it ends: Ok, Cancel or the close box).
inline void Configure(Harness& h, std::function<void(cantix::TConfigForm&)> act) {
    // The viewer shows from the first poll tick on.
    if (!h.Viewer().Visible()) h.Tick();
    h.Desk().PushModalAction([&h, act](plat::Form&) { act(h.Config()); });
    EXPECT_EQ(h.ChooseFromMenu({"Configuration ..."}), "chosen");
}
#endif

} // namespace test
