/*
 * Keeps the recent entries in a fixed array that Load and Save copy to and from the settings, one
 * text per index keyed by the index in decimal; both need setting set first.
 */
#include "browser/clsRecentFileList.h"

#include <algorithm>

#include "shell/SettingTable.h"
#include "shell/modMessages.h"
#include "shell/modTextCase.h"

namespace zd {

clsRecentFileList::~clsRecentFileList() {
  // Save dereferences setting, so without one there is nowhere to write and saving is skipped.
  if (!setting) return;
  RunStep(*state_, "clsRecentFileList.Save", [&] { Save(); });
}

void clsRecentFileList::Load() {
  for (int i = 0; i < kRecentFileCount; ++i)
    entries_[static_cast<size_t>(i)] = ReadSettingText(*state_, *setting, std::to_string(i));
}

void clsRecentFileList::Save() {
  for (int i = 0; i < kRecentFileCount; ++i)
    WriteSettingText(*state_, *setting, entries_[static_cast<size_t>(i)], std::to_string(i));
}

void clsRecentFileList::AddItem(const std::string& sValue) {
  if (sValue.empty()) return;  // an empty place is no entry
  auto same = std::find_if(entries_.begin(), entries_.end(),
                           [&](const std::string& entry) { return EqualsNoCase(entry, sValue); });
  // Either the equal entry or the oldest one leaves its place; the ones in front move down.
  auto freed = same != entries_.end() ? same : entries_.end() - 1;
  // Example: with A,B,C,D,E,F, adding c finds C at 2, A and B shift to 1 and 2, giving
  // c,A,B,D,E,F; adding G frees index 5 and F is dropped.
  std::move_backward(entries_.begin(), freed, freed + 1);
  entries_[0] = sValue;
}

std::string clsRecentFileList::GetRecentFile(int index) const {
  return index >= 0 && index < kRecentFileCount ? entries_[static_cast<size_t>(index)] : "";
}

void clsRecentFileList::SetRecentFile(int index, const std::string& sValue) {
  if (index >= 0 && index < kRecentFileCount) entries_[static_cast<size_t>(index)] = sValue;
}

}  // namespace zd
