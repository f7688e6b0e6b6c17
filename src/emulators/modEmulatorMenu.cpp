/*
 * Builds the emulator menu and the group display filter as lists of entries, and keeps their
 * checks in step with what is chosen. The emulator menu lists the emulators in list order and then
 * "Select default", so the entry at index EmulatorEntryCount is the default choice and never an
 * emulator. CheckStoredEmulator and ChooseEmulatorEntry both clear every check before setting at
 * most one. The group functions change only each EmuGroup's Displayed flag, and BuildGroupMenu
 * reads that flag back as the check.
 */
#include "emulators/modEmulatorMenu.h"

namespace zd {
namespace {

// The number of entries that stand for emulators (without "Select default").
int EmulatorEntryCount(const std::vector<MenuEntry>& menu) {
  // The single disabled entry counts as zero emulators, so every index fails the bounds checks
  // below.
  if (menu.size() == 1 && !menu.front().enabled) return 0;  // "No emulators"
  return static_cast<int>(menu.size()) - 1;
}

}  // namespace

std::vector<MenuEntry> BuildEmulatorMenu(const EmulatorList& list) {
  std::vector<MenuEntry> menu;
  // An early return leaves the "Select default" entry out, so that entry appears only when the
  // list has emulators.
  if (!list.HasEmulators()) return {MenuEntry{kNoEmulators, false, false}};
  for (const Emulator& emulator : list.Emulators) menu.push_back({emulator.Name});
  menu.push_back({kSelectDefault});
  return menu;
}

int CheckStoredEmulator(std::vector<MenuEntry>& menu, int storedEmulator) {
  for (MenuEntry& entry : menu) entry.checked = false;
  // Both "No emulators" (count 0) and "Select default" (index equal to the count) are refused.
  // With 3 emulators the menu has 4 entries, stored 2 checks entry 2 and stored 3 returns -1.
  if (storedEmulator < 0 || storedEmulator >= EmulatorEntryCount(menu)) return -1;
  menu[storedEmulator].checked = true;
  return storedEmulator;
}

std::string EmulatorNameFor(const EmulatorList& list, int emulator) {
  if (emulator < 0 || emulator >= static_cast<int>(list.Emulators.size()) ||
      list.Emulators[emulator].Name.empty())
    return kNoEmulatorSelected;
  return list.Emulators[emulator].Name;
}

PlayingEmulator EmulatorThatPlays(const EmulatorList& list, int chosen) {
  const int count = static_cast<int>(list.Emulators.size());
  PlayingEmulator playing;
  // Any index outside the list falls back to the group default. With 2 emulators, chosen 5 sets
  // groupDefault and takes DefaultEmulator instead.
  playing.groupDefault = chosen < 0 || chosen >= count;
  const int index = playing.groupDefault ? list.DefaultEmulator : chosen;
  // Even the default emulator is left at -1 when it is out of range or has an empty name.
  if (list.HasEmulators() && index >= 0 && index < count && !list.Emulators[index].Name.empty())
    playing.index = index;
  return playing;
}

int ChooseEmulatorEntry(std::vector<MenuEntry>& menu, int index) {
  // This returns -2 rather than -1 because -1 already means "Select default". The checks are not
  // touched in this case.
  if (index < 0 || index >= static_cast<int>(menu.size()) || !menu[index].enabled) return -2;
  for (MenuEntry& entry : menu) entry.checked = false;
  // With 3 emulators, index 3 is "Select default": the checks stay cleared and -1 is returned.
  if (index == EmulatorEntryCount(menu)) return -1;  // "Select default"
  menu[index].checked = true;
  return index;
}

std::vector<MenuEntry> BuildGroupMenu(const std::vector<EmuGroup>& groups) {
  std::vector<MenuEntry> menu;
  for (const EmuGroup& group : groups) menu.push_back({group.Name, true, group.Displayed});
  return menu;
}

void ToggleGroupDisplayed(std::vector<EmuGroup>& groups, int group) {
  if (group >= 0 && group < static_cast<int>(groups.size()))
    groups[group].Displayed = !groups[group].Displayed;
}

void SetAllGroupsDisplayed(std::vector<EmuGroup>& groups, bool displayed) {
  for (EmuGroup& group : groups) group.Displayed = displayed;
}

void InvertGroupsDisplayed(std::vector<EmuGroup>& groups) {
  // Each group flips on its own, so a mix of shown and hidden groups is swapped one by one.
  for (int i = 0; i < static_cast<int>(groups.size()); ++i) ToggleGroupDisplayed(groups, i);
}

}  // namespace zd
