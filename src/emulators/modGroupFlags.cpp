/*
 * Loads and saves each group's Displayed flag through the yes/no setting helpers. Each flag is
 * keyed by the group's position in the table written as text, so a flag belongs to an index and
 * not to a name. The current flag is passed in as the fallback when reading.
 */
#include "emulators/modGroupFlags.h"

#include <string>

#include "shell/SettingTable.h"

namespace zd {

void ReadGroupFlags(AppState& state) {
  auto& groups = state.setup.groups;
  for (int group = 0; group < static_cast<int>(groups.size()); ++group)
    groups[group].Displayed = ReadYesNoSetting(state, kSettingGroupDisplayed, std::to_string(group),
                                               groups[group].Displayed);
}

void WriteGroupFlags(AppState& state) {
  const auto& groups = state.setup.groups;
  for (int group = 0; group < static_cast<int>(groups.size()); ++group)
    WriteYesNoSetting(state, kSettingGroupDisplayed, groups[group].Displayed,
                      std::to_string(group));
}

}  // namespace zd
