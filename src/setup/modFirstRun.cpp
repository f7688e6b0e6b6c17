#include "setup/modFirstRun.h"

#include <algorithm>

#include "platform/modProgramSearch.h"
#include "setup/modShippedEmulators.h"
#include "shell/AppState.h"
#include "shell/modMainSettings.h"
#include "shell/modMiscFunctions.h"

namespace zd {
namespace {

// Set to "1" when the user answered No to the offer.
constexpr char kDeclinedSection[] = "Preferences";
constexpr char kDeclinedKey[] = "Declined Emulator Offer";

std::string GroupName(const std::vector<EmuGroup>& groups, int group) {
  return group >= 0 && group < static_cast<int>(groups.size()) && !groups[group].Name.empty()
             ? groups[group].Name
             : "group " + std::to_string(group);
}

}  // namespace

bool ShouldOfferInstalledEmulators(AppState& state) {
  const std::vector<EmulatorList>& lists = state.setup.emulatorLists;
  if (std::any_of(lists.begin(), lists.end(),
                  [](const EmulatorList& list) { return list.HasEmulators(); }))
    return false;
  return !ReadYesNo(
      ReadProfileKey(state, state.appDir + kSettingsFile, kDeclinedSection, kDeclinedKey), false);
}

std::vector<FoundEmulator> FindInstalledEmulators(AppState& state) {
  std::vector<FoundEmulator> installed;
  for (FoundEmulator& one :
       FindShippedEmulators(state.appDir, state.setup.groups, FindProgramOnSystem))
    if (!one.programPath.empty()) installed.push_back(std::move(one));
  return installed;
}

std::string FoundEmulatorsQuestion(const std::vector<EmuGroup>& groups,
                                   const std::vector<FoundEmulator>& found) {
  // A line per program, in the order the profiles first name it.
  std::vector<std::pair<std::string, std::vector<std::string>>> programs;
  for (const FoundEmulator& one : found) {
    auto same = std::find_if(programs.begin(), programs.end(),
                             [&](const auto& program) { return program.first == one.programPath; });
    if (same == programs.end()) same = programs.insert(programs.end(), {one.programPath, {}});
    const std::string group = GroupName(groups, one.group);
    if (std::find(same->second.begin(), same->second.end(), group) == same->second.end())
      same->second.push_back(group);
  }
  std::string text = std::string(kTextFoundEmulators) + "\n\n";
  for (const auto& [path, groupNames] : programs) {
    text += path + " (";
    for (size_t i = 0; i < groupNames.size(); ++i) text += (i ? ", " : "") + groupNames[i];
    text += ")\n";
  }
  return text + "\n" + kTextSetThemUpNow;
}

void OfferInstalledEmulators(
    AppState& state, const std::function<void(const std::vector<FoundEmulator>&)>& openSetup) {
  if (!openSetup || !ShouldOfferInstalledEmulators(state)) return;
  const std::vector<FoundEmulator> found = FindInstalledEmulators(state);
  if (found.empty()) return;
  const int answer = state.GetHost().MessageBox(FoundEmulatorsQuestion(state.setup.groups, found),
                                                kMbYesNo | kMbQuestion, "");
  if (answer == kIdYes)
    openSetup(found);
  else
    WriteProfileKey(state, state.appDir + kSettingsFile, kDeclinedSection, kDeclinedKey, "1");
}

}  // namespace zd
