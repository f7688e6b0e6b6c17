/*
 * Tests the dialog that picks an arcade scan file. The fixture writes three .sar files into
 * AutoRead under a temporary app folder. Two of them name an emulator, using different letter case
 * for the section and key, and one names none. The window lists the named files and returns the
 * chosen file's full path, or a path picked through the host's file dialog. OK with nothing
 * selected shows a message, and Cancel returns nothing.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <filesystem>

#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "arcade/frmArcadeScan.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

class ArcadeScanWindowTest : public ::testing::Test {
 protected:
  ArcadeScanWindowTest() : state(host) {
    test::GuiApp();
    state.appDir = dir.Folder();
    autoRead = dir.Folder() + "AutoRead/";
    std::filesystem::create_directories(autoRead);
    // Section and key are written in lower case here and in other cases in a.sar, so the list
    // shows that they are read regardless of case.
    test::WriteFile(autoRead + "b.sar", "[global]\nEmuName=Fake Mame\nMode=2\n");
    test::WriteFile(autoRead + "a.sar", "[GLOBAL]\nemuname=Neo Arcade\nMode=1\n");
    test::WriteFile(autoRead + "nameless.sar", "[global]\nMode=1\n");
  }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
  std::string autoRead;
};

TEST_F(ArcadeScanWindowTest, ListsTheScanFilesByEmulatorAndReturnsTheChosenOne) {
  frmArcadeScan window(state, nullptr);
  QListWidget* list = window.lstScanFiles();
  // nameless.sar has no EmuName and is left out. a.sar comes first even though "Neo Arcade" sorts
  // after "Fake Mame", so the order follows the file names.
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Neo Arcade");
  EXPECT_EQ(list->item(1)->text(), "Fake Mame");

  // OK without a selection says so and keeps the window open.
  list->setCurrentRow(-1);
  test::Click(*window.cGlCbOK());
  std::vector<test::RecordedMessage> messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Err, you do need to select a scanning file if you want to proceed.. :)");
  // The message is the only effect: result stays 0 and Chosen stays empty.
  EXPECT_EQ(window.result(), 0);
  EXPECT_EQ(window.Chosen(), "");

  list->setCurrentRow(1);
  test::Click(*window.cGlCbOK());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(window.Chosen(), autoRead + "b.sar");
}

TEST_F(ArcadeScanWindowTest, FileAndCancel) {
  {
    frmArcadeScan window(state, nullptr);
    // AnswerDialog sets the path the next file dialog returns. The request the button makes is
    // recorded, so its title, filter and start folder can be checked.
    host.AnswerDialog("/elsewhere/mine.sar");
    test::Click(*window.cGlCbSelectOther());
    ASSERT_EQ(host.dialogRequests.size(), 1u);
    EXPECT_EQ(host.dialogRequests[0].title, "Select arcade scan file");
    EXPECT_EQ(host.dialogRequests[0].filter,
              "Arcade Auto Read files (*.sar)|*.sar|All Files (*.*)|*.*|");
    EXPECT_EQ(host.dialogRequests[0].initialFolder, autoRead);
    EXPECT_EQ(window.Chosen(), "/elsewhere/mine.sar");
  }
  // A fresh window: even with a row selected, Cancel leaves Chosen empty.
  frmArcadeScan window(state, nullptr);
  window.lstScanFiles()->setCurrentRow(0);
  test::Click(*window.cGlCbCancel());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  EXPECT_EQ(window.Chosen(), "");
}

}  // namespace
}  // namespace zd
