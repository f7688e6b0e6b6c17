// The setup dialog's pages in each shipped skin, each with real content; with
// ZD_SCREENSHOT_DIR set they are saved there as "<skin>-setup-<page>.png" to look at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "ShippedSkins.h"
#include "SkinTour.h"
#include "setup/frmSetup.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::SkinRow;

const char* const kPageNames[frmSetup::kPageCount] = {"emu-groups", "emulators", "archivers",
                                                      "interface",  "priority",  "plugins"};

class SetupScreenTourTest : public test::SkinTourTest {
 protected:
  // No real program of this computer reaches the test (the first run would offer it).
  test::TempDir noPrograms_;
  test::ScopedEnvironment path_{"PATH", noPrograms_.Path().c_str()};
  test::ScopedEnvironment commonFolders_{"ZEPHYRDECK_PROGRAM_FOLDERS", noPrograms_.Path().c_str()};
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
    EXPECT_GT(test::BandContrast(shown, setup->lblTitle()->geometry(), 7), 0.4);
    test::KeepPicture(shown, GetParam(), std::string("setup-") + kPageNames[page], 40);
  }
  setup->close();
}

// What a new user meets: "New" on the Emulators page with its template and the default's
// name, and the Emu Groups page on a group that reads no name.
TEST_P(SetupScreenTourTest, NewEmulatorAndAGroupWithoutNames) {
  auto* setup = new frmSetup(state_, window.get());
  setup->show();
  QCoreApplication::processEvents();
  auto* group = setup->findChild<QComboBox*>("cmbGroup");
  group->setFocus();
  while (group->currentIndex() < kGroupVirtualBoy) QTest::keyClick(group, Qt::Key_Down);
  host_.QueueInput("Mednafen - Virtual Boy");
  test::Click(*setup->findChild<cGlCb*>("cGlCbNew"));
  QCoreApplication::processEvents();
  EXPECT_EQ(setup->findChild<QLineEdit*>("txtParamOrder")->text().toStdString(),
            kNewEmulatorParamOrder);
  test::KeepPicture(setup->grab().toImage(), GetParam(), "setup-emulators-new", 40);

  test::Click(*setup->PageButton(frmSetup::kPageEmuGroups));
  auto* groups = setup->findChild<QComboBox*>("cmbGroups");
  groups->setFocus();
  while (groups->currentIndex() < 3) QTest::keyClick(groups, Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_EQ(setup->findChild<QLineEdit*>("txtNameOffset")->text(), kTextNameNotUsed);
  test::KeepPicture(setup->grab().toImage(), GetParam(), "setup-emu-groups-no-name", 40);
  setup->close();
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SetupScreenTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
