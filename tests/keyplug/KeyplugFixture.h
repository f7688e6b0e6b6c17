#pragma once
// A program folder for the plug-in's tests: AppDir with its Plugins folder and an emulator
// folder, and PluginData.ini written as the front end writes it.
#include <string>

#include "TempDir.h"
#include "keyplug/KeyplugFiles.h"

namespace zd::keyplug::test {

struct RunDataText {
  std::string cfgPath;
  std::string romName;
  std::string mode = "2";
  std::string id = "Zephyrdeck Plugin Data";
};

class KeyplugHome {
 public:
  KeyplugHome();

  PluginFolders Folders() const { return {appDir, appDir + "Plugins/"}; }
  void WritePluginData(const RunDataText& data) const;
  std::string Plugins(const std::string& name) const { return appDir + "Plugins/" + name; }
  std::string Emulator(const std::string& name) const { return emulatorDir + name; }

  zd::test::TempDir dir;
  std::string appDir;       // ends with "/"
  std::string emulatorDir;  // ends with "/"
};

// "[section]" and the sixteen keys with the given values, CR LF line ends.
std::string KeySection(const std::string& section, const int (&codes)[16]);

}  // namespace zd::keyplug::test
