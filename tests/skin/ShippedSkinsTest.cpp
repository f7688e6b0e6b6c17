// The skins shipped in data/: each loads as the kind of skin it is, shows every picture it
// names, and keeps every object on the window's picture.
#include <gtest/gtest.h>

#include "ScriptedHost.h"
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
      {"", true, 647, 490},
      {data + "Skins/Ember/Ember.skn", false, 647, 490},
      {data + "Skins/Daylight/Daylight.skn", false, 720, 512},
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
  }
}

}  // namespace
}  // namespace zd
