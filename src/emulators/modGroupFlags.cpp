#include "emulators/modGroupFlags.h"

#include <string>

#include "shell/clsCfgWriter.h"
#include "shell/modMiscFunctions.h"

namespace zd {
namespace {

constexpr char kSettingsFile[] = "Zephyrdeck.ini";
constexpr char kGroupFlagsSection[] = "GroupFlags";

clsCfgWriter GroupFlagWriter(AppState& state, int group) {
  clsCfgWriter writer(state);
  writer.FileName = state.appDir + kSettingsFile;
  writer.Header = kGroupFlagsSection;
  writer.KeyName = "Group" + std::to_string(group);
  writer.ConfigType = kCfgStyleIni;
  return writer;
}

}  // namespace

void ReadGroupFlags(AppState& state) {
  auto& groups = state.setup.groups;
  for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
    clsCfgWriter writer = GroupFlagWriter(state, group);
    writer.GetData();
    groups[group].Displayed = ReadYesNo(writer.KeyData, groups[group].Displayed);
  }
}

void WriteGroupFlags(AppState& state) {
  const auto& groups = state.setup.groups;
  for (int group = 0; group < static_cast<int>(groups.size()); ++group) {
    clsCfgWriter writer = GroupFlagWriter(state, group);
    writer.KeyData = groups[group].Displayed ? "True" : "False";
    writer.WriteData();
  }
}

}  // namespace zd
