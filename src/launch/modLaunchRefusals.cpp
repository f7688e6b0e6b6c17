/*
 * Builds the texts shown when a launch is refused. Each name taken from the disk goes through
 * DecodeFileText inside quotes, so that it reads as text. The install advice names a Debian
 * package found in a fixed table of known programs. Each text ends by saying what the user should
 * do.
 */
#include "launch/modLaunchRefusals.h"

#include "shell/TextEncoding.h"

namespace zd {
namespace {

// Names come from the disk as they are; the message must be readable text.
std::string Quoted(const std::string& name) { return "\"" + DecodeFileText(name) + "\""; }

// Any runner other than "dosbox" or "wine" gets the general wording with the runner's name quoted.
std::string RunnerDescription(const std::string& runner) {
  if (runner == "dosbox") return "an MS-DOS program, which runs inside DOSBox";
  if (runner == "wine") return "a Windows program, which runs through wine";
  return "a program that needs " + Quoted(runner);
}

struct KnownPackage {
  const char* program;
  const char* package;
};

// Programs this front end ships profiles for or runs programs with, and the Debian packages
// that install them.
constexpr KnownPackage kKnownPackages[] = {
    {"mednafen", "mednafen"}, {"fceux", "fceux"},   {"mupen64plus", "mupen64plus-ui-console"},
    {"mame", "mame"},         {"dosbox", "dosbox"}, {"wine", "wine"},
};

std::string InstallAdvice(const std::string& package) {
  return "Install Debian's " + Quoted(package) + " package and try again.";
}

}  // namespace

std::string DebianPackageOf(const std::string& program) {
  for (const KnownPackage& known : kKnownPackages)
    if (program == known.program) return known.package;
  // With "", MissingProgramMessage falls back to telling the user to install the program or choose
  // it in Setup.
  return "";
}

std::string MissingProgramMessage(const std::string& emulatorName, const std::string& program) {
  const std::string package = DebianPackageOf(program);
  // Only the emulator's name is quoted; the program's name begins the sentence, decoded but
  // without quotes.
  std::string text = DecodeFileText(program) + " is not installed, and " + Quoted(emulatorName) +
                     " needs it to play this rom. ";
  if (!package.empty()) return text + InstallAdvice(package);
  return text +
         "No program of that name was found on PATH or in /usr/games. Install it, or "
         "choose its program for the emulator in Setup, and try again.";
}

std::string MissingRunnerMessage(const std::string& programPath, const std::string& runner) {
  // The runner's own name is passed on as the package name. For "dosbox" and "wine" this is the
  // same as their entries in the table.
  return "Zephyrdeck cannot start " + Quoted(programPath) + ": it is " + RunnerDescription(runner) +
         ", and no program " + Quoted(runner) + " was found. " + InstallAdvice(runner);
}

std::string NotShortDosNameMessage(const std::string& name, const std::string& programName) {
  return "DOSBox cannot give " + Quoted(name) + " to " + Quoted(programName) +
         " under its own name: MS-DOS names have up to 8 characters, a dot and up to 3 "
         "more (such as \"MARIO.SMC\"), without blanks, accents or \"%\". Rename the file and try "
         "again.";
}

std::string FolderNotMountableMessage(const std::string& folder) {
  return "DOSBox cannot use the folder " + Quoted(folder) +
         ": its name holds a double quote (\") or a percent sign (%), which DOSBox would "
         "misread. Rename or move the folder and try again.";
}

std::string DosCommandTooLongMessage(const std::string& programName, size_t length,
                                     size_t longest) {
  // The caller supplies both numbers, for example a length of 130 against a limit of 126.
  return "The command line for " + Quoted(programName) + " is " + std::to_string(length) +
         " characters long, but an MS-DOS program takes at most " + std::to_string(longest) +
         ". Shorten the emulator's parameters and try again.";
}

std::string PercentInDosCommandMessage(const std::string& programName) {
  return "The command line for " + Quoted(programName) +
         " holds a percent sign (%), which DOSBox would read as the start of a variable. "
         "Remove it from the emulator's parameters and try again.";
}

}  // namespace zd
