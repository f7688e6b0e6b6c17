#pragma once
// Fixtures of the setup tests: a filled-in emulator record and a picture of a folder's files.
#include <filesystem>
#include <map>
#include <string>

#include "TempDir.h"
#include "shell/SetupRecords.h"

namespace zd::test {

// An emulator named `name` with a program of its own under /opt.
inline Emulator NamedEmulator(const std::string& name) {
  Emulator emulator;
  emulator.Name = name;
  emulator.ExeName = name + "-exe";
  emulator.ProgramPath = "/opt/" + name + "/" + emulator.ExeName;
  emulator.ParamOrder = "%rompath%%rom% %params%";
  return emulator;
}

// Every file under a folder with its bytes: equal snapshots mean nothing was written.
inline std::map<std::string, std::string> SnapshotFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path().string());
  return files;
}

}  // namespace zd::test
