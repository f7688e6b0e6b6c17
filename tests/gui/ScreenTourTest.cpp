// A tour of what a user sees, in each shipped skin: the main window on the demo home with a rom
// selected, the details pane's pages, the rom list's four views, the buttons' menus, the sound
// scheme window, a timed message and the splash. Each picture must show real content; with
// ZD_SCREENSHOT_DIR set, each is also saved there as "<skin>-<what>.png" to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "TempDir.h"
#include "app/QtHost.h"
#include "app/frmMain.h"
#include "app/frmMainConfigure.h"
#include "app/frmMainDetails.h"
#include "app/frmMainEmulators.h"
#include "app/frmMainNavigation.h"
#include "app/frmSplash.h"
#include "app/frmTimedMessage.h"
#include "browser/clsNavigator.h"
#include "browser/clsRomListController.h"
#include "browser/clsRomListView.h"
#include "browser/modDemoHome.h"
#include "details/modDetailsPage.h"
#include "launch/frmWaiting.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"
#include "skin/clsMainWindowSkin.h"
#include "sound/SoundEngine.h"
#include "sound/frmSoundScheme.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using namespace std::chrono;
using test::WaitFor;

using test::SkinRow;
const auto& kSkins = test::kShippedSkins;

class ScreenTourTest : public ::testing::TestWithParam<SkinRow>, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome([this] {
      std::filesystem::copy_file(test::TestData("archives/test_read_format_zip.zip"),
                                 roms_ + "collection.zip");
    });
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
    WaitFor([] { return false; }, 300);
  }
  void TearDown() override { CloseWindow(); }

  // Saves the picture when asked to and checks it shows something.
  void Keep(const QImage& picture, const std::string& what, int fewestColours = 8) {
    test::KeepPicture(picture, GetParam(), what, fewestColours);
  }

  // Makes `row` current and waits until the pane has loaded and painted what it leads to.
  bool SelectAndPaint(int row) {
    const bool shown = SelectAndWait(row);
    WaitFor([] { return false; }, 600);  // the page paints after its load ends
    return shown;
  }

  // Opens a popup menu with `open` (which may wait in the menu's own loop), takes its picture
  // and closes it. The closer runs for the whole test: a menu that opens late, after its
  // picture was given up on, is closed too instead of waiting for a click forever.
  QImage GrabPopup(const std::function<void()>& open) {
    if (!popupCloser_.isActive()) {
      QObject::connect(&popupCloser_, &QTimer::timeout, [this] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) return;
        if (wantPopupPicture_ && popupPicture_.isNull()) popupPicture_ = popup->grab().toImage();
        popup->close();
      });
      popupCloser_.start(50);
    }
    popupPicture_ = QImage();
    wantPopupPicture_ = true;
    open();
    WaitFor([&] { return !popupPicture_.isNull(); }, 3000);
    wantPopupPicture_ = false;
    return popupPicture_;
  }

 private:
  QTimer popupCloser_;
  bool wantPopupPicture_ = false;
  QImage popupPicture_;
};

TEST_P(ScreenTourTest, MainWindowAndTheDetailsPagesOfEachKindOfItem) {
  ASSERT_EQ(state_.currentFolder, roms_);
  // Before a page paints, the pane shows the colour of the well it sits on, not white.
  EXPECT_EQ(window->webDetails()->page()->backgroundColor().lightnessF() > 0.5, GetParam().light);
  struct Page {
    std::string item;
    std::string what;
    std::string address;  // the page the pane ends on
  };
  for (const Page& page : {Page{"lantern valley.sfc", "rom", kDetailsOutput},
                           Page{"More games", "folder", kNoticeOutput},
                           Page{"about this demo.txt", "text-file", kDetailsOutput},
                           Page{"collection.zip", "archive", kDetailsOutput}}) {
    SCOPED_TRACE(page.what);
    const int row = RowNamed(page.item);
    ASSERT_GE(row, 0) << page.item;
    ASSERT_TRUE(SelectAndPaint(row));
    EXPECT_NE(window->webDetails()->LocationURL().find(page.address), std::string::npos)
        << window->webDetails()->LocationURL();
    Keep(window->webDetails()->grab().toImage(), "pane-" + page.what);
    if (page.what == "rom") Keep(window->grab().toImage(), "main-window", 50);
  }

  // My Computer: the drive list, then a drive's summary.
  window->Navigation().Navigator().MyComputer();
  QCoreApplication::processEvents();
  ASSERT_GT(window->lvwRoms()->ItemCount(), 0);
  Keep(window->grab().toImage(), "my-computer", 50);
  ASSERT_TRUE(SelectAndPaint(0));
  EXPECT_NE(window->webDetails()->LocationURL().find(kNoticeOutput), std::string::npos);
  Keep(window->webDetails()->grab().toImage(), "pane-drive-summary");
}

