#pragma once
// The emulators the program ships profiles for, and which of them this machine has: what the
// setup offers a new user, and what the demo home is set up with.
#include <functional>
#include <string>
#include <vector>

#include "emulators/ProfileInfo.h"
#include "shell/SetupRecords.h"

namespace zd {

struct ShippedEmulator {
  ProfileInfo profile;
  std::string profilePath;  // the profile page
  int group = -1;           // the group number the profile names
  std::string programPath;  // where the program was found; "" when it is not installed
};

using ProgramFinder = std::function<std::string(const std::string&)>;

// The profile pages (*.htm) of `profileFolder` whose [Zephyrdeck Info] block names an emulator,
// its program and a group number, in file-name order; each program is looked for with
// `findProgram`. Pages without such a block are passed over; a missing folder gives none.
std::vector<ShippedEmulator> FindShippedEmulators(const std::string& profileFolder,
                                                  const ProgramFinder& findProgram);

// Puts the emulator into its group's list with its profile, as setup would take it: a record of
// the same name is updated, otherwise one is added. The program is the path found, or only its
// name when it is not installed (the launch then says what to install). False when the tables
// have no list for the group.
bool AddShippedEmulator(std::vector<EmulatorList>& lists, const ShippedEmulator& shipped);

// Adds every installed one of `shipped`; returns those added.
std::vector<ShippedEmulator> AddInstalledEmulators(SetupTables& tables,
                                                   const std::vector<ShippedEmulator>& shipped);

}  // namespace zd
