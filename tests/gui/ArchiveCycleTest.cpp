// Opening an archive like a folder in the main window: the question, the unpacked roms named
// from their headers, and Back a folder with the deltree question bringing the old list back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMessageBox>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "DamagedZip.h"
#include "DemoHomeWindow.h"
#include "ExtractionFixtures.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "Screenshots.h"
#include "TempDir.h"
#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

class ArchiveCycleTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }

  std::string Caption(int row) const {
    return window->lvwRoms()->Model()->index(row, 0).data().toString().toStdString();
  }
  // Lets events run until `done` holds or five seconds have passed.
  bool WaitFor(const std::function<bool()>& done) {
    // Polls every 10 ms until a five-second deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Checks once more at the end, so a condition met during the last pass still counts.
    return done();
  }
  void PressEnter() {
    QAbstractItemView* view = window->lvwRoms()->CurrentView();
    test::SendKey(*view, QEvent::KeyPress, Qt::Key_Return);
    test::SendKey(*view, QEvent::KeyRelease, Qt::Key_Return);
  }
};

TEST_F(ArchiveCycleTest, UnpackBrowseAndComeBack) {
  test::TempDir temp;
  // TMPDIR is redirected, so the unpack folder, named with the user id, lands inside the test's
  // temporary directory.
  test::ScopedEnvironment tmpdir("TMPDIR", temp.Path().c_str());
  const std::string scratch = temp.Folder() + "Zphrdck-" + std::to_string(::getuid()) + "/";
  const std::string folder = home_.Folder() + "packed/";
  fs::create_directories(folder);
  const std::string quest = BuildGameBoyImage("ZEPHYR QUEST");
  const std::string racer = BuildGameBoyImage("STAR RACER");
  test::WriteFile(folder + "quest.gb", quest);
  test::WriteFile(folder + "games.zip",
                  test::WriteArchive("zip", {{"quest.gb", quest}, {"racer.gb", racer}}));
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  const std::string questCaption = Caption(RowNamed("quest.gb"));
  // The caption comes from the rom header, so it differs from the file name.
  ASSERT_NE(questCaption, "quest.gb");
  const int archiveRow = RowNamed("games.zip");
  ASSERT_GE(archiveRow, 0);
  ASSERT_TRUE(SelectAndWait(archiveRow));

  // A file of an earlier archive: the overwrite question is answered while the window waits.
  fs::create_directories(scratch);
  // A leftover file in the unpack folder forces the overwrite question.
  test::WriteFile(scratch + "quest.gb", "an earlier archive's file");
  std::vector<std::string> asked;
  host_.SetMessageBoxObserver([&](QMessageBox& box) {
    asked.push_back(box.text().toStdString());
    EXPECT_TRUE(box.isEnabled()) << box.text().toStdString();
  });
  // The first Yes answers the decompress question and the second answers the overwrite question.
  host_.QueueAnswer(kIdYes);
  host_.QueueAnswer(kIdYes);
  PressEnter();
  ASSERT_TRUE(
      WaitFor([&] { return state_.currentFolder == scratch && RowNamed("racer.gb") >= 0; }));
  EXPECT_EQ(asked, (std::vector<std::string>{"Decompress archive?",
                                             "Overwrite " + scratch + "quest.gb?"}));
  // After Yes, the leftover file holds the archive's copy.
  EXPECT_EQ(test::ReadFile(scratch + "quest.gb"), quest);
  EXPECT_TRUE(window->isEnabled());
  // The unpacked roms are named from their headers, as in any folder.
  EXPECT_EQ(Caption(RowNamed("quest.gb")), questCaption);
  EXPECT_NE(Caption(RowNamed("racer.gb")), "racer.gb");
  EXPECT_NE(Caption(RowNamed("racer.gb")), questCaption);
  test::SaveScreenshot(*window, "archive");

  // Back a folder: the deltree question, the folder gone, the old list back.
  asked.clear();
  // Yes to the deltree question removes the unpack folder on the way back.
  host_.QueueAnswer(kIdYes);
  cGlCb* up = window->Button("cGlCbUpDir");
  ASSERT_NE(up, nullptr);
  test::Click(*up);
  ASSERT_TRUE(
      WaitFor([&] { return state_.currentFolder == folder && RowNamed("games.zip") >= 0; }));
  EXPECT_EQ(asked, std::vector<std::string>{"About to deltree: " + scratch + "\n\nProceed?"});
  EXPECT_FALSE(fs::exists(scratch));
  EXPECT_EQ(Caption(RowNamed("quest.gb")), questCaption);
  // The racer rom existed only inside the archive, so it leaves the list.
  EXPECT_LT(RowNamed("racer.gb"), 0);
}

TEST_F(ArchiveCycleTest, ADamagedArchiveIsToldAndTheListStaysWhereItWas) {
  test::TempDir temp;
  test::ScopedEnvironment tmpdir("TMPDIR", temp.Path().c_str());
  const std::string folder = home_.Folder() + "packed/";
  fs::create_directories(folder);
  test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
  // The zip is cut inside its first member, racer.gb, so unpacking fails partway.
  test::WriteFile(folder + "cut.zip", test::ZipCutInsideItsFirstMember("racer.gb"));
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  // Row count before the attempt, compared after the failure.
  const int rows = window->lvwRoms()->Model()->rowCount();
  ASSERT_TRUE(SelectAndWait(RowNamed("cut.zip")));

  std::vector<std::string> asked;
  host_.SetMessageBoxObserver([&](QMessageBox& box) { asked.push_back(box.text().toStdString()); });
  // Yes to decompress, then Ok on the error box.
  host_.QueueAnswer(kIdYes);
  host_.QueueAnswer(kIdOk);
  PressEnter();
  ASSERT_TRUE(WaitFor([&] { return asked.size() == 2 && window->isEnabled(); }));
  EXPECT_EQ(asked[0], "Decompress archive?");
  // What went wrong, in words: the box starts with no bare error number.
  EXPECT_EQ(asked[1].rfind("The archive cannot be read past racer.gb: ", 0), 0u) << asked[1];
  // After the failure the folder, the row count and both rows are unchanged.
  EXPECT_EQ(state_.currentFolder, folder);
  EXPECT_EQ(window->lvwRoms()->Model()->rowCount(), rows);
  EXPECT_GE(RowNamed("cut.zip"), 0);
  EXPECT_GE(RowNamed("quest.gb"), 0);
}

}  // namespace
}  // namespace zd