// Rows of the report view that the picture shows whole, from its top.
int WholeRowsShown(const QTreeView& report) {
  const QRect viewport = report.viewport()->rect();
  int rows = 0;
  for (int row = 0; row < report.model()->rowCount(); ++row) {
    const QRect place = report.visualRect(report.model()->index(row, 0));
    if (place.top() < viewport.top() || place.bottom() > viewport.bottom()) break;
    ++rows;
  }
  return rows;
}

// Lines of text counted on a picture of the list: runs of pixel rows that hold ink (a colour far
// from the row's own background) in the band [left, right), and that lie wholly on the picture.
int TextLinesOnPicture(const QImage& picture, int left, int right) {
  auto far = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) >
           120;
  };
  int lines = 0;
  bool inLine = false;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb background = picture.pixel(left, y);
    bool ink = false;
    for (int x = left; x < right && !ink; ++x) ink = far(picture.pixel(x, y), background);
    if (ink && !inLine && y > 0) ++lines;  // a line from the top edge is cut there
    inLine = ink;
  }
  if (inLine) --lines;  // the last line runs off the picture
  return lines;
}

// A folder of 2,000 roms as the report view shows it: how many rows a user sees at once. The
// default skin also gives the details pane room and fits a 1366 x 768 screen with a panel.
TEST_P(ScreenTourTest, TwoThousandRoms) {
  const std::string many = roms_ + "Two thousand/";
  std::filesystem::create_directories(many);
  for (int i = 1; i <= 2000; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "homebrew game %04d.nes", i);
    test::WriteFile(many + name, std::string("NES\x1A", 4) + std::string(12, '\0'));
  }
  window->Navigation().Navigator().ShowFolder(many);
  clsRomListView& list = *window->lvwRoms();
  list.SetView(RomListViewMode::kReport);
  window->show();
  QCoreApplication::processEvents();
  ASSERT_EQ(list.ItemCount(), 2000);
  ASSERT_TRUE(SelectAndPaint(0));

  QTreeView& report = *list.ReportView();
  const int rows = WholeRowsShown(report);
  EXPECT_GE(rows, GetParam().fewestRows);
  // The same count on the picture: the lines of the Rom Name column's text, right of the icon.
  const QImage viewport = report.viewport()->grab().toImage();
  const int nameLeft = report.visualRect(report.model()->index(0, 0)).left() + 28;
  const int counted = TextLinesOnPicture(viewport, nameLeft, nameLeft + 60);
  EXPECT_GE(counted, rows);
  EXPECT_LE(counted, rows + 1);  // a last row cut below its text
  RecordProperty("rows_shown", rows);
  std::printf(
      "%s: %d rows of 2,000 shown at once (%d lines of text on the picture) in a %dx%d "
      "window\n",
      GetParam().name, rows, counted, window->width(), window->height());
  if (std::string(GetParam().name) == "default") {
    EXPECT_GE(window->webDetails()->width(), 400);
    EXPECT_GE(window->webDetails()->height(), 300);
    EXPECT_LE(window->width(), 1366);
    EXPECT_LE(window->height(), 768 - 40);
  }
  Keep(window->grab().toImage(), "2000-roms", 50);
}

TEST_P(ScreenTourTest, RomListInItsFourViews) {
  clsRomListView& list = *window->lvwRoms();
  ASSERT_GT(list.ItemCount(), 5);
  ASSERT_TRUE(SelectAndPaint(RowNamed("lantern valley.sfc")));
  for (auto [mode, name] :
       {std::pair{RomListViewMode::kIcon, "icon"},
        std::pair{RomListViewMode::kSmallIcon, "small-icon"},
        std::pair{RomListViewMode::kList, "list"}, std::pair{RomListViewMode::kReport, "report"}}) {
    list.SetView(mode);
    QCoreApplication::processEvents();
    Keep(window->picLvw()->grab().toImage(), std::string("list-") + name);
  }
}

TEST_P(ScreenTourTest, EachButtonsMenu) {
  ASSERT_TRUE(SelectAndPaint(RowNamed("lantern valley.sfc")));
  auto click = [this](const char* button) {
    return [this, button] { emit window->Button(button)->Click(); };
  };
  clsRomListView& list = *window->lvwRoms();
  frmMainEmulators& emulators = window->Emulators();
  struct Menu {
    std::string what;
    std::function<void()> open;
  };
  const Menu menus[] = {
      {"program", click("cGlCbProgram")},
      {"emulators", click("cGlCbEmulators")},
      {"plugins", click("cGlCbPlugins")},
      {"quicklinks", click("cGlCbGo")},
      {"rom",
       [&] {
         window->Navigation().ListController().RightPressed(list.mapToGlobal(list.rect().center()),
                                                            false);
       }},
      {"group-filter", [&] { emulators.mnuEmulatorsGroupDisplay_Click(); }},
  };
  for (const Menu& menu : menus) {
    SCOPED_TRACE(menu.what);
    const QImage picture = GrabPopup(menu.open);
    ASSERT_FALSE(picture.isNull()) << "no menu opened";
    EXPECT_GT(picture.width(), 40);
    Keep(picture, "menu-" + menu.what, 3);
  }
  emulators.mnuGroupsDone_Click();
}

