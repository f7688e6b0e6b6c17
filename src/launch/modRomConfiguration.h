#pragma once
// Where a rom's choices for an emulator are stored, and loading them: one ".zdconfig" file per
// rom in a folder per emulator, beside the emulator's "Default.zdConfig".
#include <string>
#include <vector>

#include "launch/SettingRecord.h"

namespace zd {

struct AppState;

inline constexpr char kConfigurationFolder[] = "Configuration/";
inline constexpr char kDefaultConfigurationFile[] = "Default.zdConfig";
inline constexpr char kRomConfigurationExtension[] = ".zdconfig";
inline constexpr char kTextStartFromDefault[] =
    "Zephyrdeck couldn't find the configuration file for the selected item, so one will be "
    "created. \nDo you want to load the settings from the default emulator configuration?";

// The choices being edited or converted, and where they go.
struct RomConfiguration {
  std::vector<SettingRecord> records;
  std::string path;         // the file the last load chose
  bool useDefault = false;  // the emulator's default configuration is meant, not the rom's
};

// An emulator's Name as a folder name: "/" becomes "_", and "", "." and ".." get a leading "_".
std::string ConfigurationFolderName(const std::string& emulatorName);
// <AppDir>Configuration/<emulator>/
std::string EmulatorConfigurationFolder(const AppState& state, const std::string& emulatorName);
// The rom's file in the folder; a name too long for the file system is shortened with a
// checksum.
std::string RomConfigurationPath(const std::string& folder, const std::string& romFileName);
std::string DefaultConfigurationPath(const std::string& folder);

// Chooses the file (the default's while `useDefault` is set), makes the folder, and reads the
// records. With `ask`, a rom without a file of its own while the default exists is offered the
// default's choices. A damaged file gives what is whole, and the user is told about the rest.
void LoadRomConfiguration(AppState& state, RomConfiguration& configuration,
                          const std::string& folder, const std::string& romFileName, bool ask);

// Writes the records to the chosen path (through a temporary file). Texts too long for a record
// are reported by field and nothing is written, so nothing is cut in silence. False when
// nothing was written.
bool SaveRomConfiguration(AppState& state, const RomConfiguration& configuration);

}  // namespace zd
