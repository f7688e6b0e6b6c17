// The front end's own settings in Zephyrdeck.ini: the sections and keys other copies of the
// program and the user's older files rely on, spelt exactly, with their fall-backs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/modMainSettings.h"

namespace zd {
namespace {

using test::ReadFile;
using test::WriteFile;

// Each test gets a fresh temporary folder as appDir, so Zephyrdeck.ini is read and written there.
// dir and host are declared before state because members are built in declaration order and state
// is built from host.
class MainSettingsTest : public ::testing::Test {
 protected:
  MainSettingsTest() : state(host) { state.appDir = dir.Folder(); }

  std::string Settings() const { return dir.File("Zephyrdeck.ini"); }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(MainSettingsTest, TheLastPlacesAreWrittenAndReadUnderPreferences) {
  // kListModeArcade is written as Last Mode=2.
  state.listMode = kListModeArcade;
  state.currentFolder = "/roms/snes/";
  state.currentArcadeFile = "/sets/cps.zdArcade";
  state.currentMameFile = "/mame/list.zdData";
  WriteLastPlaces(state);
  const std::string text = ReadFile(Settings());
  // The four keys must appear together, in this order, under [Preferences], each line ending in
  // CRLF.
  EXPECT_NE(text.find("[Preferences]\r\n"
                      "Last Mode=2\r\n"
                      "Last Folder=/roms/snes/\r\n"
                      "Last Arcade=/sets/cps.zdArcade\r\n"
                      "Last Mame=/mame/list.zdData\r\n"),
            std::string::npos)
      << text;

  // Reading takes a hand-written file as it stands; Last Mode=4 reads back as kListModeMame.
  WriteFile(Settings(),
            "[Preferences]\r\nLast Mode=4\r\nLast Folder=/a/\r\nLast Arcade=/b.zdArcade\r\n"
            "Last Mame=/c.zdData\r\n");
  const LastPlaces places = ReadLastPlaces(state);
  EXPECT_EQ(places.mode, kListModeMame);
  EXPECT_EQ(places.folder, "/a/");
  EXPECT_EQ(places.arcadeFile, "/b.zdArcade");
  EXPECT_EQ(places.mameFile, "/c.zdData");
}

// The folder's current item is kept under Last Rom by its name on disk, byte for byte; a plain
// name reads as itself in the file.
TEST_F(MainSettingsTest, TheLastRomKeepsItsNameByteForByte) {
  // Valid UTF-8 is written raw. Bytes that are not valid UTF-8, blanks at either end, % and line
  // breaks become % followed by two upper-case hex digits, while blanks inside the name stay. line
  // is what must follow the empty Last Mame line.
  const struct {
    const char* what;
    std::string name;
    std::string line;  // the line written
  } rows[] = {
      {"a plain name", "Super Game (E).smc", "Last Rom=Super Game (E).smc\r\n"},
      {"UTF-8", "\xc3\x89t\xc3\xa9.nes", "Last Rom=\xc3\x89t\xc3\xa9.nes\r\n"},
      {"Latin-1 bytes", "\xc9t\xe9.nes", "Last Rom=%C9t%E9.nes\r\n"},
      {"blanks at the ends", " two  spaces\t", "Last Rom=%20two  spaces%09\r\n"},
      {"only blanks", "  ", "Last Rom=%20%20\r\n"},
      {"a percent sign", "100%.nes", "Last Rom=100%25.nes\r\n"},
      {"a line break", "one\ntwo.nes", "Last Rom=one%0Atwo.nes\r\n"},
      {"none", "", "Last Rom=\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The second argument is the item's name, written as Last Rom right after Last Mame.
    WriteLastPlaces(state, row.name);
    const std::string text = ReadFile(Settings());
    EXPECT_NE(text.find("Last Mame=\r\n" + row.line), std::string::npos) << text;
    // Whatever was written reads back as exactly the original bytes.
    EXPECT_EQ(ReadLastPlaces(state).rom, row.name);
  }
  // A "%" without two hex digits after it, as a hand-edited file may hold, is itself.
  WriteFile(Settings(), "[Preferences]\r\nLast Rom=50%off%2.nes\r\n");
  EXPECT_EQ(ReadLastPlaces(state).rom, "50%off%2.nes");
}

TEST_F(MainSettingsTest, AddressesComeFromTheUpdatesSectionOrTheirDefaults) {
  const struct {
    const char* key;
    std::function<std::string(AppState&)> get;
    const char* fallback;
  } rows[] = {
      {"Homepage Location", GetHomepageLocation, kDefaultHomepageLocation},
      {"Updates Website", GetUpdatesWebsite, kDefaultUpdatesWebsite},
      {"Skins Page Location", GetSkinsPageLocation, kDefaultSkinsPageLocation},
      {"Datafile Location", GetDatafileLocation, kDefaultDatafileLocation},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    // With no file at all, the fallback comes back, and reading does not create the file.
    std::filesystem::remove(Settings());
    EXPECT_EQ(row.get(state), row.fallback);
    EXPECT_FALSE(std::filesystem::exists(Settings())) << "reading writes nothing";

    WriteFile(Settings(), std::string("[Updates]\r\n") + row.key + "=\r\n");
    EXPECT_EQ(row.get(state), row.fallback) << "an empty value gives the default";

    // Any non-empty value is returned as written.
    WriteFile(Settings(), std::string("[Updates]\r\n") + row.key + "=http://example.org/x\r\n");
    EXPECT_EQ(row.get(state), "http://example.org/x");
  }
}

TEST_F(MainSettingsTest, TheDefaultFontTagIsWrittenBackWhenMissing) {
  // Unlike the address getters, a missing font tag is both returned as the default and written
  // back under [HTML].
  EXPECT_EQ(GetDefaultFontTag(state), "<font size=\"2\" face=\"Tahoma\">");
  EXPECT_NE(
      ReadFile(Settings()).find("[HTML]\r\nDefault font tag=<font size=\"2\" face=\"Tahoma\">\r\n"),
      std::string::npos);

  // A tag already in the file is returned as it is and not replaced by the default.
  WriteFile(Settings(), "[HTML]\r\nDefault font tag=<font face=\"Verdana\">\r\n");
  EXPECT_EQ(GetDefaultFontTag(state), "<font face=\"Verdana\">");
}

}  // namespace
}  // namespace zd
