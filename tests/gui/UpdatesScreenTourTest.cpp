// The updates board in each shipped skin over the main window on the demo home, as a user of a
// copy without an update service sees it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QWebEngineView>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "LoopbackServer.h"
#include "ShippedSkins.h"
#include "SkinTour.h"
#include "details/clsTextDownload.h"
#include "details/frmUpdates.h"
#include "details/modUpdatesLayout.h"
#include "shell/modMainSettings.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::SkinRow;

// The tests read state_, window and GetParam() from test::SkinTourTest; this suite adds nothing of
// its own and runs once for each shipped skin.
class UpdatesScreenTourTest : public test::SkinTourTest {};

// Checks that the skin's own picture for the board has the layout size, then that the shown board,
// once its refresh ends, has that size and places its page well and both buttons at the layout's
// rectangles.
TEST_P(UpdatesScreenTourTest, TheBoardOnItsSkinPicture) {
  QImage skinPicture;
  ASSERT_TRUE(clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmUpdates", &skinPicture));
  EXPECT_EQ(skinPicture.size(), kUpdatesSize);
  frmUpdates board(state_, window.get());
  bool ended = false;
  // The flag is set whatever bool RefreshEnded carries, so the wait needs the refresh to end, not
  // to succeed.
  QObject::connect(&board, &frmUpdates::RefreshEnded, [&](bool) { ended = true; });
  // The board lives on the stack, so a close must not schedule its deletion.
  board.setAttribute(Qt::WA_DeleteOnClose, false);
  board.show();
  ASSERT_TRUE(test::WaitFor([&] { return ended; }));
  // Let the page with the missing service's keys paint.
  test::WaitFor([] { return false; }, 600);
  EXPECT_EQ(board.size(), kUpdatesSize);
  EXPECT_EQ(board.webUpdates()->geometry(), kUpdatesPageWell);
  EXPECT_EQ(board.cGlCbOK()->geometry(), kUpdatesOkButton);
  EXPECT_EQ(board.cGlCbOptions()->geometry(), kUpdatesOptionsButton);
  // The contrast check and the kept picture both read this one grab.
  const QImage shown = board.grab().toImage();
  // The status line reads on the strip behind it.
  EXPECT_GT(test::BandContrast(shown, board.lblStatus()->geometry(), 9), 0.45);
  test::KeepPicture(shown, GetParam(), "updates", 40);
}

// The server answers the data file with an Updates Website that points back at itself, and the
// board must follow that address to the news page.
TEST_P(UpdatesScreenTourTest, TheNewsPageAfterAGoodDataFile) {
  test::LoopbackServer* self = nullptr;
  // The handler needs the server's own address, which exists only once the server is built, so
  // self is captured by reference and set right after construction, before the board that sends
  // requests exists.
  test::LoopbackServer server([&self](const QByteArray& request) {
    // Every other request, the news page included, gets the HTML answer.
    if (request.startsWith("GET /data.zdd "))
      return test::ServedAnswer{test::HttpAnswer(
          200, "OK",
          "[Updates]\r\nUpdates Website=" + QByteArray::fromStdString(self->Address("/news")) +
              "\r\nDatafile Location=" + QByteArray::fromStdString(self->Address("/data.zdd")) +
              "\r\n")};
    return test::ServedAnswer{test::HttpAnswer(
        200, "OK",
        "<html><head><title>News</title><style>body{font:14px sans-serif;margin:20px;"
        "background:#f4f1ea;color:#222}h1{font-size:20px;color:#1d4ed8}</style></head><body>"
        "<h1>Zephyrdeck news</h1><p>Two new skins are out, and the Mame list reads twice as "
        "fast.</p><ul><li>Ember and Daylight skins</li><li>Faster Mame lists</li></ul></body>"
        "</html>",
        "Content-Type: text/html; charset=utf-8\r\n")};
  });
  self = &server;
  // Pointing the settings at the server is what makes the board fetch a data file instead of
  // reporting no service.
  WriteProfileKey(state_, state_.appDir + kSettingsFile, "Updates", "Datafile Location",
                  server.Address("/data.zdd"));
  frmUpdates board(state_, window.get());
  board.setAttribute(Qt::WA_DeleteOnClose, false);
  board.show();
  // A title of "News" shows that the board made the second request, to the address named inside
  // the data file.
  ASSERT_TRUE(test::WaitFor([&] { return board.webUpdates()->title() == "News"; }));
  // The predicate never holds, so this is a fixed pause that lets the page paint before the grab.
  test::WaitFor([] { return false; }, 600);
  EXPECT_EQ(board.lblStatus()->text().toStdString(), "Data file successfully loaded!");
  test::KeepPicture(board.grab().toImage(), GetParam(), "updates-news", 40);
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, UpdatesScreenTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

class UpdatesBoardOnMainWindowTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }
  // Scans the top-level widgets for a visible frmUpdates, because showUpdatesBoard hands the test
  // no pointer to the board; returns null while none is shown.
  static frmUpdates* OpenBoard() {
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (auto* board = qobject_cast<frmUpdates*>(shown); board && board->isVisible()) return board;
    return nullptr;
  }
};

