/*
 * Runs the first run's offer. OfferInstalledEmulators checks ShouldOfferInstalledEmulators and
 * discovers the emulators whose programs were found. It asks with FoundEmulatorsQuestion, then
 * either passes the emulators to openSetup or records the decline in the setting, which stops
 * later offers.
 */
#include "setup/modFirstRun.h"

#include <algorithm>
#include <map>

#include "platform/modProgramSearch.h"
#include "setup/modDiscoveredEmulators.h"
#include "shell/AppState.h"
#include "shell/SettingTable.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"

namespace zd {
namespace {

std::string GroupName(const std::vector<EmuGroup>& groups, int group) {
  // Falls back to "group N" when the number is out of range or the group has no name, e.g. "group
  // 7".
  return group >= 0 && group < static_cast<int>(groups.size()) && !groups[group].Name.empty()
             ? groups[group].Name
             : "group " + std::to_string(group);
}

}  // namespace

bool ShouldOfferInstalledEmulators(AppState& state) {
  const std::vector<EmulatorList>& lists = state.setup.emulatorLists;
  // Any list holding an emulator stops the offer, whatever the setting says.
  if (std::any_of(lists.begin(), lists.end(),
                  [](const EmulatorList& list) { return list.HasEmulators(); }))
    return false;
  return !ReadYesNoSetting(state, kSettingDeclinedEmulatorOffer);
}

std::vector<FoundEmulator> FindInstalledEmulators(AppState& state) {
  DiscoveredEmulators discovered =
      DiscoverEmulators(state.appDir, state.setup.groups, DiscoveryRoots::FromEnvironment());
  // Discovery problems are only logged, not shown to the user.
  for (const std::string& problem : discovered.problems) DebugLog(problem);
  std::vector<FoundEmulator> installed;
  for (FoundEmulator& one : discovered.emulators)
    if (!one.programPath.empty()) installed.push_back(std::move(one));
  return installed;
}

std::string FoundEmulatorsQuestion(const std::vector<EmuGroup>& groups,
                                   const std::vector<FoundEmulator>& found) {
  // A line per group, in group order, naming each of its emulators and where its program is.
  std::map<int, std::vector<const FoundEmulator*>> byGroup;
  // Holds pointers into `found`, valid only while this call runs.
  for (const FoundEmulator& one : found) byGroup[one.group].push_back(&one);
  std::string text = std::string(kTextFoundEmulators) + "\n\n";
  for (const auto& [group, emulators] : byGroup) {
    text += GroupName(groups, group) + ": ";
    for (size_t i = 0; i < emulators.size(); ++i)
      text += (i ? ", " : "") + emulators[i]->profile.Name + " (" + emulators[i]->programPath + ")";
    text += "\n";
  }
  return text + "\n" + kTextSetThemUpNow;
}

void OfferInstalledEmulators(
    AppState& state, const std::function<void(const std::vector<FoundEmulator>&)>& openSetup) {
  // Without a setup callback nothing is searched.
  if (!openSetup || !ShouldOfferInstalledEmulators(state)) return;
  const std::vector<FoundEmulator> found = FindInstalledEmulators(state);
  if (found.empty()) return;
  const int answer = state.GetHost().MessageBox(FoundEmulatorsQuestion(state.setup.groups, found),
                                                kMbYesNo | kMbQuestion, "");
  // Any answer other than Yes is stored as a decline.
  if (answer == kIdYes)
    openSetup(found);
  else
    WriteYesNoSetting(state, kSettingDeclinedEmulatorOffer, true);
}

}  // namespace zd
