#pragma once
// The emulators the program ships profiles for, and which of them this machine has: what the
// first run offers a new user, and what the demo home is set up with.
#include <functional>
#include <string>
#include <vector>

#include "setup/modAutoSetup.h"
#include "shell/SetupRecords.h"

namespace zd {

using ProgramFinder = std::function<std::string(const std::string&)>;

// The profile pages of the program folder's HtmlProfiles/ whose [Zephyrdeck Info] block names
// an emulator, its program and a group of `groups` other than arcade, in name order; each
// program is looked for with `findProgram`. A missing folder gives none.
std::vector<FoundEmulator> FindShippedEmulators(const std::string& appFolder,
                                                const std::vector<EmuGroup>& groups,
                                                const ProgramFinder& findProgram);

// Puts the emulator into its group's list as Auto would; a program that is not installed is
// kept by its name (the launch then says what to install). False when the tables have no list
// for the group.
bool AddShippedEmulator(std::vector<EmulatorList>& lists, const FoundEmulator& shipped);

// Adds every installed one of `shipped`; returns those added.
std::vector<FoundEmulator> AddInstalledEmulators(SetupTables& tables,
                                                 const std::vector<FoundEmulator>& shipped);

}  // namespace zd
