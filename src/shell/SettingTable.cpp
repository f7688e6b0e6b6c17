/*
 * Turns each Setting declaration into a file path, section and key, and reads or writes its text
 * through clsCfgWriter. Yes/no and choice values are read by the setting's type, with its
 * `otherwise` standing in for a missing or unreadable text. Each writer first reads the stored
 * text and skips the write when that text already reads as the new value.
 */
#include "shell/SettingTable.h"

#include <charconv>
#include <iterator>
#include <optional>

#include "shell/TextLines.h"
#include "shell/clsCfgWriter.h"
#include "shell/modMiscFunctions.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

// A fresh writer on each call, aimed at the setting's file, section and key for this member.
clsCfgWriter SettingFile(AppState& state, const Setting& setting, const std::string& member) {
  return clsCfgWriter(state, SettingPath(state, setting), SettingSection(setting, member),
                      SettingKey(setting, member));
}

// Writes `text` unless the stored value already reads as `same` says.
template <typename Same>
bool WriteUnlessStored(AppState& state, const Setting& setting, const std::string& member,
                       const std::string& text, Same same) {
  clsCfgWriter file = SettingFile(state, setting, member);
  std::optional<std::string> stored = file.FindData();
  // The comparison is by the setting's reading, not by bytes, so a stored "True" stays when yes is
  // written; a key FindData does not find is always written.
  if (stored && same(*stored)) return true;
  file.KeyData = text;
  return file.WriteData();
}

}  // namespace

std::vector<const Setting*> AllSettings() {
  // Setup's settings come first, then the program's, each in its array's order.
  std::vector<const Setting*> all(std::begin(kSetupSettings), std::end(kSetupSettings));
  all.insert(all.end(), std::begin(kProgramSettings), std::end(kProgramSettings));
  return all;
}

std::string SettingPath(const AppState& state, const Setting& setting) {
  // Only a Configuration setting lives in the configuration folder; every other one is in the
  // program folder.
  const std::string& folder =
      setting.folder == SettingFolder::Configuration ? state.configDir : state.appDir;
  return AddBackslash(folder) + setting.file;
}

std::string SettingSection(const Setting& setting, const std::string& member) {
  return setting.family == SettingFamily::PerSection ? member : setting.section;
}

std::string SettingKey(const Setting& setting, const std::string& member) {
  // With a Numbered family the key is the base plus the member, so "Group" and "3" give "Group3".
  return setting.family == SettingFamily::Numbered ? setting.key + member : setting.key;
}

std::string ReadSettingText(AppState& state, const Setting& setting, const std::string& member) {
  clsCfgWriter file = SettingFile(state, setting, member);
  file.GetData();
  return file.KeyData;
}

bool YesNoFromText(const Setting& setting, const std::string& text) {
  // A non-zero `otherwise` makes a missing or unreadable text read as yes.
  return ReadYesNo(text, setting.otherwise != 0);
}

int ChoiceFromText(const Setting& setting, const std::string& text) {
  std::string_view digits = TrimBlanks(text);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole trimmed text must be a decimal number; for Priority, with four choices, " 2 " reads
  // as 2, while "2x" and "4" both fall back to 0.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return setting.otherwise;
  return value >= 0 && value < setting.choices ? value : setting.otherwise;
}

bool ReadYesNoSetting(AppState& state, const Setting& setting, const std::string& member) {
  return YesNoFromText(setting, ReadSettingText(state, setting, member));
}

bool ReadYesNoSetting(AppState& state, const Setting& setting, const std::string& member,
                      bool otherwise) {
  // The caller's default replaces the setting's `otherwise`.
  return ReadYesNo(ReadSettingText(state, setting, member), otherwise);
}

int ReadChoiceSetting(AppState& state, const Setting& setting) {
  return ChoiceFromText(setting, ReadSettingText(state, setting));
}

bool WriteSettingText(AppState& state, const Setting& setting, const std::string& text,
                      const std::string& member) {
  return WriteUnlessStored(state, setting, member, text,
                           [&](const std::string& stored) { return stored == text; });
}

bool WriteYesNoSetting(AppState& state, const Setting& setting, bool value,
                       const std::string& member) {
  const bool words = setting.type == SettingType::TrueFalse;
  // TrueFalse settings are written as words, YesNo settings as digits.
  const std::string text = value ? (words ? "True" : "1") : (words ? "False" : "0");
  return WriteUnlessStored(state, setting, member, text, [&](const std::string& stored) {
    return YesNoFromText(setting, stored) == value;
  });
}

bool WriteChoiceSetting(AppState& state, const Setting& setting, int value) {
  // A stored "02" reads as 2, so writing 2 leaves it as it is.
  return WriteUnlessStored(
      state, setting, "", std::to_string(value),
      [&](const std::string& stored) { return ChoiceFromText(setting, stored) == value; });
}

}  // namespace zd
