/*
 * Sets up a throwaway program folder for the plug-in tests. Inside a temporary directory it makes
 * home/ with its Plugins folder and a separate snes9x/ emulator folder. It writes PluginData.ini
 * with CR LF line ends and builds key sections in the order of kControlNames.
 */
#include "KeyplugFixture.h"

#include <filesystem>

#include "keyplug/KeyDefinition.h"

namespace zd::keyplug::test {

KeyplugHome::KeyplugHome() {
  appDir = dir.Folder() + "home/";
  emulatorDir = dir.Folder() + "snes9x/";
  std::filesystem::create_directories(appDir + "Plugins");
  std::filesystem::create_directories(emulatorDir);
}

void KeyplugHome::WritePluginData(const RunDataText& data) const {
  // Only ID, CfgPath, RomName and Mode come from data; RomPath and EmulatorEXE are always the
  // same.
  zd::test::WriteFile(
      Plugins("PluginData.ini"),
      "[Plugin ID]\r\nID=" + data.id + "\r\n\r\n[Configuration]\r\nCfgPath=" + data.cfgPath +
          "\r\nRomName=" + data.romName + "\r\nRomPath=/roms/snes/\r\nMode=" + data.mode +
          "\r\nEmulatorEXE=snes9x.exe\r\n");
}

std::string KeySection(const std::string& section, const int (&codes)[16]) {
  std::string text = "[" + section + "]\r\n";
  for (int i = 0; i < kControlCount; ++i)
    text += std::string(kControlNames[i]) + "=" + std::to_string(codes[i]) + "\r\n";
  return text;
}

}  // namespace zd::keyplug::test
