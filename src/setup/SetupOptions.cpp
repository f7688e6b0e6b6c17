/*
 * Maps each setting of kSetupSettings to the SetupOptions member that holds it, then reads or
 * writes the whole set in one pass. Three constant tables, one per value type, pair a setting's
 * address with a pointer to a member; YesNo, Choice and Text find the setting by address and
 * return that member. ReadSetupOptions and WriteSetupOptions walk kSetupSettings and dispatch on
 * each setting's type, so every listed setting needs an entry in the table of its own type.
 */
#include "setup/SetupOptions.h"

#include <stdexcept>

#include "shell/SettingTable.h"

namespace zd {

namespace {

// Which member holds each of the dialog's settings.
template <typename Value>
struct OptionMember {
  // Matched by address, so a setting is found only through the very object kSetupSettings points
  // to.
  const Setting* setting;
  Value SetupOptions::*member;
};
constexpr OptionMember<bool> kYesNoMembers[] = {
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
// Priority is the only choice setting.
constexpr OptionMember<int> kChoiceMembers[] = {{&kSettingPriority, &SetupOptions::priority}};
constexpr OptionMember<std::string> kTextMembers[] = {
    {&kSettingBackgroundImage, &SetupOptions::backgroundImage},
    {&kSettingMediaDir, &SetupOptions::mediaDir},
};

// A setting missing from the table of its type throws logic_error naming its key, instead of
// yielding a null member pointer that would be dereferenced.
template <typename Value, size_t count>
Value SetupOptions::*MemberOf(const OptionMember<Value> (&members)[count], const Setting& setting) {
  for (const OptionMember<Value>& one : members)
    if (one.setting == &setting) return one.member;
  throw std::logic_error(std::string("no Setup option holds ") + setting.key);
}

}  // namespace

bool& SetupOptions::YesNo(const Setting& setting) {
  return this->*MemberOf(kYesNoMembers, setting);
}
int& SetupOptions::Choice(const Setting& setting) {
  return this->*MemberOf(kChoiceMembers, setting);
}
std::string& SetupOptions::Text(const Setting& setting) {
  return this->*MemberOf(kTextMembers, setting);
}
bool SetupOptions::YesNo(const Setting& setting) const {
  return this->*MemberOf(kYesNoMembers, setting);
}
int SetupOptions::Choice(const Setting& setting) const {
  return this->*MemberOf(kChoiceMembers, setting);
}
const std::string& SetupOptions::Text(const Setting& setting) const {
  return this->*MemberOf(kTextMembers, setting);
}

SetupOptions ReadSetupOptions(AppState& state) {
  SetupOptions options;
  for (const Setting* setting : kSetupSettings) {
    switch (setting->type) {
      case SettingType::YesNo:
      // TrueFalse settings are held in the same bool members as YesNo ones.
      case SettingType::TrueFalse:
        options.YesNo(*setting) = ReadYesNoSetting(state, *setting);
        break;
      case SettingType::Choice:
        options.Choice(*setting) = ReadChoiceSetting(state, *setting);
        break;
      case SettingType::Text:
        options.Text(*setting) = ReadSettingText(state, *setting);
        break;
    }
  }
  return options;
}

bool WriteSetupOptions(AppState& state, const SetupOptions& options) {
  bool written = true;
  for (const Setting* setting : kSetupSettings) {
    switch (setting->type) {
      case SettingType::YesNo:
      case SettingType::TrueFalse:
        // With &= a failed write does not stop the later keys; the result is false if any write
        // failed.
        written &= WriteYesNoSetting(state, *setting, options.YesNo(*setting));
        break;
      case SettingType::Choice:
        written &= WriteChoiceSetting(state, *setting, options.Choice(*setting));
        break;
      case SettingType::Text:
        written &= WriteSettingText(state, *setting, options.Text(*setting));
        break;
    }
  }
  return written;
}

}  // namespace zd
