// The updates board against a web server on loopback: the refresh at opening, the news page,
// the forced reload, the messages, and closing in the middle of a download.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <algorithm>

#include "GuiTestApp.h"
#include "LoopbackServer.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "details/clsTextDownload.h"
#include "details/frmUpdates.h"
#include "shell/modMainSettings.h"

namespace zd {
namespace {

using test::HttpAnswer;
using test::LoopbackServer;
using test::ServedAnswer;

// Each test gets a fresh temporary folder as the program's home, a scripted host that records
// message boxes, timed messages and opened addresses, and an AppState bound to that host.
class frmUpdatesTest : public ::testing::Test {
 protected:
  // state takes host in its constructor; members are built in declaration order (home, host,
  // state), so host already exists here.
  frmUpdatesTest() : state(host) {
    // The GUI application object has to exist before any widget is built.
    test::GuiApp();
    // Pointing appDir at the temporary folder keeps the settings file and any other writes inside
    // it.
    state.appDir = home.Folder();
  }
  // The window deletes itself on close; the deletion waits for the event loop.
  static bool Gone(const QPointer<frmUpdates>& board) {
    // Posted DeferredDelete events are not run until the event loop handles them; flushing them
    // here destroys a closed board, and the QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return board.isNull();
  }
  std::string SettingsPath() const { return home.File(kSettingsFile); }
  void SetDataFile(const std::string& address) {
    // Writes the data-file address into the [Updates] section of the settings file in the
    // temporary home.
    WriteProfileKey(state, SettingsPath(), "Updates", "Datafile Location", address);
  }
  // Opens the board and waits for its first refresh to end.
  frmUpdates* Open(bool* copied) {
    // Made on the heap because the board deletes itself on close; callers hold it through a
    // QPointer to see that happen.
    auto* board = new frmUpdates(state);
    bool ended = false;
    // Connected before show(), so a RefreshEnded emitted while the board is being shown is still
    // caught.
    QObject::connect(board, &frmUpdates::RefreshEnded, [&ended, copied](bool result) {
      ended = true;
      // copied may be null when the caller does not check the result.
      if (copied) *copied = result;
    });
    board->show();
    // EXPECT rather than ASSERT: on a timeout the failure is recorded and the board is still
    // returned, so the caller can close it.
    EXPECT_TRUE(test::WaitFor([&] { return ended; }, 20000));
    return board;
  }

