#include "setup/SetupOptions.h"

#include <charconv>
#include <optional>

#include "launch/modShelling.h"
#include "shell/TextLines.h"
#include "shell/clsCfgWriter.h"
#include "shell/modMiscFunctions.h"
#include "skin/modListviewAppearance.h"

namespace zd {

namespace {

// The options of the dialog in file order: where each is kept and which member holds it.
struct FlagKey {
  const char* section;
  const char* key;
  bool SetupOptions::*member;
};
constexpr FlagKey kFlagKeys[] = {
    {kListviewSection, kFlatBarsKey, &SetupOptions::flatBars},
    {kListviewSection, "Auto Select", &SetupOptions::autoSelect},
    {kListviewSection, kBackgroundKey, &SetupOptions::background},
    {kShellingSection, kSetHighPriorityThreadKey, &SetupOptions::setHighPriorityThread},
    {kShellingSection, kResetPriorityKey, &SetupOptions::resetPriority},
    {kShellingSection, kCloseProcessKey, &SetupOptions::closeProcess},
    {kShellingSection, kForceExclusiveKey, &SetupOptions::forceExclusive},
    {kMediaSection, kMediaDirEnabledKey, &SetupOptions::mediaDirEnabled},
};

clsCfgWriter OptionsFile(AppState& state, const char* section, const char* key) {
  clsCfgWriter file(state);
  file.FileName = state.appDir + kAppearancesFileName;
  file.Header = section;
  file.KeyName = key;
  file.KeyData = "";
  return file;
}

std::string Read(AppState& state, const char* section, const char* key) {
  clsCfgWriter file = OptionsFile(state, section, key);
  file.GetData();
  return file.KeyData;
}

bool Write(AppState& state, const char* section, const char* key, const std::string& value) {
  clsCfgWriter file = OptionsFile(state, section, key);
  file.KeyData = value;
  return file.WriteData();
}

std::optional<int> Number(const std::string& text) {
  std::string_view digits = TrimBlanks(text);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return value;
}

}  // namespace

SetupOptions ReadSetupOptions(AppState& state) {
  SetupOptions options;
  for (const FlagKey& flag : kFlagKeys)
    if (std::optional<bool> value = ReadYesNo(Read(state, flag.section, flag.key)))
      options.*flag.member = *value;
  if (std::optional<int> value = Number(Read(state, kShellingSection, kPriorityKey)))
    if (*value >= 0 && *value < kPriorityCount) options.priority = *value;
  options.backgroundImage = Read(state, kListviewSection, kBackgroundImageKey);
  options.mediaDir = Read(state, kMediaSection, kMediaDirKey);
  return options;
}

bool WriteSetupOptions(AppState& state, const SetupOptions& options) {
  bool written = true;
  for (const FlagKey& flag : kFlagKeys)
    written &= Write(state, flag.section, flag.key, options.*flag.member ? "1" : "0");
  written &= Write(state, kShellingSection, kPriorityKey, std::to_string(options.priority));
  written &= Write(state, kListviewSection, kBackgroundImageKey, options.backgroundImage);
  written &= Write(state, kMediaSection, kMediaDirKey, options.mediaDir);
  return written;
}

}  // namespace zd
