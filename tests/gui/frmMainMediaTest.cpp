// The Media button's menu on the main window: each entry with the test host answering its
// dialogs and questions, the page shown again after each change, the database file holding
// the change at once, and the entries greyed where the list entry has no database item.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "TempDir.h"
#include "app/frmMain.h"
#include "app/frmMainMedia.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "details/modDetailsPage.h"
#include "details/modTemplateText.h"
#include "shell/modFolders.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::WaitFor;

// Each test gets a folder holding a Saves subfolder and one Game Boy rom, with a picture and a
// sound outside it; the list is loaded from that folder, and page sounds are recorded in `played`
// instead of being played.
class frmMainMediaTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    folder = home_.Folder() + "picked/";
    // The Saves subfolder gives the list a folder row, the entry without a database item in the
    // greying test.
    fs::create_directories(folder + "Saves");
    test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
    fs::create_directories(home_.Folder() + "pictures");
    fs::create_directories(home_.Folder() + "sounds");
    shot = home_.Folder() + "pictures/quest shot.png";
    // A real image is saved so the screenshot can be rendered into the page; one test later
    // deletes it.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(shot)));
    sound = home_.Folder() + "sounds/theme.wav";
    test::WriteFile(sound, "RIFF");
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
    // Each play request is kept as (path, times), so choosing a sound answered with "3" leaves
    // {{sound, 3}}.
    window->playPageSound = [this](const std::string& path, int times) {
      played.emplace_back(path, times);
    };
    window->stopPageSound = [] {};
  }
  void TearDown() override { CloseWindow(); }

  // Entries are found by object name among the menu's children; an unknown name gives null.
  QAction* Entry(const char* name) { return window->Media().mnuMediaM().findChild<QAction*>(name); }

  // Chooses a menu entry and waits for the page it shows again.
  bool ChooseAndWait(const char* name) {
    bool completed = false;
    // The connection is made before the trigger so a page finished during the entry's own work
    // still counts, and it is dropped afterwards so later pages do not write to this call's local
    // flag.
    QMetaObject::Connection done =
        QObject::connect(window->webDetails(), &HtmlView::navigationComplete,
                         [&completed](bool) { completed = true; });
    Entry(name)->trigger();
    // False when no page finishes within WaitFor's wait, which the tests turn into a failed
    // assertion.
    const bool shown = WaitFor([&] { return completed; });
    QObject::disconnect(done);
    return shown;
  }

  // The current rom as the database file on disk holds it.
  ItemRecord Stored() {
    // A separate database object reads the folder's file anew, so the checks see what reached the
    // disk and not the window's copy in memory.
    clsZdFileDatabase fresh(state_);
    fresh.SetPath(folder);
    fresh.Load();
    const int item = fresh.FindItem("quest.gb");
    EXPECT_TRUE(fresh.InRange(item));
    // When the rom is missing, the expectation above already fails and an empty record is returned
    // instead of indexing out of range.
    return fresh.InRange(item) ? fresh.Items()[item] : ItemRecord{};
  }

  std::string Page() { return test::ReadFile(GetTempRenderFolder(state_) + kDetailsOutput); }

  std::string folder;
  std::string shot;
  std::string sound;
  std::vector<std::pair<std::string, int>> played;
};

TEST_F(frmMainMediaTest, TheMenuHoldsFiveEntriesAndAHiddenOne) {
  const QList<QAction*> actions = window->Media().mnuMediaM().actions();
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"mnuMediaScreenshot", "Screenshot..."},
      {"mnuMediaDisableScreenshot", "Don't use a screenshot"},
      {"mnuMediaSound", "Sound..."},
      {"mnuMediaDisableSound", "Don't play sounds"},
      {"mnuMediaSoundLoop", "Repeat how many times?"},
      {"mnuMediaHTML", "HTML..."}};
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(actions[i]->objectName().toStdString(), expected[i].first);
    EXPECT_EQ(actions[i]->text().toStdString(), expected[i].second);
    // Only the last entry is hidden: i + 1 < 6 holds for the first five and fails for "HTML...".
    EXPECT_EQ(actions[i]->isVisible(), i + 1 < expected.size());
  }
}

