// The skins listed by name: the default skin first, then the skin files of the program
// folder's "Skins/" and of its subfolders, and which of them is in use.
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "skin/modSkinCatalogue.h"

namespace zd {
namespace {

using test::TempDir;
using test::WriteFile;

// Names reduces ListSkins to display names so a row can compare them as one vector.
class SkinCatalogueTest : public ::testing::Test {
 protected:
  // The constructor body runs after dir, host and state are built, so dir.Folder() is ready to
  // assign.
  SkinCatalogueTest() : state(host) { state.appDir = dir.Folder(); }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const NamedSkin& skin : ListSkins(state)) names.push_back(skin.name);
    return names;
  }

  TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(SkinCatalogueTest, TheDefaultSkinFirstThenEverySkinFileByName) {
  struct Row {
    const char* what;
    std::vector<std::string> files;  // made under the program folder
    std::vector<std::string> names;
  };
  // Names are file names without the extension, with Default first and the rest sorted ignoring
  // letter case (alpha, Blue, Blue night, zeta). .skn matches in any case. Files directly in
  // Skins/ or one folder below it count, two folders below do not, and a file outside Skins/ is
  // ignored.
  const Row rows[] = {
      {"no Skins folder", {}, {"Default"}},
      {"shipped skins in their folders",
       {"Skins/Ember/Ember.skn", "Skins/Daylight/Daylight.skn", "Skins/Ember/main.png"},
       {"Default", "Daylight", "Ember"}},
      {"installed beside them, any letter case",
       {"Skins/zeta.skn", "Skins/alpha.SKN", "Skins/Blue/Blue.skn", "Skins/Blue/Blue night.skn"},
       {"Default", "alpha", "Blue", "Blue night", "zeta"}},
      {"not skins, or too deep",
       {"Skins/notes.txt", "Skins/skn", "Skins/Deep/Deeper/Hidden.skn", "Visuals.skn"},
       {"Default"}},
      {"a name with an ampersand", {"Skins/R&B/R&B.skn"}, {"Default", "R&B"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets a fresh folder, so files from one row never appear in the next.
    TempDir home;
    state.appDir = home.Folder();
    for (const std::string& file : row.files) {
      std::filesystem::create_directories(std::filesystem::path(home.File(file)).parent_path());
      WriteFile(home.File(file), "[Format]\nVersion=2\n");
    }
    EXPECT_EQ(Names(), row.names);
    const std::vector<NamedSkin> skins = ListSkins(state);
    // Default comes first with an empty file; every other entry is a full path under the program
    // folder's Skins/.
    EXPECT_EQ(skins.front().file, "");
    for (size_t i = 1; i < skins.size(); ++i)
      EXPECT_TRUE(skins[i].file.starts_with(home.Folder() + "Skins/")) << skins[i].file;
  }
}

// A skin is in use when the state's folder plus file name point at its file. Paths are compared
// after normalising, so "Skins/../Skins/Ember/" still matches. Default matches Visuals.ini in the
// program folder, and empty state matches neither skin.
TEST_F(SkinCatalogueTest, TheSkinInUseIsKnownByItsFolderAndFileName) {
  std::filesystem::create_directories(dir.File("Skins/Ember"));
  WriteFile(dir.File("Skins/Ember/Ember.skn"), "");
  WriteFile(dir.File("Visuals.ini"), "");
  const NamedSkin defaultSkin{"Default", ""};
  const NamedSkin ember{"Ember", dir.File("Skins/Ember/Ember.skn")};
  struct Row {
    const char* what;
    std::string folder, file;
    bool defaultInUse, emberInUse;
  };
  const Row rows[] = {
      {"the default skin", dir.Folder(), "Visuals.ini", true, false},
      {"Ember", dir.Folder() + "Skins/Ember/", "Ember.skn", false, true},
      {"Ember through a longer path", dir.Folder() + "Skins/../Skins/Ember/", "Ember.skn", false,
       true},
      {"another skin", dir.Folder() + "Skins/Ember/", "Other.skn", false, false},
      {"nothing loaded yet", "", "", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    state.SkinFolder = row.folder;
    state.SkinFileName = row.file;
    EXPECT_EQ(IsSkinInUse(state, defaultSkin), row.defaultInUse);
    EXPECT_EQ(IsSkinInUse(state, ember), row.emberInUse);
  }
}

}  // namespace
}  // namespace zd
