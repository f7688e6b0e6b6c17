#pragma once
// A list of the six most recent folders or arcade files, newest first, kept as Item0 to Item5
// of one section of the program's settings file (kSettingRecentFolders,
// kSettingRecentArcadeFiles).
#include <array>
#include <string>

#include "shell/AppState.h"
#include "shell/SettingTable.h"

namespace zd {

inline constexpr int kRecentFileCount = 6;

class clsRecentFileList {
 public:
  explicit clsRecentFileList(AppState& state) : state_(&state) {}
  // Saves the entries when a setting was given.
  ~clsRecentFileList();
  clsRecentFileList(const clsRecentFileList&) = delete;
  clsRecentFileList& operator=(const clsRecentFileList&) = delete;

  const Setting* setting = nullptr;

  void Load();
  void Save();
  // Puts `sValue` at the top. An entry equal to it (ignoring case) moves up instead of
  // appearing twice; otherwise the oldest entry is dropped.
  void AddItem(const std::string& sValue);
  // "" for an index outside 0 to 5; writing there does nothing.
  std::string GetRecentFile(int index) const;
  void SetRecentFile(int index, const std::string& sValue);
  int GetLBound() const { return 0; }
  int GetUBound() const { return kRecentFileCount - 1; }

 private:
  AppState* state_;
  std::array<std::string, kRecentFileCount> entries_;
};

}  // namespace zd
