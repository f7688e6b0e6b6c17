#pragma once
// The demo home's emulators, set up without asking as the first-run offer would, and the
// demo's welcome page that tells a new user what plays what.
#include <string>
#include <vector>

#include "setup/modShippedEmulators.h"

namespace zd {

struct AppState;

// One console group with a shipped profile, and what the demo gave it.
struct DemoGroup {
  int group = -1;
  std::string groupName;
  std::vector<std::string> emulators;  // the installed emulators that play it, default first
  std::string missingProgram;          // when none is installed: the program it waits for
};

// Gives every group that an installed emulator of the shipped profiles serves that emulator;
// a group whose emulators are all missing gets its first one by program name, so that a
// double-click says what to install. Reads and writes the setup files of state.appDir, whose
// "HtmlProfiles/" holds the profiles. Returns the groups in number order.
std::vector<DemoGroup> SetUpDemoEmulators(AppState& state, const ProgramFinder& findProgram);

// The welcome page for the demo: what to do first, which emulator plays which group, what to
// install for the groups without one, and how to add one's own folder and emulators.
std::string DemoWelcomePage(const std::vector<DemoGroup>& groups);

// The same as plain text for the demo's guide file: a line per group.
std::string DemoGuideText(const std::vector<DemoGroup>& groups);

}  // namespace zd
