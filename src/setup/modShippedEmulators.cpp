/*
 * Turns the program profiles under the program folder into emulator list entries.
 * FindShippedEmulators drops incomplete profiles and looks each program up. AddInstalledEmulators
 * then adds only those whose lookup gave a path.
 */
#include "setup/modShippedEmulators.h"

namespace zd {

std::vector<FoundEmulator> FindShippedEmulators(const std::string& appFolder,
                                                const std::vector<EmuGroup>& groups,
                                                const ProgramFinder& findProgram) {
  std::vector<FoundEmulator> found;
  for (FoundEmulator& shipped : ReadProfilePrograms(appFolder, groups)) {
    // A profile without a name, without a program, or with a group of 0 or below is dropped before
    // any lookup.
    if (shipped.profile.Name.empty() || shipped.profile.ExeName.empty() || shipped.group <= 0)
      continue;
    shipped.programPath = findProgram(shipped.profile.ExeName);
    found.push_back(std::move(shipped));
  }
  return found;
}

bool AddShippedEmulator(std::vector<EmulatorList>& lists, const FoundEmulator& shipped) {
  FoundEmulator added = shipped;
  // With no path, the entry keeps the bare program name.
  if (added.programPath.empty()) added.programPath = added.profile.ExeName;
  return AddFoundEmulator(lists, added) >= 0;
}

std::vector<FoundEmulator> AddInstalledEmulators(SetupTables& tables,
                                                 const std::vector<FoundEmulator>& shipped) {
  std::vector<FoundEmulator> added;
  // An empty path means the program was not found, so that emulator is skipped.
  for (const FoundEmulator& one : shipped)
    if (!one.programPath.empty() && AddShippedEmulator(tables.emulatorLists, one))
      added.push_back(one);
  return added;
}

}  // namespace zd
