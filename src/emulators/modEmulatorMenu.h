#pragma once
// The emulator menu of a selected rom and the group display filter, as menu models: the main
// window turns the entries into its pop-up menus and calls back here when one is chosen.
#include <string>
#include <vector>

#include "shell/SetupRecords.h"

namespace zd {

inline constexpr char kSelectDefault[] = "Select default";
inline constexpr char kNoEmulators[] = "No emulators";
inline constexpr char kNoEmulatorSelected[] = "No emulator selected";

struct MenuEntry {
  std::string caption;
  bool enabled = true;
  bool checked = false;
  bool operator==(const MenuEntry&) const = default;
};

// The entries of the emulator menu for a group: one per emulator in list order and
// "Select default", or the single disabled entry "No emulators".
std::vector<MenuEntry> BuildEmulatorMenu(const EmulatorList& list);

// Checks the entry of an item's stored emulator (-1 for none) and returns it as the current
// emulator; -1 when the stored index names no emulator of the menu ("Select default" and
// "No emulators" are not emulators).
int CheckStoredEmulator(std::vector<MenuEntry>& menu, int storedEmulator);

// The name of the current emulator of a group, or "No emulator selected".
std::string EmulatorNameFor(const EmulatorList& list, int emulator);

// The emulator that plays a group's rom: the rom's own (`chosen`) when it is in the list, else
// the group's default. `index` is -1 when that one is missing or has no name.
struct PlayingEmulator {
  int index = -1;
  bool groupDefault = false;  // the rom has no emulator of its own in the list
};
PlayingEmulator EmulatorThatPlays(const EmulatorList& list, int chosen);

// Chooses entry `index` of the emulator menu: the entry is checked alone ("Select default" is
// never checked) and the value to store as the item's emulator is returned (-1 for
// "Select default"). A disabled or missing entry changes nothing and returns -2.
int ChooseEmulatorEntry(std::vector<MenuEntry>& menu, int index);

// The group display filter: one entry per group, checked when the group is displayed.
std::vector<MenuEntry> BuildGroupMenu(const std::vector<EmuGroup>& groups);
// A click on a group's entry: its Displayed flag flips.
void ToggleGroupDisplayed(std::vector<EmuGroup>& groups, int group);
// "&Uncheck all" (false) and "&Check all" (true).
void SetAllGroupsDisplayed(std::vector<EmuGroup>& groups, bool displayed);
// "&Invert": every group flips as a click on it would.
void InvertGroupsDisplayed(std::vector<EmuGroup>& groups);

}  // namespace zd
