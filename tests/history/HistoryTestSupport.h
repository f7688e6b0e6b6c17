#pragma once
// Roms and launches for the play history's tests, on real files in a TempDir.
#include <string>

#include "TempDir.h"
#include "history/HistoryStore.h"

namespace zd::test {

// A rom file of `size` bytes whose contents follow from `seed`.
inline std::string WriteRom(const TempDir& dir, const std::string& name, int seed,
                            std::size_t size = 4096) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed * 7) & 0xFF);
  const std::string path = dir.File(name);
  WriteFile(path, bytes);
  return path;
}

inline LaunchRecord LaunchOf(const std::string& romPath, std::int64_t started,
                             std::optional<std::int64_t> secondsPlayed = 60) {
  LaunchRecord launch;
  launch.ticket = NewLaunchTicket();
  launch.identity = IdentifyRom(romPath);
  launch.path = romPath;
  launch.file = *StampOf(romPath);
  launch.name = "Rom " + romPath.substr(romPath.rfind('/') + 1);
  launch.group = 6;
  launch.groupName = "Super Nintendo Entertainment System";
  launch.emulator = "Snes9X";
  launch.started = started;
  launch.secondsPlayed = secondsPlayed;
  launch.exitStatus = 0;
  return launch;
}

}  // namespace zd::test
