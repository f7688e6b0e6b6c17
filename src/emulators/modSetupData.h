#pragma once
// The setup data as the program holds it: loading the three setup files into the tables,
// completing the built-in groups, writing the files back, and the lookups the setup dialog
// makes by name.
#include <string>
#include <vector>

#include "shell/SetupRecords.h"

namespace zd {

struct AppState;

// The built-in group n (0 to 12) with every default filled in.
EmuGroup BuiltInGroup(int number);
// Fills what a built-in group lacks from its defaults; built-in groups are always displayed and
// keep their own alpha test.
void CompleteBuiltInGroups(std::vector<EmuGroup>& groups);

// Reads Emulators.zdData, Plugins.zdData and EmuGroups.zdData of the program folder. Failing
// steps are reported under "frmMain.LoadEmuIndex" and loading goes on; a wrong header in
// Emulators.zdData is shown, the file deleted and the lists start empty. Without `mayDelete`
// (for looking only) such a file is reported as a failing step and kept.
SetupTables ReadSetupTables(AppState& state, bool mayDelete = true);
// ReadSetupTables into the program-wide tables.
void LoadEmuIndex(AppState& state);

// Writes the three files from the setup dialog's tables (Plugins.zdData is removed when no
// plug-in was found) and takes the archivers into the program-wide table. False when a step
// failed (it has been reported).
bool SaveItems(AppState& state, const SetupTables& dialogTables);

// Writes Plugins.zdData and each plug-in's section of Plugins.ini, as setup's OK does;
// Plugins.zdData is removed when the table holds no plug-in. Failures are thrown.
void SavePluginTable(AppState& state, const std::vector<Plugin>& plugins);

// The index of the group's emulator whose name matches `name` (wildcards in `name`, any case),
// else the index of a new emulator of that name: the single empty record when the list has
// nothing else, or a new record at the end. -1 when the group has no list.
int AddEmu(std::vector<EmulatorList>& lists, int group, const std::string& name);
// Whether the group has an emulator list in the table.
bool IsFilled_Emus(const std::vector<EmulatorList>& lists, int group);
// The first group whose Name or ShortName matches `text` (wildcards in `text`, any case); -1.
int FindGroup(const std::vector<EmuGroup>& groups, const std::string& text);

}  // namespace zd
