// The main window's details pane: a click on a rom of the list renders its details page into
// the render folder and shows it in the pane. With ZD_SCREENSHOT_DIR set, the whole window
// with a rom's page is saved there as a picture to look at.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QItemSelectionModel>
#include <QListView>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "TempDir.h"
#include "app/QtHost.h"
#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "app/frmMainNavigation.h"
#include "browser/clsRomListView.h"
#include "browser/modDemoHome.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "details/modDetailsPage.h"
#include "shell/SetupRecords.h"
#include "shell/modFolders.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

using namespace std::chrono;
using test::WaitFor;

// Each test gets the main window opened on the demo home through DemoHomeWindow and closes it
// again afterwards.
class frmMainDetailsTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }
};

// Selecting a rom must render the details page into the render folder, and the page must hold the
// file name and the row's caption. Selecting the Saves folder must render the notice page
// containing "Folder". In both cases the pane's location must name the page.
TEST_F(frmMainDetailsTest, ClickedRomShowsItsDetailsPageAndAFolderItsNotice) {
  EXPECT_EQ(window->webDetails()->objectName(), "webDetails");
  const std::string folder = home_.Folder() + "picked/";
  // create_directories with Saves also creates picked/, and Saves becomes a folder entry in the
  // list.
  std::filesystem::create_directories(folder + "Saves");
  test::WriteFile(folder + "aaa.gb", BuildGameBoyImage("FIRST GAME"));
  test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));

  clsRomListView& list = *window->lvwRoms();
  const std::string renderFolder = GetTempRenderFolder(state_);
  struct Row {
    std::string entry;
    std::string page;      // the page the pane ends on
    std::string contains;  // a text the rendered page holds
  };
  for (const Row& row :
       {Row{"quest.gb", kDetailsOutput, "quest.gb"}, Row{"Saves", kNoticeOutput, "Folder"}}) {
    SCOPED_TRACE(row.entry);
    // RowNamed gives the view row for an entry name, or a negative value when the entry is not
    // listed.
    const int at = RowNamed(row.entry);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(SelectAndWait(at));
    EXPECT_NE(window->webDetails()->LocationURL().find(row.page), std::string::npos)
        << window->webDetails()->LocationURL();
    const std::string page = test::ReadFile(renderFolder + row.page);
    EXPECT_NE(page.find(row.contains), std::string::npos);
    // Only a rom's page is checked for its caption, which is the text in column 0 of that row.
    if (row.page == kDetailsOutput) {
      const std::string caption = list.Model()->index(at, 0).data().toString().toStdString();
      ASSERT_FALSE(caption.empty());
      EXPECT_NE(page.find(caption), std::string::npos) << caption;
    }
  }
}

// quest.gb gets a sound path and a loop count of 3 in the database. Each selection must stop the
// previous sound. Only quest's page plays, once, with that path and count. The Header Information
// action is enabled only while the gameboy group's item is shown.
TEST_F(frmMainDetailsTest, ItemSoundPlaysWithItsPageAndHeaderInformationFollowsTheGroup) {
  const std::string folder = home_.Folder() + "picked/";
  std::filesystem::create_directories(folder + "Saves");
  test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
  test::WriteFile(folder + "notes.txt", "Read me first.");
  // The file only needs to exist: playPageSound is replaced below, so its contents are never
  // played.
  test::WriteFile(home_.Folder() + "theme.wav", "RIFF");
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  clsZdFileDatabase& database = window->RomListState().database;
  const int quest = database.FindItem("quest.gb");
  ASSERT_GE(quest, 0);
  database.SetItemSoundPath(quest, home_.Folder() + "theme.wav");
  database.SetItemSoundLoops(quest, 3);

  std::vector<std::pair<std::string, int>> played;
  int stops = 0;
  // The window's sound callbacks are replaced with recorders, so a test run makes no sound.
  window->playPageSound = [&played](const std::string& path, int times) {
    played.emplace_back(path, times);
  };
  window->stopPageSound = [&stops] { ++stops; };
  QAction* header = window->Navigation().ListController().HeaderAction();

  struct Step {
    std::string entry;
    int group;
    bool headerEnabled;
    bool plays;
  };
  // quest.gb is visited twice, the second time after a folder, to show its sound plays again after
  // a page that has none.
  for (const Step& step :
       {Step{"notes.txt", kGroupText, false, false}, Step{"quest.gb", kGroupGameboy, true, true},
        Step{"Saves", kGroupFolder, false, false}, Step{"quest.gb", kGroupGameboy, true, true}}) {
    SCOPED_TRACE(step.entry);
    const int at = RowNamed(step.entry);
    ASSERT_GE(at, 0);
    // The counters are reset on each step, so every step sees only its own selection.
    played.clear();
    stops = 0;
    ASSERT_TRUE(SelectAndWait(at));
    EXPECT_EQ(header->isEnabled(), step.headerEnabled);
    EXPECT_EQ(window->Details().CurrentGroup(), step.group);
    EXPECT_GE(stops, 1) << "every new page ends the last one's sound";
    if (step.plays) {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].first, home_.Folder() + "theme.wav");
      EXPECT_EQ(played[0].second, 3);
    } else {
      EXPECT_TRUE(played.empty());
    }
  }
}

