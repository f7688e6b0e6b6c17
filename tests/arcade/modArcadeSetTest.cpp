// Arcade sets shown in the list: rows, pictures, the add-entry item, refusals and saving.
#include <gtest/gtest.h>

#include "../browser/RecordingRomListWindow.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "arcade/modArcadeSet.h"
#include "browser/modDatabaseFile.h"
#include "browser/modLoadedList.h"
#include "shell/RecordReader.h"

namespace zd {
namespace {

// Every entry gets the same ArcadeEmu; the picture paths default to empty.
ItemRecord Entry(const std::string& caption, const std::string& rom, const std::string& large = "",
                 const std::string& small = "") {
  ItemRecord record;
  record.RomName = caption;
  record.FileName = rom;
  record.IconPath = large;
  record.SmallIconPath = small;
  record.ArcadeEmu = "/usr/games/mame";
  return record;
}

class ArcadeSetTest : public ::testing::Test {
 protected:
  ArcadeSetTest() : state(host), list(state) { state.appDir = home.Folder(); }

  // Each set is written under the temporary folder with an empty first argument, as the other set
  // tests do.
  std::string WriteSet(const std::string& name, const std::vector<ItemRecord>& records) {
    const std::string path = home.File(name);
    EncodeDatabaseFile("", records).SaveTo(path);
    return path;
  }
  // Every path the loader reports to the recent callback is kept in recent, so a test can check
  // which set was noted last.
  bool Load(const std::string& path) {
    return LoadArcade(state, list, window, path,
                      [this](const std::string& f) { recent.push_back(f); });
  }

  test::TempDir home;
  test::ScriptedHost host;
  AppState state;
  RomList list;
  test::RecordingRomListWindow window;
  std::vector<std::string> recent;
};

// A 1 x 1 PNG file's first bytes are all the check looks at.
const std::string kPngBytes = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";

// The loader fills window.icons with one picture pair per entry, plus one for the add row, and
// gives each row a 1-based index into that list. An add entry already in the set keeps its place.
// Otherwise one is appended. For "add entry in the middle", Pacman and Galaga take pictures 1 and
// 2, and the add row takes 3.
TEST_F(ArcadeSetTest, RowsAndPicturesOfASet) {
  test::WriteFile(home.File("big.png"), kPngBytes);
  test::WriteFile(home.File("small.png"), kPngBytes);
  test::WriteFile(home.File("broken.png"), "not a picture at all");
  const IconPicture entryLarge{kArcadeEntryPicture, {}};
  // A built-in picture's small form is its number plus 100.
  const IconPicture entrySmall{kArcadeEntryPicture + 100, {}};
  const IconPicture addLarge{kAddEmuPicture, {}};
  const IconPicture addSmall{kAddEmuPicture + 100, {}};
  struct Case {
    std::string name;
    std::vector<ItemRecord> records;
    std::vector<std::string> captions;  // the rows in list order
    std::vector<BaseIcon> icons;
    std::vector<int> rowIcons;
  } cases[] = {
      {"empty set", {}, {"Add emulator"}, {{addLarge, addSmall}}, {1}},
      {"add entry in the middle",
       {Entry("Pacman", "pacman"), Entry("Add emulator", "*AddEmu*"), Entry("Galaga", "galaga")},
       {"Pacman", "Add emulator", "Galaga"},
       {{entryLarge, entrySmall}, {entryLarge, entrySmall}, {addLarge, addSmall}},
       {1, 3, 2}},
      {"entry without a rom is passed over",
       {Entry("Lost", ""), Entry("Pacman", "pacman")},
       {"Pacman", "Add emulator"},
       {{entryLarge, entrySmall}, {addLarge, addSmall}},
       {1, 2}},
      {"pictures: files, n7, missing and broken",
       {Entry("Files", "a", home.File("big.png"), home.File("small.png")),
        Entry("Number", "b", "n7", "n7"),
        Entry("Missing", "c", home.File("gone.png"), home.File("gone.bmp")),
        Entry("Broken", "d", home.File("broken.png"), home.File("broken.png"))},
       {"Files", "Number", "Missing", "Broken", "Add emulator"},
       {{{0, home.File("big.png")}, {0, home.File("small.png")}},
        {entryLarge, entrySmall},
        {entryLarge, entrySmall},
        {entryLarge, entrySmall},
        {addLarge, addSmall}},
       {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteSet(c.name + ".zdArcade", c.records);
    ASSERT_TRUE(Load(path));
    std::vector<std::string> captions;
    std::vector<int> icons;
    for (const RomListRow& row : window.rows) {
      captions.push_back(row.text);
      icons.push_back(row.icon);
      // Each row's tag finds a record whose RomName equals the row's caption.
      EXPECT_EQ(list.database.GetItemRomName(row.tag), row.text);
    }
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(window.icons, c.icons);
    EXPECT_EQ(icons, c.rowIcons);
    EXPECT_EQ(state.listMode, kListModeArcade);
    EXPECT_EQ(state.currentArcadeFile, path);
    EXPECT_EQ(recent.back(), path);
    // Loading creates a folder under Configuration/Arcade named after the set's file without its
    // extension.
    EXPECT_TRUE(std::filesystem::is_directory(home.File("Configuration/Arcade/" + c.name)));
  }
  EXPECT_EQ(host.statusTexts.back(), "Done!");
}

// Loading the second set writes the first one back. The add row the loader made is stored as a
// real record with FileName "*AddEmu*", its caption and icon number 24.
TEST_F(ArcadeSetTest, TheAddEntryIsWrittenToTheSetWhenTheListIsReplaced) {
  const std::string first = WriteSet("First.zdArcade", {Entry("Pacman", "pacman")});
  const std::string second = WriteSet("Second.zdArcade", {Entry("Galaga", "galaga")});
  ASSERT_TRUE(Load(first));
  ASSERT_TRUE(Load(second));
  DatabaseFileContents saved = DecodeDatabaseFile(RecordReader::FromFile(first));
  ASSERT_EQ(saved.records.size(), 2u);
  EXPECT_EQ(saved.records[0].FileName, "pacman");
  EXPECT_EQ(saved.records[1].FileName, "*AddEmu*");
  EXPECT_EQ(saved.records[1].RomName, "Add emulator");
  EXPECT_EQ(saved.records[1].IconNum, 24);
  // The list shown now is saved to its own file, as at shutdown.
  SaveLoadedList(state, list);
  EXPECT_EQ(DecodeDatabaseFile(RecordReader::FromFile(second)).records.size(), 2u);
  // These are the first two status texts recorded since the test began.
  EXPECT_EQ(host.statusTexts[0], "Finding alias...");
  EXPECT_EQ(host.statusTexts[1], "Saving database...");
}

// A file that isn't in a set's format is refused. Load returns false and one message names the
// path. The file keeps its text, and the shown set stays current with its two rows.
TEST_F(ArcadeSetTest, AFileThatIsNoSetIsRefusedAndLeftAlone) {
  const std::string shown = WriteSet("Shown.zdArcade", {Entry("Pacman", "pacman")});
  ASSERT_TRUE(Load(shown));
  const std::string other = home.File("notes.txt");
  test::WriteFile(other, "my notes, not a set");
  EXPECT_FALSE(Load(other));
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Sorry, " + other + " isn't an arcade file, so Zephyrdeck won't open it.");
  EXPECT_EQ(test::ReadFile(other), "my notes, not a set");
  EXPECT_EQ(state.currentArcadeFile, shown);
  EXPECT_EQ(window.rows.size(), 2u);
}

}  // namespace
}  // namespace zd
