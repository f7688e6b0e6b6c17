/*
 * Builds the English messages shown when a program cannot be started under DOSBox or a runner.
 * Every file, folder or runner name is decoded from disk text and put in double quotes before it
 * goes into a sentence. The callers decide when each message applies and pass in the numbers it
 * reports.
 */
#include "emulators/modLaunchRefusals.h"

#include "shell/TextEncoding.h"

namespace zd {
namespace {

// Names come from the disk as they are; the message must be readable text.
std::string Quoted(const std::string& name) { return "\"" + DecodeFileText(name) + "\""; }

// Only the exact names "dosbox" and "wine" get a plain description; any other runner is named in
// quotes.
std::string RunnerDescription(const std::string& runner) {
  if (runner == "dosbox") return "an MS-DOS program, which runs inside DOSBox";
  if (runner == "wine") return "a Windows program, which runs through wine";
  return "a program that needs " + Quoted(runner);
}

}  // namespace

// For runner "wine" the message reads: cannot start "<path>": it is a Windows program, which runs
// through wine, and no program "wine" was found.
std::string MissingRunnerMessage(const std::string& programPath, const std::string& runner) {
  return "Zephyrdeck cannot start " + Quoted(programPath) + ": it is " + RunnerDescription(runner) +
         ", and no program " + Quoted(runner) + " was found. Install Debian's " + Quoted(runner) +
         " package and try again.";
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

// Both the actual length and the limit come from the caller; this function only formats them as
// decimal numbers.
std::string DosCommandTooLongMessage(const std::string& programName, size_t length,
                                     size_t longest) {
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