// A folder and a rom copied from an old Windows disk: their names' bytes are not UTF-8. They
// read as Windows-1252 wherever they are shown, the same on every visit, while the current item
// keeps the bytes that open and start the file.
TEST_F(frmMainDetailsTest, ANameThatIsNotUtf8ShowsOneWayInTheListThePaneAndTheTitles) {
  const std::string folder = home_.Folder() + "Caf\xE9/";
  const std::string other = home_.Folder() + "other/";
  const std::string file = "Bad\xFF\xFEname.nes";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(other);
  test::WriteFile(folder + file, "rom");
  test::WriteFile(other + "other.nes", "rom");
  const std::string shown = "Bad\xC3\xBF\xC3\xBEname";
  const std::string windowTitle = home_.Folder() + "Caf\xC3\xA9/ - Zephyrdeck";
  clsRomListView& list = *window->lvwRoms();
  const std::string renderFolder = GetTempRenderFolder(state_);
  // The second pass loads another folder and then comes back, so both a first visit and a return
  // must display the same text.
  for (const char* visit : {"first visit", "back from another folder"}) {
    SCOPED_TRACE(visit);
    if (std::string(visit) != "first visit") {
      ASSERT_TRUE(LoadRoms(state_, window->RomListState(), list, other, false));
    }
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), list, folder, false));
    const int at = RowNamed(file);
    ASSERT_GE(at, 0);
    EXPECT_EQ(list.Model()->index(at, 0).data().toString().toStdString(), shown);
    EXPECT_EQ(list.Model()->index(at, 1).data().toString().toStdString(), shown + ".nes");
    EXPECT_EQ(window->windowTitle().toStdString(), windowTitle);
    ASSERT_TRUE(SelectAndWait(at));
    // The current item keeps the raw bytes of the name, the ones that open the file on disk.
    EXPECT_EQ(state_.currentItem.fileName, file);
    // The page is UTF-8 throughout: a stray byte would show as a replacement character.
    const std::string page = test::ReadFile(renderFolder + kDetailsOutput);
    EXPECT_NE(page.find("<title>" + shown + "</title>"), std::string::npos) << page;
    EXPECT_NE(page.find(">" + shown + ".nes<"), std::string::npos) << page;
    // A round trip through QString leaves the page unchanged only when every byte is valid UTF-8.
    EXPECT_TRUE(QString::fromUtf8(page).toUtf8().toStdString() == page) << page;
    const QString title = QString::fromStdString(shown);
    // The page title is set after its load, so the test waits for it; the EXPECT after the wait
    // reports the value if it never arrives.
    WaitFor([&] { return window->webDetails()->page()->title() == title; });
    EXPECT_EQ(window->webDetails()->page()->title().toStdString(), shown);
  }
}

// Header Information belongs to the clicked rom: a list that no longer holds it greys it.
TEST_F(frmMainDetailsTest, HeaderInformationIsGreyOnceTheListLosesTheClickedRom) {
  const std::string folder = home_.Folder() + "picked/";
  const std::string empty = home_.Folder() + "empty/";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(folder);
  test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
  QAction* header = window->Navigation().ListController().HeaderAction();
  clsRomListView& list = *window->lvwRoms();
  struct Change {
    std::string what;
    std::function<void()> run;
  };
  for (const Change& change :
       {Change{"an empty folder",
               [&] { LoadRoms(state_, window->RomListState(), list, empty, false); }},
        Change{"the computer level", [&] { window->Navigation().Navigator().MyComputer(); }}}) {
    SCOPED_TRACE(change.what);
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), list, folder, false));
    ASSERT_EQ(list.CurrentRow(), RowNamed("quest.gb"))
        << "the scan makes its only rom the current item";
    ASSERT_TRUE(header->isEnabled());
    change.run();
    EXPECT_FALSE(header->isEnabled());
  }
}

// Selects the first row with a size text, shows that it reaches the details page, and grabs the
// window. The screenshot is saved only when a screenshot folder is set.
TEST_F(frmMainDetailsTest, DemoHomeWithARomSelected) {
  clsRomListView& list = *window->lvwRoms();
  const std::vector<RomListRow>& rows = window->RomListState().rows;
  int rom = -1;
  for (int row = 0; row < list.ItemCount() && rom < 0; ++row)
    if (!rows[static_cast<size_t>(list.ListIndex(row))].sizeText.empty()) rom = row;
  ASSERT_GE(rom, 0);
  ASSERT_TRUE(SelectAndWait(rom));
  EXPECT_NE(window->webDetails()->LocationURL().find(kDetailsOutput), std::string::npos);
  const QImage picture = window->grab().toImage();
  EXPECT_FALSE(picture.isNull());
  if (test::ScreenshotFolder()) {
    // Because the condition never holds, WaitFor runs for its full 800 before the screenshot is
    // taken.
    WaitFor([] { return false; }, 800);  // the page paints after its load ends
    test::SaveScreenshot(*window, "main-window-details");
  }
}

}  // namespace
}  // namespace zd
