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
    LoadSkinUnderTest();
  }
  void TearDown() override { CloseWindow(); }
  void LoadSkinUnderTest() {
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
  }
};

}  // namespace zd::test
