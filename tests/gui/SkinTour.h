#pragma once
// A test that looks at windows in each shipped skin: the demo home is open in the main window,
// dressed in the skin of the row under test.
#include <gtest/gtest.h>

#include "DemoHomeWindow.h"
#include "ShippedSkins.h"
#include "skin/clsMainWindowSkin.h"

namespace zd::test {

class SkinTourTest : public ::testing::TestWithParam<SkinRow>, public DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
  }
  void TearDown() override { CloseWindow(); }
  // The picture the skin gives the window `windowName`.
  QImage SkinPicture(const char* windowName) {
    QImage picture;
    EXPECT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state_, windowName, &picture))
        << windowName;
    return picture;
  }
};

}  // namespace zd::test
