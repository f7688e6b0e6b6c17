#pragma once
// What a launch gets from the rom's stored choices: the "%params%" text, after the entries for
// the emulator's own configuration file have been written.
#include <string>
#include <vector>

#include "emulators/ProfileInfo.h"
#include "launch/SettingRecord.h"
#include "launch/modEmulatorFileWrites.h"

namespace zd {

struct AppState;

inline constexpr char kProcessConfigurationLocation[] = "frmMain.ProcessConfiguration";

// The launch under way: its group and emulator, and whether the group's default configuration
// is meant (the rom has no emulator of its own, or the default is being edited).
struct ConfigurationRequest {
  int group = -1;
  int emulator = -1;
  bool useDefault = false;
  std::string romFileName;
};

// Everything a profile and a rom's choices ask for, before anything is written.
struct ConfigurationPlan {
  std::string parameters;
  std::string targetPath;  // "" when nothing goes into a file
  int style = 0;
  std::vector<EmulatorFileEntry> entries;
  std::vector<std::string> refusals;  // values and files left alone, each with its reason
  std::string missingFile;            // the notice for a target that does not exist
  bool mayWrite = false;              // the target passed every check but the user's leave
  bool insideEmulatorFolder = false;
};

ConfigurationPlan PlanConfiguration(const ProfileInfo& profile,
                                    const std::vector<SettingRecord>& records,
                                    const ConfigPathFolders& folders);

// Writes the plan's entries when the target may be written: outside the emulator's folder
// only once the user allowed it for the profile. Reports refusals (a missing file on the
// status line) and returns the parameters.
std::string CarryOutPlan(AppState& state, const std::string& profileName,
                         const ConfigurationPlan& plan);

// The whole conversion for a launch; failures are reported under
// "frmMain.ProcessConfiguration" and the launch goes on with what was built.
std::string ProcessConfiguration(AppState& state, const ConfigurationRequest& request);

}  // namespace zd
