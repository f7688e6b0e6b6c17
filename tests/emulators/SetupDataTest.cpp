/*
 * Exercises loading and saving of the three setup data files, Emulators.zdData, EmuGroups.zdData
 * and Plugins.zdData, kept in the application folder. Files are built by hand with the Le16,
 * Le16Text and Le32 helpers, so the layout each decoder expects is spelled out. Tests cover a
 * fresh install's built-in defaults, byte-exact round trips, a header check that ignores case, and
 * how stored built-in groups merge with the defaults. They also cover partial loading of cut files
 * and name lookup with wildcards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LittleEndian.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "emulators/modSetupData.h"
#include "emulators/modSetupFiles.h"
#include "shell/AppState.h"
#include "shell/ZdError.h"
#include "shell/clsCfgWriter.h"

namespace zd {
namespace {

using test::Le16;
using test::Le16Text;
using test::Le32;

std::string Zeros(size_t n) { return std::string(n, '\0'); }
// Pads s with zero bytes up to n; callers keep s no longer than n.
std::string PadTo(std::string s, size_t n) { return s + Zeros(n - s.size()); }

// One emulator record, in order: a name, a program path under /usr/games, the executable name
// again, a command line with %rompath%, %rom% and %params% tokens, then five empty text fields.
std::string HandEmulator(const std::string& name, const std::string& exe) {
  return Le16Text(name) + Le16Text("/usr/games/" + exe) + Le16Text(exe) +
         Le16Text("%rompath%%rom% %params%") + Le16Text("") + Le16Text("") + Le16Text("") +
         Le16Text("");
}

// Emulators.zdData with one list of two emulators, laid out by hand.
std::string HandEmulatorsFile(const std::string& header = "Zephyrdeck Setup data file v0.2") {
  // The header text is padded to 256 bytes. The body holds one list of two records, Snes9x then
  // ZSNES, which the round-trip test reads back as list 0 with ZSNES at index 1.
  std::string file = PadTo(header, 256) + Le16(0);
  file = PadTo(file, 272) + Le16(1) + Zeros(255);
  file += Le16(1) + Le32(2) + Le32(0) + HandEmulator("Snes9x", "snes9x") +
          HandEmulator("ZSNES", "zsnes") + Le16(1) + Le32(0) + Le16(0) + Le16Text("");
  // Next come three archiver program paths, then three extraction parameter strings, each set
  // after 30 zero bytes. The tests read the second path as rar's program and the first parameters
  // as arj's.
  file +=
      Zeros(30) + Le16Text("/usr/bin/arj") + Le16Text("/usr/bin/unrar") + Le16Text("/usr/bin/lha");
  file += Zeros(30) + Le16Text("x -y") + Le16Text("x -o+") + Le16Text("x");
  return file;
}

std::string HandGroup(const std::string& name, const std::string& shortName, bool displayed,
                      bool alpha) {
  // displayed and alpha are written as -1 for true and 0 for false.
  return Le16Text(name) + Le16Text(shortName) + Le16Text(" x ") + Le16(displayed ? -1 : 0) +
         Le16Text("") + Le16Text("") + Le16Text("") + Le32(0) + Le32(0) + Le32(0) +
         Le16(alpha ? -1 : 0) + Le16Text("") + Le16(0);
}

class SetupDataTest : public ::testing::Test {
 protected:
  // The application folder is the temp folder, so every setup file is read from and written to it.
  SetupDataTest() : state(host) { state.appDir = dir.Folder(); }
  std::string File(const char* name) { return dir.File(name); }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(SetupDataTest, AFreshInstallationLoadsTheBuiltInGroupsAndEmptyLists) {
  // With no setup files present, loading falls back to 13 built-in groups, 21 emulator lists each
  // holding one unfilled record, and one default plug-in.
  LoadEmuIndex(state);
  const SetupTables& t = state.setup;
  ASSERT_EQ(t.groups.size(), 13u);
  EXPECT_EQ(t.emulatorLists.size(), 21u);
  for (const EmulatorList& list : t.emulatorLists) {
    ASSERT_EQ(list.Emulators.size(), 1u);
    EXPECT_FALSE(list.HasEmulators());
  }
  ASSERT_EQ(t.plugins.size(), 1u);
  EXPECT_EQ(t.plugins[0], Plugin{});
  const EmuGroup& snes = t.groups[6];
  EXPECT_EQ(snes.Name, "Super Nintendo Entertainment System");
  EXPECT_EQ(snes.ShortName, "snes");
  EXPECT_EQ(snes.Extensions, " smc swc fig sfc 1 078 058 ");
  EXPECT_EQ(snes.LargeIconPath, "n19");
  EXPECT_EQ(snes.SmallIconPath, "n19");
  EXPECT_EQ(snes.IconIndex, 19);
  EXPECT_EQ(snes.NameOffset, -3);
  EXPECT_EQ(t.groups[2].NameOffset, 308);
  EXPECT_EQ(t.groups[2].NameLength, 15);
  EXPECT_TRUE(t.groups[5].AlphaTest);
  EXPECT_TRUE(t.groups[11].Displayed);

  // The first save writes the emulator and group files; with no plug-ins none is written.
  SaveItems(state, t);
  EXPECT_TRUE(std::filesystem::exists(File("Emulators.zdData")));
  EXPECT_TRUE(std::filesystem::exists(File("EmuGroups.zdData")));
  EXPECT_FALSE(std::filesystem::exists(File("Plugins.zdData")));
  EXPECT_EQ(host.soundEvents, std::vector<int>{6});
}

TEST_F(SetupDataTest, FilesWrittenByHandLoadAndWriteBackByteForByte) {
  std::string emulators = HandEmulatorsFile();
  // The groups file holds only its header area, a highest group number of 0 and one empty group,
  // yet loading still yields all 13 groups.
  std::string groups = PadTo(PadTo("", 79) + Le16(0), 255) + HandGroup("", "", false, false);
  // The plug-in record's 0xFFFF word reads back as Group -1.
  std::string plugins =
      PadTo(PadTo("Zephyrdeck Plugins information file v0.2", 256) + Le16(0), 288) +
      Le16Text("Keys") + Le16Text("/zd/Plugins/keys") + Le16(2) + Le16(0xFFFF) + Le16Text("Ann") +
      Le16Text("1.0") + Le16Text("") + Le16Text(";|emu0|=True;") + Le16Text("m");
  test::WriteFile(File("Emulators.zdData"), emulators);
  test::WriteFile(File("EmuGroups.zdData"), groups);
  test::WriteFile(File("Plugins.zdData"), plugins);
  LoadEmuIndex(state);
  const SetupTables& t = state.setup;

  ASSERT_EQ(t.emulatorLists.size(), 21u);
  ASSERT_EQ(t.emulatorLists[0].Emulators.size(), 2u);
  EXPECT_EQ(t.emulatorLists[0].Emulators[1].Name, "ZSNES");
  EXPECT_EQ(t.emulatorLists[0].Emulators[1].ProgramPath, "/usr/games/zsnes");
  EXPECT_EQ(t.emulatorLists[0].DefaultEmulator, 1);
  EXPECT_EQ(t.archivers.ProgramPaths[kArchiverRar], "/usr/bin/unrar");
  EXPECT_EQ(t.archivers.ExtractParams[kArchiverArj], "x -y");
  ASSERT_EQ(t.plugins.size(), 1u);
  EXPECT_EQ(t.plugins[0].Group, -1);
  EXPECT_EQ(t.plugins[0].EmulatorSwitches, ";|emu0|=True;");
  EXPECT_EQ(t.groups.size(), 13u);  // a highest group number below 12 still gives 13 groups

  // The same tables encode to the same bytes.
  std::vector<EmulatorList> oneList(t.emulatorLists.begin(), t.emulatorLists.begin() + 1);
  EXPECT_EQ(EncodeEmulatorsFile(oneList, t.archivers).Bytes(), emulators);
  EXPECT_EQ(EncodePluginsFile(t.plugins).Bytes(), plugins);
  std::vector<EmuGroup> read;
  // Groups are decoded straight from the bytes, without the defaults that loading puts into empty
  // built-in records. The decoder still gives 13 groups, so the vector is cut back to the one
  // record the file held.
  DecodeGroupsFile(RecordReader(groups), read);
  read.resize(1);
  EXPECT_EQ(EncodeGroupsFile(read).Bytes(), groups);
}

TEST_F(SetupDataTest, SavedTablesLoadBackUnchanged) {
  LoadEmuIndex(state);
  SetupTables tables = state.setup;
  // Snes9x takes over list 6's empty first record, which is why index 0 gets the program path.
  // Growing to 25 lists checks that lists past the built-in 21 are saved too.
  AddEmu(tables.emulatorLists, 6, "Snes9x");
  tables.emulatorLists[6].Emulators[0].ProgramPath = "/usr/games/snes9x";
  tables.emulatorLists.resize(25);
  tables.emulatorLists[24].Emulators[0].Name = "far";
  // A user group after the 13 built-ins keeps its own values through a save and reload.
  EmuGroup user;
  user.Name = "Atari Lynx";
  user.ShortName = "lynx";
  user.Extensions = " lnx ";
  user.NameOffset = 10;
  user.NameLength = 32;
  user.AlphaTest = true;
  tables.groups.push_back(user);
  tables.plugins[0].Name = "Keys";
  tables.plugins[0].Group = 6;
  tables.plugins[0].EmulatorSwitches = ";|emu0|=True;";
  tables.plugins[0].Misc = "fast";
  tables.archivers.ProgramPaths[kArchiverLha] = "/usr/bin/lha";
  SaveItems(state, tables);
  // SaveItems also copies the archiver table into state.setup.
  EXPECT_EQ(state.setup.archivers, tables.archivers);
  SetupTables loaded = ReadSetupTables(state);
  EXPECT_EQ(loaded.groups, tables.groups);
  EXPECT_EQ(loaded.emulatorLists, tables.emulatorLists);
  EXPECT_EQ(loaded.plugins, tables.plugins);
  // Which emulators each plug-in runs for also goes into Plugins.ini.
  clsCfgWriter ini(state);
  // The plug-in's section in Plugins.ini is named after it, Keys, and holds its Misc value as
  // well.
  ini.FileName = File("Plugins.ini");
  ini.Header = "Keys";
  ini.KeyName = "Emulators";
  ini.GetData();
  EXPECT_EQ(ini.KeyData, ";|emu0|=True;");
  ini.KeyName = "Misc";
  ini.GetData();
  EXPECT_EQ(ini.KeyData, "fast");
}

TEST_F(SetupDataTest, TheEmulatorsHeaderIsTestedWithoutRegardToCase) {
  // An all-zero file is accepted, and a header that differs only in case is accepted too. Only a
  // different version text is rejected.
  struct Case {
    const char* name;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"exact", HandEmulatorsFile(), true},
      {"other case", HandEmulatorsFile("ZEPHYRDECK SETUP DATA FILE V0.2"), true},
      {"zeros", Zeros(700), true},
      {"older version", HandEmulatorsFile("Zephyrdeck Setup data file v0.1"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(File("Emulators.zdData"), c.bytes);
    LoadEmuIndex(state);
    auto messages = host.TakeMessages();
    if (c.accepted) {
      EXPECT_TRUE(messages.empty());
      // An accepted file stays in place.
      EXPECT_TRUE(std::filesystem::exists(File("Emulators.zdData")));
      continue;
    }
    // A rejected file brings one critical OK message and is deleted, and loading goes on with 21
    // empty lists.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Sorry, you have an old version of the setup data file, which is incompatible with "
              "this version of Zephyrdeck.\r\n\r\nZephyrdeck has to delete this file. If you want "
              "to back it up, now's your chance. After you're done, click OK");
    EXPECT_EQ(messages[0].style, kMbOk | kMbCritical);
    EXPECT_FALSE(std::filesystem::exists(File("Emulators.zdData")));
    EXPECT_EQ(state.setup.emulatorLists.size(), 21u);
    EXPECT_FALSE(state.setup.emulatorLists[0].HasEmulators());
  }
}

TEST_F(SetupDataTest, BuiltInGroupsGetTheirDefaultsBackAndUserGroupsStayAsStored) {
  // A highest group number of 13 means 14 records: the 13 built-ins, with group 1 left empty and
  // group 3 stored with the alpha flag set, followed by one user group.
  std::string groups = PadTo("", 79) + Le16(13);
  groups = PadTo(groups, 255);
  for (int n = 0; n < 13; ++n)
    groups += n == 1
                  ? HandGroup("", "", false, false)
                  : HandGroup("Mine " + std::to_string(n), "m" + std::to_string(n), false, n == 3);
  groups += HandGroup("", "", false, true);  // user group 13, emptied name
  test::WriteFile(File("EmuGroups.zdData"), groups);
  LoadEmuIndex(state);
  const auto& g = state.setup.groups;
  ASSERT_EQ(g.size(), 14u);
  EXPECT_EQ(g[1].Name, "Sega Genesis");  // emptied name: default again
  EXPECT_EQ(g[1].NameOffset, -1);
  EXPECT_EQ(g[6].Name, "Mine 6");  // a stored name wins
  EXPECT_EQ(g[6].Extensions, " x ");
  EXPECT_FALSE(g[3].AlphaTest);  // built-in alpha tests come from the defaults
  EXPECT_TRUE(g[5].AlphaTest);
  EXPECT_TRUE(g[6].Displayed);  // built-in groups always load displayed
  EXPECT_EQ(g[13].Name, "");    // a user group keeps what it has
  EXPECT_FALSE(g[13].Displayed);
  EXPECT_TRUE(g[13].AlphaTest);
}

TEST_F(SetupDataTest, CutFilesLoadWhatIsWholeAndReportTheRest) {
  std::string emulators = HandEmulatorsFile();
  // Cutting the last 50 bytes leaves the list and the first two archiver paths whole, and loses
  // the lha path, as the expectations below show.
  test::WriteFile(File("Emulators.zdData"), emulators.substr(0, emulators.size() - 50));
  std::string groups = PadTo(PadTo("", 79) + Le16(14), 255);
  for (int n = 0; n < 15; ++n) groups += HandGroup("G" + std::to_string(n), "g", true, false);
  // A highest number of 14 announces 15 groups; cutting 3 bytes damages only the last, so 14 load.
  test::WriteFile(File("EmuGroups.zdData"), groups.substr(0, groups.size() - 3));
  // The plug-ins file stops partway through its header, which leaves only the one default plug-in.
  test::WriteFile(File("Plugins.zdData"), "Zephyrdeck Plugins");
  LoadEmuIndex(state);
  auto messages = host.TakeMessages();
  // There is one report per damaged file, each naming LoadEmuIndex and the same error number.
  ASSERT_EQ(messages.size(), 3u);
  for (const auto& m : messages) {
    EXPECT_NE(m.text.find("Function: frmMain.LoadEmuIndex"), std::string::npos);
    EXPECT_NE(m.text.find("Error Number: 62"), std::string::npos);
  }
  EXPECT_NE(messages[0].text.find("Emulators.zdData"), std::string::npos);
  const SetupTables& t = state.setup;
  ASSERT_EQ(t.emulatorLists.size(), 21u);
  EXPECT_EQ(t.emulatorLists[0].Emulators.size(), 2u);  // the list was whole
  EXPECT_EQ(t.archivers.ProgramPaths[kArchiverRar], "/usr/bin/unrar");
  EXPECT_EQ(t.archivers.ProgramPaths[kArchiverLha], "");  // cut off
  ASSERT_EQ(t.groups.size(), 14u);                        // the 15th group was cut
  EXPECT_EQ(t.groups[13].Name, "G13");
  EXPECT_EQ(t.plugins.size(), 1u);
}

TEST_F(SetupDataTest, AGroupsFileWithoutRecordsIsCutOnlyWhenItSaysItHoldsSome) {
  struct Row {
    int highestGroup;
    bool cut;
  };
  // -1 and -32768 announce no records, so a body with none is whole. 0 and 12 promise records that
  // are missing, so decoding throws. Either way, the 13 built-in slots exist afterwards.
  for (const Row& row : {Row{-1, false}, Row{-32768, false}, Row{0, true}, Row{12, true}}) {
    SCOPED_TRACE(row.highestGroup);
    const std::string file = PadTo(PadTo("", 79) + Le16(row.highestGroup), 255);
    std::vector<EmuGroup> groups;
    if (row.cut) {
      EXPECT_THROW(DecodeGroupsFile(RecordReader(file), groups), ZdError);
    } else {
      EXPECT_NO_THROW(DecodeGroupsFile(RecordReader(file), groups));
    }
    EXPECT_EQ(groups.size(), 13u);  // the built-in groups, empty
  }
}

TEST_F(SetupDataTest, NamesAreFoundWithWildcardsAndWithoutRegardToCase) {
  std::vector<EmuGroup> groups;
  for (int n = 0; n < 13; ++n) groups.push_back(BuiltInGroup(n));
  struct GroupCase {
    const char* text;
    int group;
  } groupCases[] = {{"Snes", 6},       {"*boy", 2},       {"n6#", 8},
                    {"[gs]enesis", 1}, {"sega*", 1},      {"?es", 4},
                    {"Folder", 11},    {"[!a]rcade", -1}, {"nothing like it", -1}};
  for (const GroupCase& c : groupCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FindGroup(groups, c.text), c.group);
  }

  // AddEmu returns the index of an existing emulator whose name matches the pattern, and otherwise
  // adds one. The first add takes over list 6's empty record, so Snes9x lands at 0 and the list
  // stays at size 1.
  std::vector<EmulatorList> lists(21);
  struct EmuCase {
    const char* name;
    int index;
    size_t listSize;
  } emuCases[] = {{"Snes9x", 0, 1}, {"ZSNES", 1, 2}, {"snes9*", 0, 2},
                  {"z?nes", 1, 2},  {"Higan", 2, 3}, {"HIGAN", 2, 3}};
  for (const EmuCase& c : emuCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AddEmu(lists, 6, c.name), c.index);
    EXPECT_EQ(lists[6].Emulators.size(), c.listSize);
  }
  EXPECT_EQ(lists[6].Emulators[1].Name, "ZSNES");
  // Index 20 is the last of the 21 lists; 21 is past the end, where AddEmu also gives -1.
  EXPECT_TRUE(IsFilled_Emus(lists, 20));
  EXPECT_FALSE(IsFilled_Emus(lists, 21));
  EXPECT_EQ(AddEmu(lists, 21, "x"), -1);
  // A named emulator without a program yet is kept, not taken over.
  std::vector<EmulatorList> named(21);
  named[3].Emulators[0].Name = "Typed";
  EXPECT_EQ(AddEmu(named, 3, "Other"), 1);
}

}  // namespace
}  // namespace zd
