/*
 * Checks reading and writing of the group display flags in the [GroupFlags] section of
 * Zephyrdeck.ini, in the application folder. Reading changes a flag only for False, True or a
 * number, and flags written out read back unchanged.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "emulators/modGroupFlags.h"

namespace zd {
namespace {

TEST(GroupFlags, ReadsTrueFalseAndNumbersAndIgnoresEverythingElse) {
  test::ScriptedHost host;
  test::TempDir home;
  AppState state(host);
  state.appDir = home.Folder();
  // Lowercase true and yes are ignored, so those flags keep their earlier value; 0 clears a flag,
  // while 1 and -1 set it. Group 7 has no key and keeps false.
  test::WriteFile(home.File("Zephyrdeck.ini"),
                  "[GroupFlags]\r\nGroup0=False\r\nGroup1=true\r\nGroup2=0\r\nGroup3=1\r\n"
                  "Group4=yes\r\nGroup5=True\r\nGroup6=-1\r\n");
  state.setup.groups.resize(8);
  for (EmuGroup& group : state.setup.groups) group.Displayed = true;
  state.setup.groups[5].Displayed = false;
  state.setup.groups[7].Displayed = false;

  ReadGroupFlags(state);
  const bool expected[] = {
      false, true /* "true" ignored */, false, true, true /* "yes" */, true, true,
      false /* no key */};
  for (int group = 0; group < 8; ++group)
    EXPECT_EQ(state.setup.groups[group].Displayed, expected[group]) << group;
}

TEST(GroupFlags, WrittenFlagsReadBack) {
  test::ScriptedHost host;
  test::TempDir home;
  AppState state(host);
  state.appDir = home.Folder();
  state.setup.groups.resize(13);
  for (int group = 0; group < 13; ++group) state.setup.groups[group].Displayed = group % 3 == 0;
  WriteGroupFlags(state);
  EXPECT_NE(test::ReadFile(home.File("Zephyrdeck.ini")).find("Group3=True"), std::string::npos);

  // Every flag is flipped before reading, so the check proves the values come from the file rather
  // than from memory.
  for (EmuGroup& group : state.setup.groups) group.Displayed = !group.Displayed;
  ReadGroupFlags(state);
  for (int group = 0; group < 13; ++group)
    EXPECT_EQ(state.setup.groups[group].Displayed, group % 3 == 0) << group;
}

}  // namespace
}  // namespace zd
