// The setup dialog's pages in each shipped skin, each with real content; with
// ZD_SCREENSHOT_DIR set they are saved there as "<skin>-setup-<page>.png" to look at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "emulators/frmSetup.h"
#include "skin/cGlCb.h"
#include "skin/clsMainWindowSkin.h"

namespace zd {
namespace {

using test::SampledColours;
using test::ShippedSkin;

const char* const kPageNames[frmSetup::kPageCount] = {"emu-groups", "emulators", "archivers",
                                                      "interface",  "priority",  "plugins"};

// The lightness spread across a label's middle band: text that reads on its background.
double Contrast(const QImage& shown, const QRect& label) {
  double darkest = 1, lightest = 0;
  for (int y = label.center().y() - 3; y <= label.center().y() + 3; ++y)
    for (int x = label.left(); x <= label.right(); ++x) {
      if (!shown.valid(x, y)) continue;
      const double lightness = shown.pixelColor(x, y).lightnessF();
      darkest = std::min(darkest, lightness);
      lightest = std::max(lightest, lightness);
    }
  return lightest - darkest;
}

class SetupScreenTourTest : public ::testing::TestWithParam<ShippedSkin>,
                            public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
  }
  void TearDown() override { CloseWindow(); }
};

TEST_P(SetupScreenTourTest, EveryPage) {
  auto* setup = new frmSetup(state_, window.get());
  setup->show();
  QCoreApplication::processEvents();
  // The skin's own picture, not the drawn stand-in.
  QImage picture;
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmSetup", &picture));
  EXPECT_EQ(setup->size(), picture.size());
  for (int page = 0; page < frmSetup::kPageCount; ++page) {
    SCOPED_TRACE(kPageNames[page]);
    test::Click(*setup->PageButton(page));
    QCoreApplication::processEvents();
    const QImage shown = setup->grab().toImage();
    EXPECT_GE(SampledColours(shown), 40);
    EXPECT_GT(Contrast(shown, setup->lblTitle()->geometry()), 0.4);
    if (const char* folder = std::getenv("ZD_SCREENSHOT_DIR")) {
      std::filesystem::create_directories(folder);
      shown.save(QString::fromStdString(std::string(folder) + "/" + GetParam().name + "-setup-" +
                                        kPageNames[page] + ".png"));
    }
  }
  setup->close();
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SetupScreenTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<ShippedSkin>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
