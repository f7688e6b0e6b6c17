#pragma once
// A made-up system for the program searches: PATH and the common program folders point into a
// temporary folder, so no real /usr/games reaches a test, and fake programs are executable
// scripts placed where a test wants them.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ScopedEnvironment.h"
#include "TempDir.h"

namespace zd::test {

class FakeProgramSystem {
 public:
  // PATH holds "path/", the common program folders are "games/" and "opt/emu/bin/"; "tree/"
  // is for folder walks; "sys/" stands for the system's own folders (/snap/bin, Flatpak's
  // exports, the RetroArch core folders).
  FakeProgramSystem() {
    for (const char* folder : {"path", "games", "opt/emu/bin", "tree"})
      std::filesystem::create_directories(root_.File(folder));
    path_.emplace("PATH", root_.File("path").c_str());
    commonFolders_.emplace("ZEPHYRDECK_PROGRAM_FOLDERS",
                           (root_.File("games") + ":" + root_.File("opt/emu/bin")).c_str());
    systemRoot_.emplace("ZEPHYRDECK_DISCOVERY_ROOT", root_.File("sys").c_str());
  }

  // An executable script at `relative` (folders made as needed); returns its path.
  std::string Program(const std::string& relative, mode_t mode = 0755) const {
    const std::string path = root_.File(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, "#!/bin/sh\nexit 0\n");
    ::chmod(path.c_str(), mode);
    return path;
  }
  std::string File(const std::string& relative) const { return root_.File(relative); }
  std::string Tree() const { return root_.File("tree") + "/"; }

 private:
  TempDir root_;
  std::optional<ScopedEnvironment> path_;
  std::optional<ScopedEnvironment> commonFolders_;
  std::optional<ScopedEnvironment> systemRoot_;
};

// A profile page with the given [Zephyrdeck Info] lines (CR LF between them).
inline std::string ProfilePage(const std::string& infoLines) {
  return "<html><head><!--\r\n[Zephyrdeck Info]\r\n" + infoLines +
         "-->\r\n</head><body><form></form></body></html>\r\n";
}

}  // namespace zd::test
