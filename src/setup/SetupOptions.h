#pragma once
// The setup dialog's options in the program folder's "Appearances.ini": the rom list's look
// ([Listview]), how emulators are started ([Shelling]) and the media folder ([Media]).
#include <string>

#include "shell/AppState.h"
#include "skin/modListviewAppearance.h"

namespace zd {

// Priority drop-down entries, in the order of their stored numbers.
inline constexpr const char* kPriorityNames[] = {"Normal", "Idle", "High", "Realtime"};
inline constexpr int kPriorityCount = 4;

struct SetupOptions {
  bool flatBars = kFlatBarsDefault;
  bool autoSelect = false;
  bool background = kBackgroundDefault;
  std::string backgroundImage;
  int priority = 0;
  bool setHighPriorityThread = false;
  bool resetPriority = false;
  bool closeProcess = false;
  bool forceExclusive = false;
  bool mediaDirEnabled = kMediaDirEnabledDefault;
  std::string mediaDir;
  bool operator==(const SetupOptions&) const = default;
};

// A yes/no key reads as every reader reads it (ReadYesNo): missing or unreadable, it keeps its
// default. A priority that is missing, not a number or outside 0 to 3 reads as Normal.
SetupOptions ReadSetupOptions(AppState& state);
// Every value as decimal digits, the two paths as they are. False when a write failed (the
// user has been told).
bool WriteSetupOptions(AppState& state, const SetupOptions& options);

}  // namespace zd
