#pragma once
// Whether game controllers drive the front end: [Controllers] Enabled of "Appearances.ini",
// on unless it says no (read as every yes/no setting is, ReadYesNo).
#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kControllersSection = "Controllers";
inline constexpr const char* kControllersEnabledKey = "Enabled";
inline constexpr bool kControllersEnabledDefault = true;

bool ControllerInputEnabled(AppState& state);
// False when the write failed (the user has been told).
bool SetControllerInputEnabled(AppState& state, bool enabled);

}  // namespace zd
