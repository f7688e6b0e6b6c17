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

class MainSettingsTest : public ::testing::Test {
 protected:
  MainSettingsTest() : state(host) { state.appDir = dir.Folder(); }

  std::string Settings() const { return dir.File("Zephyrdeck.ini"); }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(MainSettingsTest, TheLastPlacesAreWrittenAndReadUnderPreferences) {
  state.listMode = kListModeArcade;
  state.currentFolder = "/roms/snes/";
  state.currentArcadeFile = "/sets/cps.zdArcade";
  state.currentMameFile = "/mame/list.zdData";
  WriteLastPlaces(state);
  const std::string text = ReadFile(Settings());
  EXPECT_NE(text.find("[Preferences]\r\n"
                      "Last Mode=2\r\n"
                      "Last Folder=/roms/snes/\r\n"
                      "Last Arcade=/sets/cps.zdArcade\r\n"
                      "Last Mame=/mame/list.zdData\r\n"),
            std::string::npos)
      << text;

  WriteFile(Settings(),
            "[Preferences]\r\nLast Mode=4\r\nLast Folder=/a/\r\nLast Arcade=/b.zdArcade\r\n"
            "Last Mame=/c.zdData\r\n");
  const LastPlaces places = ReadLastPlaces(state);
  EXPECT_EQ(places.mode, kListModeMame);
  EXPECT_EQ(places.folder, "/a/");
  EXPECT_EQ(places.arcadeFile, "/b.zdArcade");
  EXPECT_EQ(places.mameFile, "/c.zdData");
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
    std::filesystem::remove(Settings());
    EXPECT_EQ(row.get(state), row.fallback);
    EXPECT_FALSE(std::filesystem::exists(Settings())) << "reading writes nothing";

    WriteFile(Settings(), std::string("[Updates]\r\n") + row.key + "=\r\n");
    EXPECT_EQ(row.get(state), row.fallback) << "an empty value gives the default";

    WriteFile(Settings(), std::string("[Updates]\r\n") + row.key + "=http://example.org/x\r\n");
    EXPECT_EQ(row.get(state), "http://example.org/x");
  }
}

TEST_F(MainSettingsTest, TheDefaultFontTagIsWrittenBackWhenMissing) {
  EXPECT_EQ(GetDefaultFontTag(state), "<font size=\"2\" face=\"Tahoma\">");
  EXPECT_NE(
      ReadFile(Settings()).find("[HTML]\r\nDefault font tag=<font size=\"2\" face=\"Tahoma\">\r\n"),
      std::string::npos);

  WriteFile(Settings(), "[HTML]\r\nDefault font tag=<font face=\"Verdana\">\r\n");
  EXPECT_EQ(GetDefaultFontTag(state), "<font face=\"Verdana\">");
}

}  // namespace
}  // namespace zd
