/*
 * Tests how a file's extension picks its emulator group and the group whose name reader it uses,
 * and how a scanned file's shown name comes from that reader or else from the file name.
 * ClassifyFile answers one file at a time, while FileClassifier is built once from the groups and
 * asked per extension key; both must give the same answers. ScanName reads the file through the
 * chosen group and tidies the title's letter case.
 */
#include <gtest/gtest.h>

#include "RomBuilders.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "browser/FileGroups.h"
#include "browser/modFolderScan.h"

namespace zd {
namespace {

EmuGroup Group(const std::string& extensions, int32_t offset, int32_t length) {
  EmuGroup group;
  group.Extensions = extensions;
  group.NameOffset = offset;
  group.NameLength = length;
  return group;
}

// Extensions are listed between spaces; smc sits in two groups, the later one with no name reader,
// which separates the group choice from the reader choice.
const std::vector<EmuGroup> kGroups = {
    Group(" zdArcade ", kNameOffsetNone, kNameOffsetNone),
    Group(" smc sfc ", kNameOffsetSnes, kNameOffsetSnes),
    Group(" smc txt ", kNameOffsetNone, kNameOffsetNone),  // a later group without a reader
    Group(" dat ", 4, 6),
    Group(" raw ", 0, 6),
};

// Game.SMC takes group 2 as the last match but its name from group 1, the last match with a
// reader; a.raw shows that a group with offset 0 gives no name reader; only the last extension,
// matched whole and without the dot, counts.
TEST(ClassifyFile, LastMatchDecidesGroupAndLastReaderDecidesName) {
  struct Case {
    const char* file;
    int group, nameGroup;
  } cases[] = {
      {"Game.SMC", 2, 1}, {"x.sfc", 1, 1},    {"a.dat", 3, 3},
      {"a.raw", 4, -1},   {"smc", -1, -1},    {"a.", -1, -1},
      {"a.mc", -1, -1},   {"a.b.txt", 2, -1}, {"A.ZDARCADE", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FileGroups found = ClassifyFile(kGroups, c.file);
    EXPECT_EQ(found.group, c.group);
    EXPECT_EQ(found.nameGroup, c.nameGroup);
  }
}

TEST(FileClassifier, OneClassifierAnswersEveryFileOfAScanAsAFreshOneWould) {
  struct Case {
    const char* file;
    int group, nameGroup;
  } cases[] = {
      {"Game.SMC", 2, 1}, {"a.dat", 3, 3},  {"x.sfc", 1, 1},    {"other.smc", 2, 1},
      {"a.raw", 4, -1},   {"b.DAT", 3, 3},  {"a.b.txt", 2, -1}, {"A.ZDARCADE", 0, -1},
      {"a.", -1, -1},     {"a.mc", -1, -1}, {"c.Sfc", 1, 1},    {"a.mc", -1, -1},
  };
  // Twice over in both orders: what one file's extension gave must not decide another's.
  for (bool backwards : {false, true}) {
    // One classifier serves both passes, so answers kept from earlier files are checked against
    // later ones.
    FileClassifier classifier(kGroups);
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[backwards ? std::size(cases) - 1 - i : i];
        SCOPED_TRACE(std::string(c.file) + (backwards ? " backwards" : "") + " pass " +
                     std::to_string(pass));
        FileGroups found = classifier.Classify(ExtensionKeyOf(c.file));
        EXPECT_EQ(found.group, c.group);
        EXPECT_EQ(found.nameGroup, c.nameGroup);
      }
  }
}

TEST(ScanName, ReadsWithTheNameGroupsMethodElseUsesTheFileName) {
  test::TempDir dir;
  test::ScriptedHost host;
  AppState state(host);
  std::string snes(0x8000, '\0');
  test::Put(snes, 0x7FC0, test::SnesRecordBytes({.title = "SUPER GAME"}));
  // Built from a C string, dat stops at the first NUL and holds 10 bytes, so offset 4 and length 6
  // take exactly "MY ROM", shown as "My rom".
  std::string dat = "....MY ROM\0\0";
  // An image too short for the SNES record is shown as a marker with the file name, and a file
  // with no reader shows its name without the extension, first letter capitalized.
  struct Case {
    const char* file;
    std::string image;
    const char* shown;
  } cases[] = {
      {"game.SMC", snes, "Super game"}, {"bad.smc", std::string(100, 'x'), "*snes: bad.smc"},
      {"n.dat", dat, "My rom"},         {"offset zero.raw", dat, "Offset zero"},
      {"notes.txt", "text", "Notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::WriteFile(dir.File(c.file), c.image);
    EXPECT_EQ(ScanName(state, kGroups, dir.File(c.file)), c.shown);
  }
}

}  // namespace
}  // namespace zd
