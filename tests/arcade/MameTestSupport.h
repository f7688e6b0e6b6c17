#pragma once
// Fixtures shared by the Mame tests: the installed Mame, a HOME of the test's own, listings.
#include "ScopedEnvironment.h"

namespace zd::test {

// Debian's Mame, installed by scripts/install-deps.sh.
inline constexpr char kInstalledMame[] = "/usr/games/mame";

}  // namespace zd::test
