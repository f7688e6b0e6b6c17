#include "setup/SetupOptions.h"

#include "shell/SettingTable.h"

namespace zd {

namespace {

// The dialog's yes/no options in the order they are written, and which member holds each.
struct FlagMember {
  const Setting* setting;
  bool SetupOptions::*member;
};
constexpr FlagMember kFlagMembers[] = {
    {&kSettingFlatBars, &SetupOptions::flatBars},
    {&kSettingAutoSelect, &SetupOptions::autoSelect},
    {&kSettingBackground, &SetupOptions::background},
    {&kSettingListNames, &SetupOptions::listNames},
    {&kSettingSetHighPriorityThread, &SetupOptions::setHighPriorityThread},
    {&kSettingResetPriority, &SetupOptions::resetPriority},
    {&kSettingCloseProcess, &SetupOptions::closeProcess},
    {&kSettingForceExclusive, &SetupOptions::forceExclusive},
    {&kSettingMediaDirEnabled, &SetupOptions::mediaDirEnabled},
};

}  // namespace

SetupOptions ReadSetupOptions(AppState& state) {
  SetupOptions options;
  for (const FlagMember& flag : kFlagMembers)
    options.*flag.member = ReadYesNoSetting(state, *flag.setting);
  options.priority = ReadChoiceSetting(state, kSettingPriority);
  options.backgroundImage = ReadSettingText(state, kSettingBackgroundImage);
  options.mediaDir = ReadSettingText(state, kSettingMediaDir);
  return options;
}

bool WriteSetupOptions(AppState& state, const SetupOptions& options) {
  bool written = true;
  for (const FlagMember& flag : kFlagMembers)
    written &= WriteYesNoSetting(state, *flag.setting, options.*flag.member);
  written &= WriteChoiceSetting(state, kSettingPriority, options.priority);
  written &= WriteSettingText(state, kSettingBackgroundImage, options.backgroundImage);
  written &= WriteSettingText(state, kSettingMediaDir, options.mediaDir);
  return written;
}

}  // namespace zd
