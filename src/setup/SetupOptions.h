#pragma once
// The setup dialog's options in the program folder's "Appearances.ini": the rom list's look
// ([Listview]), how emulators are started ([Shelling]) and the media folder ([Media]).
#include <string>

#include "shell/AppState.h"
#include "shell/SettingTable.h"

namespace zd {

// Priority drop-down entries, in the order of their stored numbers.
inline constexpr const char* kPriorityNames[] = {"Normal", "Idle", "High", "Realtime"};
inline constexpr int kPriorityCount = kSettingPriority.choices;

struct SetupOptions {
  bool flatBars = kSettingFlatBars.otherwise != 0;
  bool autoSelect = false;
  bool background = kSettingBackground.otherwise != 0;
  std::string backgroundImage;
  bool listNames = kSettingListNames.otherwise != 0;
  int priority = 0;
  bool setHighPriorityThread = false;
  bool resetPriority = false;
  bool closeProcess = false;
  bool forceExclusive = false;
  bool mediaDirEnabled = kSettingMediaDirEnabled.otherwise != 0;
  std::string mediaDir;
  bool operator==(const SetupOptions&) const = default;

  // The member that holds one of the settings of kSetupSettings, by its type.
  bool& YesNo(const Setting& setting);
  int& Choice(const Setting& setting);
  std::string& Text(const Setting& setting);
  bool YesNo(const Setting& setting) const;
  int Choice(const Setting& setting) const;
  const std::string& Text(const Setting& setting) const;
};

// Each option reads as its declaration in shell/SettingTable.h says (a priority that is missing,
// not a number or outside 0 to 3 reads as Normal), as the rom list and the launch read it.
SetupOptions ReadSetupOptions(AppState& state);
// Every value as decimal digits, the two paths as they are; a value the file already holds is
// left as it is stored. False when a write failed (the user has been told).
bool WriteSetupOptions(AppState& state, const SetupOptions& options);

}  // namespace zd
