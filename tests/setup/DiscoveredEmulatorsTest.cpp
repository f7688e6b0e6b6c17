// Which groups a RetroArch core is offered for, by its .info's extensions against the groups'.
#include <gtest/gtest.h>

#include "setup/modDiscoveredEmulators.h"

namespace zd {
namespace {

// A core serves a group when it takes the group's first listed extension, or at least half of the
// group's extensions. For example, md and gen are 2 of the Genesis group's 4, which is enough.
// Beetle VB's bin is only 1 of 4 and not the first, so it is not enough.
TEST(CoreServesGroup, TheGroupsFirstExtensionOrHalfOfThem) {
  struct Row {
    const char* core;
    std::vector<std::string> extensions;  // as Debian's .info files give them
    const char* groupExtensions;
    bool serves;
  };
  const Row rows[] = {
      {"Nestopia on NES", {"nes", "fds", "unf", "unif"}, " nes ", true},
      {"bsnes-mercury on SNES", {"sfc", "smc", "bml"}, " smc swc fig sfc 1 078 058 ", true},
      {"Gambatte on Game Boy", {"gb", "gbc", "dmg"}, " gb gbc ", true},
      {"mGBA on Game Boy", {"gba", "gb", "gbc"}, " gb gbc ", true},
      {"Beetle VB on Virtual Boy", {"vb", "vboy", "bin"}, " vb ", true},
      {"Beetle VB on Genesis: one of four, not the first",
       {"vb", "vboy", "bin"},
       " smd md bin gen ",
       false},
      {"a Genesis core taking half", {"md", "gen", "68k"}, " smd md bin gen ", true},
      {"Nestopia on a group without extensions", {"nes"}, " ", false},
      {"a core without a .info", {}, " nes ", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.core);
    LibretroCore core;
    core.extensions = row.extensions;
    EmuGroup group;
    // Group extensions are one blank-padded, space-separated string, so " " lists none and matches
    // nothing. An empty core list likewise serves no group.
    group.Extensions = row.groupExtensions;
    EXPECT_EQ(CoreServesGroup(core, group), row.serves);
  }
}

}  // namespace
}  // namespace zd
