#pragma once
// Finding a program by name: for launching, and for the setup's searches for emulators and
// archivers on the system and in a folder tree the user names.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ProgramRules.h"

namespace zd {

// A program the front end is to start. A name holding "/" is itself, when it is an executable
// regular file; any other name is looked for as setup looks (FindProgramOnSystem), so a launch
// runs what setup would find, and never a file of the current folder. "" when nothing is found.
std::string FindProgram(const std::string& name);
// The same, a name without "/" looked for by its rule in `rules` (the default rule when the
// rules name it not), as Setup finds emulators.
std::string FindProgram(const std::string& name, const ProgramRules& rules);

// The names in a folder ("." and ".." left out), in byte order; none when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// Whether the path names a regular file that may be executed (links followed).
bool IsExecutableFile(const std::string& path);

// Where programs are installed outside PATH: /usr/games and /usr/local/games (Debian's
// emulators, not on root's PATH), ~/.local/bin, ~/bin, each /opt/*/ and /opt/*/bin/. The
// colon-separated ZEPHYRDECK_PROGRAM_FOLDERS replaces the list when it is set. Each folder
// ends with "/"; folders that do not exist are left in (a search passes over them).
std::vector<std::string> CommonProgramFolders();

// The absolute folders of PATH (empty and relative entries mean the current folder and are
// left out), then the common program folders, each once and ending with "/".
std::vector<std::string> SystemProgramFolders();

// The program `exeName` found as a program that the rules file does not name is found
// (DefaultProgramRule: PATH and the program folders, then /snap/bin). "" when none is found or
// the name holds a "/".
std::string FindProgramOnSystem(const std::string& exeName);

// The program `exeName` in the folders: an executable regular file whose name is `exeName` in
// any letter case, an exact match anywhere before one that differs in case, otherwise the
// first folder first. "" when none is found or the name holds a "/". `listed`, when given,
// keeps the folders' names for the next search of the same folders.
std::string FindProgramInFolders(const std::string& exeName,
                                 const std::vector<std::string>& folders,
                                 std::map<std::string, std::vector<std::string>>* listed = nullptr);

struct TreeSearchHooks {
  // Told each folder as the walk enters it (for a status line).
  std::function<void(const std::string& folder)> onFolder;
  // Asked before each folder; true ends the walk with what was found so far.
  std::function<bool()> stopRequested;
};

// Walks `root` and its subfolders once for all of `exeNames`: a folder's files before its
// subfolders, names in byte order. Linked folders are never entered, nor pseudo file systems
// (proc, sysfs ...) or folders that cannot be read. A hit is an executable regular file
// (links followed) whose name matches in any letter case; an exact match anywhere wins over
// one that differs in case, otherwise the first one met. Returns each name asked for that was
// found (as asked) with its path; empty names are never found.
std::map<std::string, std::string> SearchTreeForPrograms(const std::string& root,
                                                         const std::vector<std::string>& exeNames,
                                                         const TreeSearchHooks& hooks = {});

}  // namespace zd
