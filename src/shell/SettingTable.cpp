#include "shell/SettingTable.h"

#include <charconv>

#include "shell/TextLines.h"
#include "shell/clsCfgWriter.h"
#include "shell/modMiscFunctions.h"

namespace zd {

namespace {

clsCfgWriter SettingFile(AppState& state, const Setting& setting) {
  clsCfgWriter file(state);
  file.FileName = state.appDir + setting.file;
  file.Header = setting.section;
  file.KeyName = setting.key;
  file.KeyData = "";
  return file;
}

}  // namespace

std::string ReadSettingText(AppState& state, const Setting& setting) {
  clsCfgWriter file = SettingFile(state, setting);
  file.GetData();
  return file.KeyData;
}

bool YesNoFromText(const Setting& setting, const std::string& text) {
  return ReadYesNo(text, setting.otherwise != 0);
}

int ChoiceFromText(const Setting& setting, const std::string& text) {
  std::string_view digits = TrimBlanks(text);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    return setting.otherwise;
  return value >= 0 && value < setting.choices ? value : setting.otherwise;
}

bool ReadYesNoSetting(AppState& state, const Setting& setting) {
  return YesNoFromText(setting, ReadSettingText(state, setting));
}

int ReadChoiceSetting(AppState& state, const Setting& setting) {
  return ChoiceFromText(setting, ReadSettingText(state, setting));
}

bool WriteSettingText(AppState& state, const Setting& setting, const std::string& text) {
  clsCfgWriter file = SettingFile(state, setting);
  file.KeyData = text;
  return file.WriteData();
}

bool WriteYesNoSetting(AppState& state, const Setting& setting, bool value) {
  return WriteSettingText(state, setting, value ? "1" : "0");
}

bool WriteChoiceSetting(AppState& state, const Setting& setting, int value) {
  return WriteSettingText(state, setting, std::to_string(value));
}

}  // namespace zd
