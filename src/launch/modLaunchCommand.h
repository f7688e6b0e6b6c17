#pragma once
// The command that starts an emulator with a rom: the program to run, its arguments and its
// working folder. A Linux program runs itself; an MS-DOS program runs inside DOSBox and any
// other Windows program through wine. Nothing here touches a process: the result is handed to
// the process layer, or, when the launch cannot be done safely, is a message for the user.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace zd {

enum class ProgramKind { Native, MsDos, Windows };
// MsDos for a program IsDosProgram accepts; Windows for any other "MZ" (or "ZM") program;
// Native for everything else, a missing file included.
ProgramKind KindOfProgram(const std::string& path);

struct LaunchInputs {
  std::string emulatorFolder;   // ends in "/"
  std::string exeName;          // program file in that folder
  std::string paramOrder;       // the template
  std::string romFolder;        // ends in "/" ("" in Mame mode: %rompath% empty)
  std::string romName;          // the name on disk, bytes kept (Mame mode: the set name)
  std::string params;           // the "%params%" value, already joined by the caller
  bool forceExclusive = false;  // DOSBox full screen
};

struct LaunchCommand {
  std::string folder;   // working folder: the emulator's folder as given
  std::string program;  // what is exec'd: the emulator, or the runner's path
  std::vector<std::string> arguments;
  std::string runner;  // "", "dosbox" or "wine"
};

struct LaunchRefusal {
  std::string message;  // names the file, for the user
};

using LaunchPlan = std::variant<LaunchCommand, LaunchRefusal>;

// `findProgram` answers the full path of a program on PATH ("" when there is none); it is asked
// only for the runner an MS-DOS or Windows program needs.
LaunchPlan BuildLaunchCommand(const LaunchInputs& inputs, ProgramKind kind,
                              const std::function<std::string(const std::string&)>& findProgram);

}  // namespace zd
