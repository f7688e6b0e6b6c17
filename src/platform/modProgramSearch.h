#pragma once
// Finding a program by name, for launching and for the setup dialog's program searches.
#include <string>

namespace zd {

// A name holding "/" is itself, when it is an executable regular file. Any other name is
// looked for in the folders of PATH, then in /usr/games, /usr/local/games, /usr/local/bin,
// /usr/bin, /bin and /snap/bin. Folders and files without execute permission are passed
// over. "" when nothing is found.
std::string FindProgram(const std::string& name);

// Whether the path names a regular file that may be executed.
bool IsExecutableFile(const std::string& path);

}  // namespace zd
