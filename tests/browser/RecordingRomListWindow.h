/*
 * Stands in for the rom list window by overriding its methods to record what was asked instead of
 * drawing anything. The order of requests lands in `calls` as short tags, with the chosen index
 * appended for a selection. Each icon or row load replaces the last one kept. Notices and recent
 * folders go to their own lists, outside `calls`.
 */
#pragma once
#include <string>
#include <vector>

#include "browser/RomListWindow.h"

namespace zd::test {

// A rom list window that records what the scan asked of it.
class RecordingRomListWindow : public RomListWindow {
 public:
  void DisableArcadeCommands() override { calls.push_back("disable"); }
  void ClearList() override { calls.push_back("clear"); }
  void LoadBaseIcons(const std::vector<BaseIcon>& pictures) override {
    calls.push_back("icons");
    icons = pictures;
  }
  void AddRows(const std::vector<RomListRow>& added) override {
    calls.push_back("rows");
    rows = added;
  }
  void SelectFirstItem() override { calls.push_back("select"); }
  void SelectItem(size_t listIndex) override {
    calls.push_back("select " + std::to_string(listIndex));
  }
  void ShowNotice(const std::string& heading, const std::string& html) override {
    notices.push_back(heading + "|" + html);
  }
  void AddToRecentFolders(const std::string& folder) override { recent.push_back(folder); }

  std::vector<std::string> calls;
  std::vector<BaseIcon> icons;
  std::vector<RomListRow> rows;
  std::vector<std::string> notices;
  std::vector<std::string> recent;
};

}  // namespace zd::test