  test::TempDir home;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(frmUpdatesTest, WithoutAServiceItSaysSoAndTouchesNoNetwork) {
  // Settings with no [Updates] section, so no update service is configured.
  const std::string before = "[Preferences]\r\nLast Folder=/roms/\r\n";
  test::WriteFile(SettingsPath(), before);
  // Starts true, so a false afterwards proves the refresh reported failure rather than leaving the
  // flag untouched.
  bool copied = true;
  QPointer<frmUpdates> board = Open(&copied);
  EXPECT_FALSE(copied);
  EXPECT_EQ(board->lblStatus()->text().toStdString(),
            "No update service is configured for this copy of Zephyrdeck.");
  // rfind(prefix, 0) == 0 is a starts-with test: a backward search from position 0 can match only
  // at the very start.
  EXPECT_EQ(board->LocalPageText().toStdString().rfind(
                "No update service is configured for this copy of Zephyrdeck.\n\nTo use one, set "
                "these keys in the [Updates] section of Zephyrdeck.ini",
                0),
            0u);
  // No download is running and no message appears, so the board never went to the network.
  EXPECT_FALSE(board->Download().Running());
  host.ExpectNoMoreMessages();
  // The settings file must be unchanged byte for byte.
  EXPECT_EQ(test::ReadFile(SettingsPath()), before);
  board->close();
  EXPECT_TRUE(Gone(board));
}

TEST_F(frmUpdatesTest, AGoodDataFileLeadsToTheNewsPageAndAForcedReloadLeavesItThere) {
  LoopbackServer* serverPointer = nullptr;
  // The data file must name the server's own news page, but the address exists only once the
  // server is built, so the handler reads it through serverPointer, which is set right after.
  LoopbackServer server([&serverPointer](const QByteArray& request) {
    // The trailing space ends the path, so only exactly "/data.zdd" matches; a longer path such as
    // "/data.zdd2" falls through to the page.
    if (request.startsWith("GET /data.zdd "))
      return ServedAnswer{
          HttpAnswer(200, "OK",
                     "[Updates]\r\nUpdates Website=" +
                         QByteArray::fromStdString(serverPointer->Address("/news.htm")) + "\r\n")};
    // Any other request gets an HTML page whose title the test waits for below.
    return ServedAnswer{HttpAnswer(200, "OK",
                                   "<html><head><title>Zephyrdeck news</title></head>"
                                   "<body>All quiet.</body></html>",
                                   "Content-Type: text/html\r\n")};
  });
  // Set before the board opens, and so before the handler can receive a request.
  serverPointer = &server;
  SetDataFile(server.Address("/data.zdd"));
  bool copied = false;
  QPointer<frmUpdates> board = Open(&copied);
  // ASSERT because the checks after this need the loaded page.
  ASSERT_TRUE(copied);
  EXPECT_EQ(board->lblStatus()->text().toStdString(), "Data file successfully loaded!");
  EXPECT_TRUE(test::WaitFor([&] { return board->webUpdates()->title() == "Zephyrdeck news"; }));
  const QUrl shown = board->webUpdates()->url();
  EXPECT_EQ(shown.toString().toStdString(), server.Address("/news.htm"));
  EXPECT_EQ(ReadProfileKey(state, SettingsPath(), "Updates", "Datafile Location"), "")
      << "the data file named no data file, which makes the built-in one apply again";
  host.ExpectNoMoreMessages();

  // The data file's address is gone now, so the forced reload has no service to ask.
  SetDataFile(server.Address("/data.zdd"));
  bool ended = false;
  QObject::connect(board, &frmUpdates::RefreshEnded, [&](bool) { ended = true; });
  // The reload is triggered through the Options menu's action, found by its object name, as a user
  // choosing it would trigger it.
  board->mnuOptions()->findChild<QAction*>("mnuOptionsReload")->trigger();
  ASSERT_TRUE(test::WaitFor([&] { return ended; }));
  // The reload reports through the host's timed messages, not a message box.
  EXPECT_EQ(host.timedMessages, std::vector<std::string>{"Data was updated successfully!"});
  EXPECT_EQ(board->webUpdates()->url(), shown) << "the page is not reloaded";
  // An off-the-record profile keeps no browsing data on disk.
  EXPECT_TRUE(board->Profile()->isOffTheRecord());
  board->close();
  EXPECT_TRUE(Gone(board));
}

TEST_F(frmUpdatesTest, AMissingDataFileWarnsAndLeavesTheBlankPage) {
  LoopbackServer server(
      [](const QByteArray&) { return ServedAnswer{HttpAnswer(404, "Not Found", "gone")}; });
  SetDataFile(server.Address("/data.zdd"));
  const std::string before = test::ReadFile(SettingsPath());
  // Starts true, so a false afterwards proves the refresh reported failure.
  bool copied = true;
  QPointer<frmUpdates> board = Open(&copied);
  EXPECT_FALSE(copied);
  const auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Warning! The update data file was not available!\n\nThe server answered 404 Not "
            "Found.");
  EXPECT_TRUE(test::WaitFor([&] { return board->webUpdates()->url().toString() == "about:blank"; }))
      << board->webUpdates()->url().toString().toStdString();
  // A failed download leaves the settings file as it was.
  EXPECT_EQ(test::ReadFile(SettingsPath()), before);
  board->close();
  EXPECT_TRUE(Gone(board));
}

TEST_F(frmUpdatesTest, ClosingDuringADownloadStopsItAtOnceAndSaysNothing) {
  LoopbackServer server([](const QByteArray&) { return ServedAnswer{{}, 0, true}; });
  SetDataFile(server.Address("/data.zdd"));
  const std::string before = test::ReadFile(SettingsPath());
  // Opened directly instead of through Open, which would wait for a refresh that this test must
  // never see end.
  auto* opened = new frmUpdates(state);
  QPointer<frmUpdates> board = opened;
  bool ended = false;
  QObject::connect(opened, &frmUpdates::RefreshEnded, [&](bool) { ended = true; });
  opened->show();
  // Waits only for the download to start; the close comes while it is still running.
  ASSERT_TRUE(test::WaitFor([&] { return board->Download().Running(); }));
  EXPECT_EQ(board->lblStatus()->text().toStdString(), "Downloading data file...");
  board->close();
  EXPECT_TRUE(Gone(board));
  // Closing mid-download ends it without emitting RefreshEnded.
  EXPECT_FALSE(ended);
  host.ExpectNoMoreMessages();
  EXPECT_EQ(test::ReadFile(SettingsPath()), before);
}

TEST_F(frmUpdatesTest, TheStatusLineShowsTextAsItIs) {
  test::WriteFile(SettingsPath(), "");
  QPointer<frmUpdates> board = Open(nullptr);
  // In plain-text format the label never reads its text as markup.
  EXPECT_EQ(board->lblStatus()->textFormat(), Qt::PlainText);
  // Emits the page's hover signal directly with tag-like text; the board copies a hovered link
  // into the status line.
  emit board->webUpdates()->page()->linkHovered("<img src=x onerror=alert(1)>");
  EXPECT_EQ(board->lblStatus()->text(), "<img src=x onerror=alert(1)>");
  board->close();
  EXPECT_TRUE(Gone(board));
}

// A link that would open a new window goes to the desktop's browser, and only a web address.
TEST_F(frmUpdatesTest, LinksForANewWindowGoToTheDesktopsBrowser) {
  // Each row holds a link target and the addresses expected to reach the desktop browser: the web
  // address passes through, the file address opens nothing.
  const struct {
    const char* href;
    std::vector<std::string> opened;
  } rows[] = {{"https://elsewhere.example/story", {"https://elsewhere.example/story"}},
              {"file:///etc/passwd", {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.href);
    LoopbackServer* self = nullptr;
    // With margin 0 the link is a 570x320 block at the page's top-left corner, so (100,100) lands
    // on it; target='_blank' makes it a new-window link.
    const QByteArray page = QByteArray(
                                "<html><head><title>News</title></head><body "
                                "style='margin:0'><a target='_blank' href='") +
                            row.href +
                            "' style='display:block;width:570px;height:320px'>story</a>"
                            "</body></html>";
    LoopbackServer server([&self, page](const QByteArray& request) {
      if (request.startsWith("GET /data.zdd "))
        return ServedAnswer{HttpAnswer(
            200, "OK",
            "[Updates]\r\nUpdates Website=" + QByteArray::fromStdString(self->Address("/news")) +
                "\r\n")};
      return ServedAnswer{HttpAnswer(200, "OK", page, "Content-Type: text/html\r\n")};
    });
    self = &server;
    SetDataFile(server.Address("/data.zdd"));
    // Cleared before each row, so only that row's openings are counted.
    host.openedAddresses.clear();
    QPointer<frmUpdates> board = Open(nullptr);
    ASSERT_TRUE(test::WaitFor([&] { return board->webUpdates()->title() == "News"; }));
    // The web view may route input through a focus proxy child; events go there when one exists.
    QWidget* surface =
        board->webUpdates()->focusProxy() ? board->webUpdates()->focusProxy() : board->webUpdates();
    const QPoint at(100, 100);
    // The page takes input once it has painted; the click is repeated until then.
    int clicks = 0;
    // Stops once an address is opened, after the 31st round (clicks > 30), or at the 6000 timeout;
    // the result is ignored because the file row expects nothing and must run to a limit.
    test::WaitFor(
        [&] {
          for (QEvent::Type type :
               {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press carries LeftButton as both the button and the held buttons, the release as
            // the button only, and the move carries neither.
            QMouseEvent event(type, at, surface->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(surface, &event);
          }
          return !host.openedAddresses.empty() || ++clicks > 30;
        },
        6000);
    // A click repeated while the first was on its way may open the link again; each opening
    // must be the page's own link.
    std::vector<std::string> distinct = host.openedAddresses;
    // std::unique removes only adjacent duplicates; repeated openings of one link come in a row,
    // so {a, a} becomes {a}.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct, row.opened);
    // Both rows must leave the view on its own news page, whether or not the link was opened.
    EXPECT_EQ(board->webUpdates()->url().toString().toStdString(), server.Address("/news"))
        << "the board stays on its page";
    board->close();
    EXPECT_TRUE(Gone(board));
  }
}

}  // namespace
}  // namespace zd
