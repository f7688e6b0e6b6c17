#pragma once
// What the user is told when an emulator cannot be started safely. Every text names the file
// or folder concerned and says what to do about it.
#include <cstddef>
#include <string>

namespace zd {

// The Debian package that installs a program the front end knows by name ("mupen64plus" comes
// in "mupen64plus-ui-console"); "" for any other program.
std::string DebianPackageOf(const std::string& program);
// The emulator's program, named without a folder, is nowhere to be found.
std::string MissingProgramMessage(const std::string& emulatorName, const std::string& program);
// The program needs a runner ("dosbox", "wine") that is not installed.
std::string MissingRunnerMessage(const std::string& programPath, const std::string& runner);
// DOSBox would show the file under a made-up short name, which could be another file's.
std::string NotShortDosNameMessage(const std::string& name, const std::string& programName);
// DOSBox would misread the folder's name in its MOUNT command.
std::string FolderNotMountableMessage(const std::string& folder);
// The text after the program's name is longer than MS-DOS passes on.
std::string DosCommandTooLongMessage(const std::string& programName, size_t length, size_t longest);
// DOSBox would read a percent sign in the command as the start of a variable.
std::string PercentInDosCommandMessage(const std::string& programName);

}  // namespace zd
