// The group wizard's six panels in each shipped skin, opened over the main window on the demo
// home and dressed in the skin's colours, as a user sees them editing a group.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "SkinTour.h"
#include "emulators/modSetupData.h"
#include "setup/frmWizEmuGroup.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"
#include "widgets/modWizardLayout.h"

namespace zd {
namespace {

using test::SkinRow;

const char* const kPanelNames[kWizardPanelCount] = {"welcome", "names",   "extensions",
                                                    "icons",   "romname", "summary"};

class WizardScreenTourTest : public test::SkinTourTest {};

TEST_P(WizardScreenTourTest, EveryPanelOfTheWizard) {
  // The skin's own picture, not the drawn stand-in.
  QImage skinPicture;
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmWizEmuGroup", &skinPicture));
  EXPECT_EQ(skinPicture.size(), kWizardSize);

  EmuGroup record = BuiltInGroup(kGroupGameboy);
  frmWizEmuGroup wizard(state_, host_, record, window.get());
  wizard.setPalette(window->Skin().DialogPalette());
  wizard.show();
  QApplication::processEvents();
  EXPECT_EQ(wizard.size(), kWizardSize);
  EXPECT_EQ(wizard.Background(), skinPicture);
  auto& panels = *wizard.findChild<QStackedWidget*>("panels");
  auto& next = *wizard.findChild<cGlCb*>("cGlCbNext");
  for (int panel = 0; panel < kWizardPanelCount; ++panel) {
    SCOPED_TRACE(kPanelNames[panel]);
    ASSERT_EQ(panels.currentIndex(), panel);
    QApplication::processEvents();
    const QImage shown = wizard.grab().toImage();
    // The current step's name stands out from the panel of steps behind it.
    auto* step = wizard.findChild<QLabel*>(QString("lblStep%1").arg(panel));
    ASSERT_NE(step, nullptr);
    EXPECT_GT(test::BandContrast(shown, step->geometry(), 9), 0.45);
    test::KeepPicture(shown, GetParam(), std::string("wizard-") + kPanelNames[panel], 40);
    if (panel + 1 < kWizardPanelCount) test::Click(next);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, WizardScreenTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
