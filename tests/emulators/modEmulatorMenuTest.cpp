/*
 * Checks the menu helpers for emulators and groups: building the emulator menu from a list,
 * checking the stored or chosen emulator, naming the selected emulator, and toggling which groups
 * are displayed. Menus are vectors of MenuEntry values compared whole, so each test checks every
 * entry's caption and flags.
 */
#include <gtest/gtest.h>

#include "emulators/modEmulatorMenu.h"

namespace zd {
namespace {

Emulator Named(const std::string& name) {
  Emulator emulator;
  emulator.Name = name;
  return emulator;
}

EmulatorList ThreeEmulators() {
  EmulatorList list;
  list.Emulators = {Named("Snes9X"), Named("ZSNES"), Named("bsnes")};
  return list;
}

TEST(BuildEmulatorMenu, NamesEveryEmulatorAndSelectDefaultOrSaysNoEmulators) {
  // A list with emulators gets one entry per emulator plus a trailing Select default entry. An
  // empty list gets a single No emulators entry with both flags off.
  EXPECT_EQ(BuildEmulatorMenu(ThreeEmulators()),
            (std::vector<MenuEntry>{{"Snes9X"}, {"ZSNES"}, {"bsnes"}, {"Select default"}}));
  EXPECT_EQ(BuildEmulatorMenu(EmulatorList{}),
            (std::vector<MenuEntry>{{"No emulators", false, false}}));
}

TEST(CheckStoredEmulator, ChecksAnEmulatorInRangeAndOtherwiseLeavesNone) {
  struct Row {
    int stored;
    int expected;
  };
  // Only 0 to 2 name an emulator. 3 is the Select default entry and 7 is past the end; both leave
  // nothing checked.
  const Row rows[] = {{0, 0}, {2, 2}, {-1, -1}, {3, -1} /* "Select default" */, {7, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    std::vector<MenuEntry> menu = BuildEmulatorMenu(ThreeEmulators());
    // A check left from the previous item must be cleared even when nothing new gets checked.
    menu[1].checked = true;  // from the previous item
    EXPECT_EQ(CheckStoredEmulator(menu, row.stored), row.expected);
    for (int i = 0; i < static_cast<int>(menu.size()); ++i)
      EXPECT_EQ(menu[i].checked, i == row.expected) << i;
  }
  std::vector<MenuEntry> none = BuildEmulatorMenu(EmulatorList{});
  EXPECT_EQ(CheckStoredEmulator(none, 0), -1);
  EXPECT_FALSE(none[0].checked);
}

TEST(EmulatorNameFor, GivesTheNameOrNoEmulatorSelected) {
  EmulatorList list = ThreeEmulators();
  // A record without a name counts as no selection, just like an index out of range.
  list.Emulators.push_back({});  // a record without a name
  EXPECT_EQ(EmulatorNameFor(list, 1), "ZSNES");
  EXPECT_EQ(EmulatorNameFor(list, -1), "No emulator selected");
  EXPECT_EQ(EmulatorNameFor(list, 3), "No emulator selected");
  EXPECT_EQ(EmulatorNameFor(list, 4), "No emulator selected");
}

TEST(ChooseEmulatorEntry, ChecksTheChosenEmulatorAndSelectDefaultStoresNone) {
  std::vector<MenuEntry> menu = BuildEmulatorMenu(ThreeEmulators());
  EXPECT_EQ(ChooseEmulatorEntry(menu, 2), 2);
  EXPECT_TRUE(menu[2].checked);
  // Choosing Select default clears every check and gives -1. -2 comes back for the No emulators
  // entry or an index past the end.
  EXPECT_EQ(ChooseEmulatorEntry(menu, 3), -1);
  for (const MenuEntry& entry : menu) EXPECT_FALSE(entry.checked) << entry.caption;

  std::vector<MenuEntry> none = BuildEmulatorMenu(EmulatorList{});
  EXPECT_EQ(ChooseEmulatorEntry(none, 0), -2);
  EXPECT_EQ(ChooseEmulatorEntry(menu, 9), -2);
}

TEST(GroupDisplayFilter, TogglesChecksAllAndInverts) {
  std::vector<EmuGroup> groups(13);
  for (int i = 0; i < 13; ++i) {
    groups[i].Name = "Group " + std::to_string(i);
    groups[i].Displayed = true;
  }
  InvertGroupsDisplayed(groups);
  for (const EmuGroup& group : groups) EXPECT_FALSE(group.Displayed) << group.Name;

  ToggleGroupDisplayed(groups, 6);
  // A group number past the end is ignored.
  ToggleGroupDisplayed(groups, 13);  // no such group
  std::vector<MenuEntry> menu = BuildGroupMenu(groups);
  ASSERT_EQ(menu.size(), 13u);
  // Only group 6 was toggled back on, so its entry is checked while its neighbours are not.
  EXPECT_EQ(menu[6], (MenuEntry{"Group 6", true, true}));
  EXPECT_FALSE(menu[5].checked);

  SetAllGroupsDisplayed(groups, true);
  for (const EmuGroup& group : groups) EXPECT_TRUE(group.Displayed);
  SetAllGroupsDisplayed(groups, false);
  for (const EmuGroup& group : groups) EXPECT_FALSE(group.Displayed);
}

}  // namespace
}  // namespace zd