TEST_F(UpdatesBoardOnMainWindowTest, WithoutAServiceTheCommandOpensTheBoardWithoutAQuestion) {
  // The board holds the main window until it closes; the test reads it and closes it then.
  std::string status;
  bool closed = false;
  window->showUpdatesBoard();
  // The predicate reads the board and closes it itself, and closed ends the wait on any later
  // pass.
  test::WaitFor([&] {
    if (closed) return true;
    frmUpdates* board = OpenBoard();
    // While the local page text is empty, the no-service page is not up yet and the status would
    // be read too early.
    if (!board || board->LocalPageText().isEmpty()) return false;
    EXPECT_FALSE(window->isEnabled()) << "the main window waits for the board";
    status = board->lblStatus()->text().toStdString();
    board->close();
    closed = true;
    return true;
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(status, "No update service is configured for this copy of Zephyrdeck.");
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(UpdatesBoardOnMainWindowTest, DownloadSkinsOpensOnlyAWebAddress) {
  std::vector<std::string> shown;
  // Every message box the host shows adds its text here.
  host_.SetMessageBoxObserver(
      [&shown](QMessageBox& box) { shown.push_back(box.text().toStdString()); });
  QAction* entry = nullptr;
  // The assert below fails if the menu has no entry with that text.
  for (QAction* action : window->Skin().SkinsMenu()->actions())
    if (action->text() == "Download Skins!") entry = action;
  ASSERT_NE(entry, nullptr);
  // The queued OK answers the box that the trigger raises, so trigger() returns without a user.
  host_.QueueAnswer(kIdOk);
  entry->trigger();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "No address is set for the skins page.\n\nSet \"Skins Page Location\" in the "
            "[Updates] section of Zephyrdeck.ini to an http or https address.");
}

TEST_F(UpdatesBoardOnMainWindowTest, ClosingEveryWindowStopsTheBoardsDownload) {
  // A server that never answers: only the close can end the download.
  test::LoopbackServer server([](const QByteArray&) { return test::ServedAnswer{{}, 0, true}; });
  WriteProfileKey(state_, state_.appDir + kSettingsFile, "Updates", "Datafile Location",
                  server.Address("/data.zdd"));
  // Allocated on the heap because the close should delete it; the QPointer becomes null when that
  // happens.
  auto* opened = new frmUpdates(state_, window.get());
  QPointer<frmUpdates> board = opened;
  opened->show();
  // Running() means the request is in flight against a server that never replies.
  ASSERT_TRUE(test::WaitFor([&] { return board->Download().Running(); }));
  // As the program's end does it.
  state_.shuttingDown = true;
  window->CloseAllWindows();
  // Deletion scheduled by a close happens only when DeferredDelete events are delivered; sending
  // them now lets the null check see it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(board.isNull());
  // The settings key still holds the server address, so ending the download did not change it.
  EXPECT_EQ(ReadProfileKey(state_, state_.appDir + kSettingsFile, "Updates", "Datafile Location"),
            server.Address("/data.zdd"));
}

}  // namespace
}  // namespace zd
