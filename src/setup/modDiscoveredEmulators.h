#pragma once
// The emulators this machine has, found by the rules file (platform/ProgramRules.h): the
// program of each shipped profile, and RetroArch once for every core that plays a group's
// roms. Auto, the first run's offer and zdtool discover all take what this finds.
#include <string>
#include <vector>

#include "platform/LibretroCores.h"
#include "platform/ProgramDiscovery.h"
#include "setup/modAutoSetup.h"
#include "shell/SetupRecords.h"

namespace zd {

inline constexpr char kRetroArchProgram[] = "retroarch";
// A core's emulator is named kRetroArchNamePrefix and the core's display name.
inline constexpr char kRetroArchNamePrefix[] = "RetroArch - ";

// One line of what was looked for: a profile's program or a core.
struct DiscoveryLine {
  std::string what;  // the program's name, or "core " and the core's file name
  DiscoveredProgram found;
  std::string detail;  // the profile, or the core's display name and the groups it plays
};

struct DiscoveredEmulators {
  // Every shipped profile with a group other than arcade (programPath "" when missing), then
  // RetroArch once per core and group it plays, each with its program found.
  std::vector<FoundEmulator> emulators;
  std::vector<DiscoveryLine> lines;
  std::vector<std::string> problems;  // bad rule lines and core .info files
};

// Whether the core plays the group's roms: it takes the group's first extension, or at least
// half of them (a SNES core need not know the copier extensions "1", "078" and "058", and a
// core that takes "bin" among its own does not play the Genesis's "smd md bin gen").
bool CoreServesGroup(const LibretroCore& core, const EmuGroup& group);

// The emulator of a core for a group: named kRetroArchNamePrefix + display name, started as
// RetroArch with "-L <absolute core path>" and the rom; `retroarch` gives the program, its
// run arguments and the profile page.
FoundEmulator CoreEmulator(const FoundEmulator& retroarch, const LibretroCore& core, int group);

// Sets the program of each emulator (arcade and RetroArch's own profile left out) by its rule;
// a Flatpak started through the flatpak program gets its run arguments before its template.
// Adds a line per program to `lines` when given, naming the profiles it serves.
void FindProgramsByRules(std::vector<FoundEmulator>& emulators, const ProgramRules& rules,
                         const DiscoveryRoots& roots, std::vector<std::string>& problems,
                         std::vector<DiscoveryLine>* lines = nullptr);

// RetroArch once per core and group it plays (RetroArch's profile among `profiles`, or a plain
// one), each with its program; none when RetroArch is not found. Adds RetroArch's line and a
// line per core to `lines` when given.
std::vector<FoundEmulator> RetroArchCoreEmulators(const std::vector<FoundEmulator>& profiles,
                                                  const std::vector<EmuGroup>& groups,
                                                  const ProgramRules& rules,
                                                  const DiscoveryRoots& roots,
                                                  std::vector<std::string>& problems,
                                                  std::vector<DiscoveryLine>* lines = nullptr);

// Whether the emulator is RetroArch's own profile, which is offered through its cores.
bool IsRetroArchProfile(const FoundEmulator& emulator);

// Reads the rules file of the program folder, finds each shipped profile's program by its rule
// and, when RetroArch is found, its cores for every group of `groups`.
DiscoveredEmulators DiscoverEmulators(const std::string& appFolder,
                                      const std::vector<EmuGroup>& groups,
                                      const DiscoveryRoots& roots);

// The fields of the line as zdtool prints it: what, "found" or "missing", the path (and the
// run arguments), the rule that found it, the detail.
std::vector<std::string> DiscoveryLineFields(const DiscoveryLine& line);

}  // namespace zd
