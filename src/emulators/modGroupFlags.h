#pragma once
// The group display filter across restarts: [GroupFlags] "Group<n>" of Zephyrdeck.ini holds
// each group's Displayed flag as "True" or "False".
#include "shell/AppState.h"

namespace zd {

// Takes each group's stored flag when it is a number (non-zero is true) or exactly "True" or
// "False"; any other value, or none, leaves the group's flag as it is.
void ReadGroupFlags(AppState& state);
// Writes every group's flag as "True" or "False", unless the stored value already reads as it.
void WriteGroupFlags(AppState& state);

}  // namespace zd
