// snes9x-keyplug: the Snes9X keyboard plug-in. The front end starts it with one switch; the
// runs without a window need no display.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "keyplug/KeyplugFiles.h"
#include "keyplug/modDeclaresAndConstants.h"
#include "keyplug/modKeyplugWindows.h"
#include "shell/ZdError.h"

namespace {

using namespace zd::keyplug;

constexpr const char* kUsage =
    "Usage: snes9x-keyplug [/identify | /configureglobal | /configurerom | /launch | "
    "/postprocess]\n"
    "The Snes9X keyboard plug-in of Zephyrdeck. The front end starts it with one switch:\n"
    "  /identify         write the plug-in's identification into Plugins/plugininfo.ini\n"
    "  /configureglobal  edit Snes9X's keys for joypad 1 (snes9x.ini in the emulator's folder)\n"
    "  /configurerom     edit the rom's own keys (Plugins/configurations.ini)\n"
    "  /launch           copy the rom's keys into snes9x.ini before Snes9X starts\n"
    "  /postprocess      put Snes9X's own keys back after it has ended\n"
    "Without a switch it shows what it is. The program folder is $ZEPHYRDECK_HOME, else\n"
    "[Information] AppDir of zd3x.ini in $XDG_CONFIG_HOME (~/.config).\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// An exact, case-sensitive match against each argument.
bool Has(const std::vector<std::string>& arguments, const char* option) {
  for (const std::string& argument : arguments)
    if (argument == option) return true;
  return false;
}

// The runs without a window; each tells standard error why it failed.
int RunWithoutWindow(Switch which) {
  // Each windowless switch needs the folders, so a failed lookup ends the run with code 1 before
  // the switch is looked at.
  const FolderLookup lookup = FindPluginFoldersFromSystem();
  if (!lookup.folders) {
    std::cerr << kProgramName << ": no program folder: " << lookup.problem << "\n";
    return 1;
  }
  switch (which) {
    case Switch::Identify:
      try {
        WriteIdentification(*lookup.folders);
        return 0;
      } catch (const zd::ZdError& error) {
        std::cerr << kProgramName << ": " << error.Description() << "\n";
        return 1;
      }
    case Switch::Launch:
      return CopyRomKeysForLaunch(*lookup.folders, std::cerr) ? 0 : 1;
    // Only PostProcess reaches this, since main sends just Identify, Launch and PostProcess here.
    default:
      return PutBackAfterLaunch(*lookup.folders, std::cerr) ? 0 : 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is skipped when present; with argc 0 the range is empty.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const Switch which = FindSwitch(arguments);
  // Help and version count only when FindSwitch found no switch; otherwise the switch runs and
  // they are ignored.
  if (which == Switch::None && (Has(arguments, "--help") || Has(arguments, "-h"))) {
    std::cout << kUsage;
    return 0;
  }
  if (which == Switch::None && Has(arguments, "--version")) {
    std::cout << kProgramName << " " << kVersionMajor << "." << kVersionMinor << "."
              << kVersionRevision << "\n";
    return 0;
  }
  // These three return before QApplication exists, so they need no display.
  if (which == Switch::Identify || which == Switch::Launch || which == Switch::PostProcess)
    return RunWithoutWindow(which);

  QApplication app(argc, argv);
  QApplication::setApplicationName(kProgramName);
  // No switch, no help and no version: the about window is shown.
  if (which == Switch::None) return RunAbout();
  // Any other switch opens the editor, with per-rom keys only for ConfigureRom.
  return RunEditor(which == Switch::ConfigureRom);
}
