#pragma once
// The first run's offer: while no group has an emulator and the user has not declined, the
// main window looks for the programs of the shipped profiles on the system and offers to set
// up those it finds.
#include <functional>
#include <string>
#include <vector>

#include "setup/modAutoSetup.h"

namespace zd {

struct AppState;

inline constexpr char kTextFoundEmulators[] = "Zephyrdeck found emulators on this computer:";
inline constexpr char kTextSetThemUpNow[] = "Set them up now?";

// Whether to look at all: no group of the loaded tables has an emulator and the offer was not
// declined before (Zephyrdeck.ini).
bool ShouldOfferInstalledEmulators(AppState& state);
// The shipped profiles' emulators (of a group other than arcade) whose program the rules file
// finds, in profile order, then RetroArch once per core and group it plays.
std::vector<FoundEmulator> FindInstalledEmulators(AppState& state);
// The question: kTextFoundEmulators, a line per group (system) in group order naming each
// emulator found for it and its program's path, then kTextSetThemUpNow.
std::string FoundEmulatorsQuestion(const std::vector<EmuGroup>& groups,
                                   const std::vector<FoundEmulator>& found);
// Looks and asks when it should; Yes hands the emulators to `openSetup` (the setup dialog,
// which adds them as Auto does), No is remembered so that the offer is not made again.
void OfferInstalledEmulators(
    AppState& state, const std::function<void(const std::vector<FoundEmulator>&)>& openSetup);

}  // namespace zd