TEST_F(frmMainMediaTest, EachEntryChangesTheRomItsFileAndItsPage) {
  ASSERT_TRUE(SelectAndWait(RowNamed("quest.gb")));
  const std::string shotUrl = FilePathToUrl(shot);

  host_.QueueDialogAnswer(shot);
  ASSERT_TRUE(ChooseAndWait("mnuMediaScreenshot"));
  EXPECT_EQ(Stored().ScreenShotPath, shot);
  EXPECT_NE(Page().find(shotUrl), std::string::npos);

  played.clear();
  host_.QueueDialogAnswer(sound);
  // The count box starts at "0" because the rom had no loops yet; the queued "3" becomes the
  // stored count.
  host_.QueueInput("3");
  ASSERT_TRUE(ChooseAndWait("mnuMediaSound"));
  ASSERT_EQ(host_.inputBoxes.size(), 1u);
  EXPECT_EQ(host_.inputBoxes[0].first, "Number of loops to do?\r\n(-1 for infinite)");
  EXPECT_EQ(host_.inputBoxes[0].second, "0");
  EXPECT_EQ(Stored().SoundPath, sound);
  EXPECT_EQ(Stored().SoundLoops, 3);
  EXPECT_EQ(played, (std::vector<std::pair<std::string, int>>{{sound, 3}}));

  played.clear();
  // "2.5" is stored as 2, and the box offered the previous count "3".
  host_.QueueInput("2.5");
  ASSERT_TRUE(ChooseAndWait("mnuMediaSoundLoop"));
  EXPECT_EQ(host_.inputBoxes[1].second, "3");
  EXPECT_EQ(Stored().SoundLoops, 2);
  EXPECT_EQ(played, (std::vector<std::pair<std::string, int>>{{sound, 2}}));

  played.clear();
  ASSERT_TRUE(ChooseAndWait("mnuMediaDisableSound"));
  EXPECT_EQ(Stored().SoundPath, "");
  EXPECT_TRUE(played.empty());

  ASSERT_TRUE(ChooseAndWait("mnuMediaDisableScreenshot"));
  EXPECT_EQ(Stored().ScreenShotPath, "");
  EXPECT_EQ(Page().find(shotUrl), std::string::npos);
}

TEST_F(frmMainMediaTest, ADeletedScreenshotFallsBackToThePageWithout) {
  ASSERT_TRUE(SelectAndWait(RowNamed("quest.gb")));
  host_.QueueDialogAnswer(shot);
  ASSERT_TRUE(ChooseAndWait("mnuMediaScreenshot"));
  const std::string withShot = Page();
  ASSERT_NE(withShot.find(FilePathToUrl(shot)), std::string::npos);

  // Selecting the row again renders the page anew; the missing file leaves its picture out while
  // the stored path is kept.
  fs::remove(shot);
  ASSERT_TRUE(SelectAndWait(RowNamed("quest.gb")));
  const std::string without = Page();
  EXPECT_EQ(without.find(FilePathToUrl(shot)), std::string::npos);
  EXPECT_NE(without, withShot);
  EXPECT_EQ(Stored().ScreenShotPath, shot) << "the choice stays for when the file comes back";
}

TEST_F(frmMainMediaTest, TheEntriesAreGreyWithoutADatabaseItem) {
  struct Case {
    const char* entry;
    bool enabled;
  };
  // Saves, then the rom, then Saves again: the entries must grey once more after being enabled.
  for (const Case& c : {Case{"Saves", false}, Case{"quest.gb", true}, Case{"Saves", false}}) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(SelectAndWait(RowNamed(c.entry)));
    // The menu runs its own loop until it closes: it is looked at and closed from inside.
    QMenu& menu = window->Media().mnuMediaM();
    std::vector<bool> enabled;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (!menu.isVisible()) return;
      for (const MediaMenuEntry& entry : kMediaMenuEntries)
        enabled.push_back(Entry(entry.name)->isEnabled());
      test::SaveScreenshot(menu, std::string("media-menu-") + (c.enabled ? "rom" : "folder"));
      look.stop();
      menu.close();
    });
    look.start();
    window->Media().cGlCbMedia_Click();
    look.stop();
    // If the menu never showed, `enabled` stays empty and this comparison fails.
    EXPECT_EQ(enabled, std::vector<bool>(std::size(kMediaMenuEntries), c.enabled));
  }
}

}  // namespace
}  // namespace zd
