// The arcade windows in each shipped skin, opened over the main window on the demo home: the
// arcade wizard's five pages and the scan-file window on pictures of their own, and an arcade
// set in the list, as a user sees them.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "SkinTour.h"
#include "app/frmMainNavigation.h"
#include "arcade/frmArcadeScan.h"
#include "arcade/frmWizArcade.h"
#include "arcade/modArcadeScanLayout.h"
#include "browser/clsRomListView.h"
#include "browser/modDatabaseFile.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"
#include "widgets/modWizardLayout.h"

namespace zd {
namespace {

using test::SkinRow;

// Page labels, indexed like the wizard's pages, used in failure traces and picture names.
const char* const kPageNames[kArcadePageCount] = {"welcome", "pictures", "emulator", "profile",
                                                  "summary"};

// Uses one picture for both icon sizes, with a fixed emulator path and parameter order, so every
// entry is complete.
ItemRecord Entry(const char* caption, const char* rom, const char* picture) {
  ItemRecord entry;
  entry.RomName = caption;
  entry.FileName = rom;
  entry.IconPath = picture;
  entry.SmallIconPath = picture;
  entry.ArcadeEmu = "/usr/games/mame";
  entry.ArcadeParamOrder = "%rom% -skip_gameinfo";
  return entry;
}

// The visible controls of `page` that stick out of it: a page laid out inside its place has none.
std::vector<std::string> ControlsOutside(QWidget& page) {
  std::vector<std::string> outside;
  for (QWidget* control : page.findChildren<QWidget*>()) {
    // Only visible direct children count; their own children are placed inside them, not inside
    // the page.
    if (!control->isVisible() || control->parentWidget() != &page) continue;
    // mapTo gives the control's place in page coordinates, for example a 20-wide control at x 390
    // on a 400-wide page reaches 410 and is listed.
    const QRect place(control->mapTo(&page, QPoint(0, 0)), control->size());
    if (!page.rect().contains(place))
      outside.push_back(control->objectName().toStdString() + " " +
                        control->metaObject()->className());
  }
  return outside;
}

class ArcadeScreenTourTest : public test::SkinTourTest {
 protected:
};

TEST_P(ArcadeScreenTourTest, EveryPageOfTheArcadeWizard) {
  // A picture of its own, not the group wizard's, drawn for the same places.
  const QImage skinPicture = SkinPicture("frmWizArcade");
  EXPECT_EQ(skinPicture.size(), kWizardSize);
  // The arcade wizard must have its own picture, distinct from the group wizard's.
  EXPECT_NE(skinPicture, SkinPicture("frmWizEmuGroup"));

  frmWizArcade wizard(state_, host_, Entry("Galaga", "galaga", "n7"), window.get(),
                      {"/usr/games/mame", "/usr/games/fbneo"});
  wizard.setPalette(window->Skin().DialogPalette());
  wizard.show();
  QApplication::processEvents();
  EXPECT_EQ(wizard.size(), kWizardSize);
  EXPECT_EQ(wizard.Background(), skinPicture);
  auto& pages = *wizard.findChild<QStackedWidget*>("pages");
  // The page stack must lie inside the panel area drawn on the picture.
  EXPECT_TRUE(kWizardPanelWell.contains(pages.geometry()));
  for (int page = 0; page < kArcadePageCount; ++page) {
    SCOPED_TRACE(kPageNames[page]);
    // Each Next at the end of the loop must advance exactly one page.
    ASSERT_EQ(pages.currentIndex(), page);
    QApplication::processEvents();
    EXPECT_EQ(ControlsOutside(*pages.currentWidget()), std::vector<std::string>{});
    const QImage shown = wizard.grab().toImage();
    auto* step = wizard.findChild<QLabel*>(QString("lblStep%1").arg(page));
    ASSERT_NE(step, nullptr);
    // The step label must stand out from the picture behind it.
    EXPECT_GT(test::BandContrast(shown, step->geometry(), 9), 0.45);
    // Saves the view under a name such as "arcade-wizard-welcome".
    test::KeepPicture(shown, GetParam(), std::string("arcade-wizard-") + kPageNames[page], 40);
    // The summary page is last, so no Next is clicked there.
    if (page + 1 < kArcadePageCount) test::Click(*wizard.findChild<cGlCb*>("cGlCbNext"));
  }
}

TEST_P(ArcadeScreenTourTest, TheScanFileWindow) {
  const QImage skinPicture = SkinPicture("frmArcadeScan");
  EXPECT_EQ(skinPicture.size(), kArcadeScanSize);
  const std::string autoRead = state_.appDir + "AutoRead/";
  std::filesystem::create_directories(autoRead);
  // Three scan files, each naming its emulator, give the three lines checked below.
  for (const char* name : {"Final Burn Neo", "Mame", "Nebula"})
    test::WriteFile(autoRead + name + ".sar", std::string("[global]\nEmuName=") + name + "\n");

  frmArcadeScan scan(state_, window.get());
  scan.setPalette(window->Skin().DialogPalette());
  scan.show();
  // Selecting row 1 leaves row 0 as an unselected line to test.
  scan.lstScanFiles()->setCurrentRow(1);
  QApplication::processEvents();
  EXPECT_EQ(scan.size(), kArcadeScanSize);
  ASSERT_EQ(scan.lstScanFiles()->count(), 3);
  const QImage shown = scan.grab().toImage();
  // The heading and an unselected line read on the picture behind them.
  EXPECT_GT(test::BandContrast(shown, scan.findChild<QLabel*>("lblHeading")->geometry(), 9), 0.45);
  QListWidget& list = *scan.lstScanFiles();
  // The item's rect is moved by the list's position so it matches the grabbed window image.
  const QRect firstLine = list.visualItemRect(list.item(0)).translated(list.pos());
  // Only the left half of the line is measured.
  EXPECT_GT(test::BandContrast(shown, firstLine.adjusted(0, 0, -firstLine.width() / 2, 0), 7), 0.4);
  test::KeepPicture(shown, GetParam(), "arcade-scan", 40);
}

TEST_P(ArcadeScreenTourTest, AnArcadeSetInTheList) {
  const std::string set = state_.appDir + "Db/Arcade.zdArcade";
  std::filesystem::create_directories(state_.appDir + "Db");
  std::vector<ItemRecord> entries = {
      Entry("Galaga", "galaga", "n7"),        Entry("Metal Slug", "mslug", "n3"),
      Entry("Pac-Man", "pacman", "n12"),      Entry("Street Fighter II", "sf2", "n16"),
      Entry("Bubble Bobble", "bublbobl", ""),
  };
  EncodeDatabaseFile("", entries).SaveTo(set);
  ASSERT_TRUE(window->Navigation().LoadArcade(set));
  QApplication::processEvents();
  // Every entry and the "Add emulator" item.
  EXPECT_EQ(window->lvwRoms()->Model()->rowCount(), static_cast<int>(entries.size()) + 1);
  test::KeepPicture(window->grab().toImage(), GetParam(), "arcade-set", 40);
}

// One run of each test per shipped skin, named after the skin.
INSTANTIATE_TEST_SUITE_P(ShippedSkins, ArcadeScreenTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