TEST_P(ScreenTourTest, SoundSchemeTimedMessageAndSplash) {
  SoundEngine sound(state_);
  {
    frmSoundScheme scheme(state_, sound, window.get());
    scheme.setPalette(window->Skin().DialogPalette());
    scheme.show();
    QCoreApplication::processEvents();
    EXPECT_GE(scheme.width(), 300);
    // It wears the skin's colours: light text on a dark skin's window, dark on a light one.
    const QPalette& colours = scheme.palette();
    EXPECT_EQ(colours.color(QPalette::Base).lightnessF() > 0.5, GetParam().light);
    EXPECT_GT(std::abs(colours.color(QPalette::Text).lightnessF() -
                       colours.color(QPalette::Base).lightnessF()),
              0.5);
    Keep(scheme.grab().toImage(), "sound-scheme");
  }
  QImage picture;
  clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmTimedMessage", &picture);
  {
    frmTimedMessage message(window.get(), picture);
    message.SetMessage("Sorry, this isn't available in archive mode.");
    message.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(message.lblMessage()->text(), "Sorry, this isn't available in archive mode.");
    const QImage shown = message.grab().toImage();
    // The text stands out from the well it sits in, on a light skin as on a dark one: a band
    // through the middle of the text holds both.
    EXPECT_GT(test::BandContrast(shown, message.lblMessage()->geometry(), 11), 0.5);
    Keep(shown, "timed-message");
    message.tmrClose().stop();
  }
  QImage splashPicture;
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmSplash", &splashPicture));
  frmSplash splash(splashPicture);
  splash.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(splash.size(), splashPicture.size());
  Keep(splash.grab().toImage(), "splash", 50);
}

TEST_P(ScreenTourTest, WaitingWindow) {
  WatchRequest request{static_cast<int>(::getpid()), "Zephyr Quest: The Long Name of a Game",
                       "Mednafen - Genesis"};
  frmWaiting waiting(state_, request, &window->Skin().DialogPalette());
  waiting.show();
  QCoreApplication::processEvents();
  // Its text reads on its face: the rom's name against the window's colour.
  const QPalette& colours = window->Skin().DialogPalette();
  EXPECT_GT(std::abs(colours.color(QPalette::WindowText).lightnessF() -
                     colours.color(QPalette::Window).lightnessF()),
            0.4);
  // Shown without taking the keyboard (the offscreen platform activates every window shown,
  // so the window's own settings are what can be checked here).
  EXPECT_TRUE(waiting.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(waiting.windowFlags() & Qt::WindowDoesNotAcceptFocus);
  Keep(waiting.grab().toImage(), "waiting");
  waiting.tmrWatch().stop();
}

// The shipped emulator profiles as the pane shows them for configuring a rom: each in turn as
// the default emulator of the selected rom's group, opened from the Configure button's menu.
TEST_P(ScreenTourTest, EachShippedProfile) {
  ASSERT_TRUE(SelectAndWait(RowNamed("brickyard bob.nes")));
  const int groupNumber = window->Details().CurrentGroup();
  ASSERT_GE(groupNumber, 0);
  std::vector<EmulatorList>& lists = state_.setup.emulatorLists;
  lists.resize(std::max<size_t>(lists.size(), groupNumber + 1));
  EmulatorList& group = lists[groupNumber];
  int shown = 0;
  for (const auto& entry : std::filesystem::directory_iterator(home_.File("HtmlProfiles"))) {
    if (entry.path().extension() != ".htm") continue;
    SCOPED_TRACE(entry.path().string());
    group.Emulators = {Emulator{entry.path().stem().string(), "/bin/true", "true", "%rom%",
                                entry.path().string()}};
    group.DefaultEmulator = 0;
    window->Configure().mnuConfigureDefault_Click();
    EXPECT_TRUE(window->Configure().PageWatched());
    WaitFor([] { return false; }, 600);  // the page paints after its load ends
    Keep(window->webDetails()->grab().toImage(), "profile-" + entry.path().stem().string());
    ++shown;
  }
  EXPECT_EQ(shown, 11) << "each shipped profile, RetroArch's among them";
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, ScreenTourTest, ::testing::ValuesIn(kSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
