// The skins shipped in data/: each loads as the kind of skin it is, shows every picture it
// names, names the place of every object and keeps it on the window's picture; the skin a new
// user starts on is roomy and fits a small laptop screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "DataFolders.h"
#include "ScriptedHost.h"
#include "skin/SkinIniFile.h"
#include "skin/modSkinFile.h"

namespace zd {
namespace {

TEST(ShippedSkinsTest, EverySkinShowsItsPicturesAndFitsItsWindow) {
  const std::string data = std::string(ZD_SOURCE_DATA_DIR) + "/";
  struct Row {
    std::string file;  // "" for the default skin
    bool defaultSkin;
    int windowWidth, windowHeight;
  };
  const Row rows[] = {
      {"", true, 1120, 680},
      {data + "Skins/Ember/Ember.skn", false, 1120, 680},
      {data + "Skins/Daylight/Daylight.skn", false, 880, 620},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    test::ScriptedHost host;
    AppState state(host);
    state.appDir = data;
    SkinLayout layout = BuiltInLayout();
    SkinLoadResult result = LoadSkinFile(state, row.file, layout);
    EXPECT_EQ(result.defaultSkin, row.defaultSkin);
    EXPECT_FALSE(result.twips);
    // Every object's place is in the file: none falls back on the built-in layout.
    const SkinIniFile file(result.file);
    for (const SkinObject& object : layout.objects) {
      if (object.kind == SkinObjectKind::MainWindow) continue;
      for (const char* suffix : {"_Left", "_Top", "_Width", "_Height"})
        EXPECT_FALSE(file.Get(kMainSection, object.name + suffix).empty()) << object.name << suffix;
    }
    for (const SkinObject& object : layout.objects) {
      SCOPED_TRACE(object.name);
      bool hasOwnPicture = object.IsButton()
                               ? object.name != "cGlCbMinimize" && object.name != "cGlCbExit"
                               : object.kind == SkinObjectKind::MainWindow;
      if (hasOwnPicture) {
        EXPECT_TRUE(object.showsPicture);
        EXPECT_TRUE(object.pictureTag.starts_with(state.SkinFolder)) << object.pictureTag;
      }
      if (object.kind == SkinObjectKind::MainWindow) continue;
      EXPECT_GE(object.rect.left, 0);
      EXPECT_GE(object.rect.top, 0);
      EXPECT_LE(object.rect.left + object.rect.width, row.windowWidth);
      EXPECT_LE(object.rect.top + object.rect.height, row.windowHeight);
    }
    EXPECT_GT(layout.MoveRect.right, layout.MoveRect.left);
    EXPECT_FALSE(FindWindowSkinPicture(state, "frmSplash").empty());
    EXPECT_FALSE(FindWindowSkinPicture(state, "frmTimedMessage").empty());
    EXPECT_FALSE(FindWindowSkinPicture(state, "frmUpdates").empty());
    // Each wizard and the scan-file window on a picture of its own.
    for (const char* window : {"frmWizEmuGroup", "frmWizArcade", "frmArcadeScan"}) {
      SCOPED_TRACE(window);
      const std::string picture = FindWindowSkinPicture(state, window);
      EXPECT_FALSE(picture.empty());
      EXPECT_TRUE(std::filesystem::is_regular_file(picture)) << picture;
    }
    EXPECT_NE(FindWindowSkinPicture(state, "frmWizArcade"),
              FindWindowSkinPicture(state, "frmWizEmuGroup"));
  }
}

TEST(ShippedSkinsTest, TheDefaultSkinIsRoomyAndFitsALaptopScreen) {
  test::ScriptedHost host;
  AppState state(host);
  state.appDir = std::string(ZD_SOURCE_DATA_DIR) + "/";
  SkinLayout layout = BuiltInLayout();
  ASSERT_TRUE(LoadSkinFile(state, "", layout).defaultSkin);
  // The roomy places come with a picture of their size.
  const std::string picture = layout.MainWindow().pictureTag;
  ASSERT_TRUE(picture.ends_with("Skin/main-roomy.png")) << picture;
  const SkinRect& pane = layout.Find("webDetails")->rect;
  EXPECT_GE(pane.width, 400);
  EXPECT_GE(pane.height, 300);
  // The built-in layout, for skins that name no places, keeps its own picture.
  EXPECT_EQ(BuiltInPictureFile("frmMain"), "main.png");
}

}  // namespace
}  // namespace zd
