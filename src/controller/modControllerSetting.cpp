/*
 * Reads and writes the controller setting through clsCfgWriter; both go through SettingFile, so
 * they use the same file, section and key.
 */
#include "controller/modControllerSetting.h"

#include "shell/clsCfgWriter.h"
#include "shell/modMiscFunctions.h"
#include "skin/modListviewAppearance.h"

namespace zd {

namespace {

clsCfgWriter SettingFile(AppState& state) {
  clsCfgWriter file(state);
  file.FileName = state.appDir + kAppearancesFileName;
  file.Header = kControllersSection;
  file.KeyName = kControllersEnabledKey;
  file.KeyData = "";
  return file;
}

}  // namespace

bool ControllerInputEnabled(AppState& state) {
  clsCfgWriter file = SettingFile(state);
  file.GetData();
  // Whatever GetData left in KeyData is read as yes or no, with controllers on as the fallback.
  return ReadYesNo(file.KeyData, kControllersEnabledDefault);
}

bool SetControllerInputEnabled(AppState& state, bool enabled) {
  clsCfgWriter file = SettingFile(state);
  file.KeyData = enabled ? "1" : "0";
  return file.WriteData();
}

}  // namespace zd
