/*
 * Turns the launch inputs into the command that starts an emulator. KindOfProgram sorts a file by
 * what IsDosProgram says and by its first two bytes, and BuildLaunchCommand picks one of three
 * builders from that kind. The Linux and wine commands fill the template's rom tokens straight
 * away. The DOSBox command mounts the emulator's folder as C: and the rom folder as D:, runs the
 * program under its capital name, then exits, and it refuses names, folders and command tails that
 * DOSBox would misread. A refusal carries a message from modLaunchRefusals instead of a command.
 */
#include "launch/modLaunchCommand.h"

#include <cstring>

#include "launch/modCommandLine.h"
#include "launch/modLaunchRefusals.h"
#include "shell/ZdError.h"
#include "shell/modFileFunctions.h"
#include "shell/modMiscFunctions.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

// MS-DOS passes at most this much text after the program's name.
constexpr size_t kLongestDosCommandTail = 126;

std::vector<CommandToken> RomTokens(const std::string& romPath, const std::string& rom,
                                    const std::string& params) {
  return {{"%rompath%", romPath, false}, {kTokenRom, rom, false}, {"%params%", params, true}};
}

LaunchCommand NativeCommand(const LaunchInputs& inputs) {
  return {
      inputs.emulatorFolder, inputs.emulatorFolder + inputs.exeName,
      BuildArguments(inputs.paramOrder, RomTokens(inputs.romFolder, inputs.romName, inputs.params)),
      ""};
}

// A Linux folder as wine shows it to Windows programs: "/home/ann/" is "Z:\home\ann\".
std::string WineFolder(const std::string& folder) {
  // An empty folder stays "" rather than becoming "Z:", so a Mame-mode %rompath% still gives
  // nothing.
  if (folder.empty()) return "";
  return "Z:" + ReplaceAll(folder, "/", "\\");
}

LaunchCommand WineCommand(const LaunchInputs& inputs, const std::string& wine) {
  // The emulator's path stays a Linux path as wine's first argument; only the rom folder handed to
  // the template is turned into a Windows path.
  std::vector<std::string> arguments{inputs.emulatorFolder + inputs.exeName};
  for (std::string& word :
       BuildArguments(inputs.paramOrder,
                      RomTokens(WineFolder(inputs.romFolder), inputs.romName, inputs.params)))
    arguments.push_back(std::move(word));
  return {inputs.emulatorFolder, wine, std::move(arguments), "wine"};
}

// The characters MS-DOS takes in a file name, less "%", which DOSBox's start-up commands read
// as a variable.
bool IsDosNameCharacter(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // The '\0' test is needed because strchr finds the terminator of its string when asked for '\0'.
  return c != '\0' && std::strchr("!#$&'()-@^_`{}~", c) != nullptr;
}

// A name DOSBox shows as it is (in capitals): up to 8 characters, then a dot and 1 to 3 more.
// Any other name gets a made-up "~1" name there that could belong to another file.
bool IsShortDosName(const std::string& name) {
  // For example, "MARIO.SMC" splits into "MARIO" and "SMC" and passes. "README" has no dot and an
  // empty extension and passes. "GAME." fails on its empty extension. "A.B.C" fails because its
  // extension "B.C" holds a dot.
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (dot != std::string::npos && extension.empty()) return false;
  for (char c : base + extension)
    if (!IsDosNameCharacter(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string DosCapitals(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

bool IsMountableFolder(const std::string& folder) {
  // A double quote would end MountCommand's quoted folder early, and a percent sign would be read
  // as a variable.
  return folder.find_first_of("\"%") == std::string::npos;
}

std::string MountCommand(char drive, const std::string& folder) {
  return std::string("MOUNT ") + drive + " \"" + folder + "\"";
}

LaunchPlan DosBoxCommand(const LaunchInputs& inputs, const std::string& dosbox) {
  if (!IsShortDosName(inputs.exeName))
    return LaunchRefusal{
        NotShortDosNameMessage(inputs.emulatorFolder + inputs.exeName, inputs.exeName)};
  if (!inputs.romName.empty() && !IsShortDosName(inputs.romName))
    return LaunchRefusal{NotShortDosNameMessage(inputs.romFolder + inputs.romName, inputs.exeName)};
  for (const std::string* folder : {&inputs.emulatorFolder, &inputs.romFolder})
    if (!IsMountableFolder(*folder)) return LaunchRefusal{FolderNotMountableMessage(*folder)};

  std::string program = DosCapitals(inputs.exeName);
  // Inside DOSBox the rom folder is drive D:, so %rompath% becomes "D:\"; with no rom folder (Mame
  // mode) it stays "".
  std::string romPath = inputs.romFolder.empty() ? "" : "D:\\";
  std::string tail;
  for (const std::string& word : BuildArguments(
           inputs.paramOrder, RomTokens(romPath, DosCapitals(inputs.romName), inputs.params)))
    tail += (tail.empty() ? "" : " ") + word;
  // This is measured on the joined tail with the rom name already in capitals. For example, a
  // 130-character tail is refused against the limit of 126.
  if (tail.size() > kLongestDosCommandTail)
    return LaunchRefusal{DosCommandTooLongMessage(program, tail.size(), kLongestDosCommandTail)};
  // The parameters can bring in a "%" even though the names and folders passed the earlier checks.
  if (tail.find('%') != std::string::npos)
    return LaunchRefusal{PercentInDosCommandMessage(program)};

  // The -c commands run in the order added: mount C:, mount D: when there is a rom folder, switch
  // to C:, run the program, then EXIT closes DOSBox once the program returns. An empty D: mount is
  // dropped by the empty test below.
  std::vector<std::string> arguments{"-noautoexec"};
  if (inputs.forceExclusive) arguments.push_back("-fullscreen");
  for (const std::string& command :
       {MountCommand('C', inputs.emulatorFolder),
        inputs.romFolder.empty() ? std::string() : MountCommand('D', inputs.romFolder),
        std::string("C:"), tail.empty() ? program : program + " " + tail, std::string("EXIT")})
    if (!command.empty()) arguments.insert(arguments.end(), {"-c", command});
  return LaunchCommand{inputs.emulatorFolder, dosbox, std::move(arguments), "dosbox"};
}

}  // namespace

ProgramKind KindOfProgram(const std::string& path) {
  if (IsDosProgram(path)) return ProgramKind::MsDos;
  std::string signature;
  try {
    // Only the first two bytes are read; a file that cannot be read is treated as a Linux program.
    signature = ReadFileStart(path, 2);
  } catch (const ZdError&) {
    return ProgramKind::Native;
  }
  return signature == "MZ" || signature == "ZM" ? ProgramKind::Windows : ProgramKind::Native;
}

LaunchPlan BuildLaunchCommand(const LaunchInputs& inputs, ProgramKind kind,
                              const std::function<std::string(const std::string&)>& findProgram) {
  // A Linux program never asks findProgram, so no runner needs to be installed for it.
  if (kind == ProgramKind::Native) return NativeCommand(inputs);
  std::string runner = kind == ProgramKind::MsDos ? "dosbox" : "wine";
  std::string runnerPath = findProgram(runner);
  if (runnerPath.empty())
    return LaunchRefusal{MissingRunnerMessage(inputs.emulatorFolder + inputs.exeName, runner)};
  if (kind == ProgramKind::MsDos) return DosBoxCommand(inputs, runnerPath);
  return WineCommand(inputs, runnerPath);
}

}  // namespace zd
