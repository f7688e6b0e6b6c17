// A new user's first double-click: the demo home made by "zdtool demo-home", the front end on
// it, Enter on a real Mega Drive game, and mednafen plays it under an X server of the test's
// own. With ZD_SCREENSHOT_DIR set, the welcome page and the game beside the front end are saved
// there as "demo-welcome.png" and "demo-playing.png".
#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QSet>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "RunTool.h"
#include "ScopedEnvironment.h"
#include "Screenshots.h"
#include "XvfbServer.h"
#include "app/frmMainDetails.h"
#include "app/frmMainLaunch.h"
#include "browser/clsRomListView.h"
#include "details/HtmlView.h"
#include "details/modDetailsPage.h"
#include "emulators/frmWaiting.h"
#include "platform/modProcess.h"
#include "platform/modProgramSearch.h"
#include "shell/modFolders.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// The picture of one window of the X server, as its owner drew it.
QImage GrabXWindow(const std::string& display, const std::string& id, const std::string& file) {
  test::CommandOutput("import -display " + display + " -window " + id + " png:'" + file +
                      "' >/dev/null 2>&1; echo done");
  return QImage(QString::fromStdString(file));
}

int SampledColours(const QImage& picture) {
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) colours.insert(picture.pixel(x, y));
  return static_cast<int>(colours.size());
}

QImage SideBySide(const QImage& left, const QImage& right) {
  const int gap = 16;
  QImage both(left.width() + gap + right.width(), std::max(left.height(), right.height()),
              QImage::Format_RGB32);
  both.fill(QColor(40, 40, 48));
  QPainter painter(&both);
  painter.drawImage(0, 0, left);
  painter.drawImage(left.width() + gap, 0, right);
  return both;
}

class DemoPlaysTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }
};

TEST_F(DemoPlaysTest, EnterOnAMegaDriveGameOfTheDemoPlaysItInMednafenAndComesBack) {
  // Where Debian installs mednafen: the demo home and the start find it there.
  test::ScopedEnvironment programFolders("ZEPHYRDECK_PROGRAM_FOLDERS", "/usr/games");
  ASSERT_FALSE(FindProgram("mednafen").empty()) << "mednafen is not installed (Debian package "
                                                   "mednafen; scripts/install-deps.sh installs it)";
  ASSERT_FALSE(test::CommandOutput("command -v xdotool").empty())
      << "xdotool is not installed (Debian package xdotool)";
  ASSERT_FALSE(test::CommandOutput("command -v import").empty())
      << "import is not installed (Debian package imagemagick)";
  test::XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << x.Error();

  const test::ToolResult made = test::RunZdtoolWithoutShell({"demo-home", home_.Folder()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_NE(made.out.find("\nSega Genesis: Mednafen - Genesis\n"), std::string::npos) << made.out;
  EXPECT_NE(test::ReadFile(home_.File("web/welcome.htm")).find("Mednafen - Genesis"),
            std::string::npos);

  LoadWindow();
  ASSERT_EQ(state_.currentFolder, home_.Folder() + "Roms/");
  // The first thing a new user reads: the guide is the first row, its page the pane's.
  ASSERT_EQ(window->lvwRoms()->CurrentRow(), RowNamed("about this demo.txt"));
  ASSERT_TRUE(SelectAndWait(window->lvwRoms()->CurrentRow()));
  const std::string guidePage = test::ReadFile(GetTempRenderFolder(state_) + kDetailsOutput);
  for (const char* text : {"Double-click a game", "Sega Genesis: Mednafen - Genesis"})
    EXPECT_NE(guidePage.find(text), std::string::npos) << text;
  test::WaitFor([] { return false; }, 600);  // the page paints after its load ends
  test::SaveScreenshot(*window, "demo-start");
  bool welcomeShown = false;
  QObject::connect(window->webDetails(), &HtmlView::navigationComplete,
                   [&](bool) { welcomeShown = true; });
  window->Details().ShowWelcome();
  test::WaitFor([&] { return welcomeShown; }, 5000);
  test::WaitFor([] { return false; }, 600);
  test::SaveScreenshot(*window, "demo-welcome");

  // Only what starts after this point sees the test's X server: the window and its web engine
  // run offscreen and never hold a connection to a server that goes away with the test.
  fs::create_directories(home_.Folder() + "mednafen");
  const test::ScopedEnvironment display("DISPLAY", x.Display().c_str());
  const test::ScopedEnvironment mednafenHome("MEDNAFEN_HOME",
                                             (home_.Folder() + "mednafen").c_str());
  const test::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");

  const int row = RowNamed("sgdk hello world.bin");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(SelectAndWait(row));

  int pid = -1;
  bool alive = false;
  std::string windows;
  QImage game;
  QObject::connect(
      &window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
      [&](frmWaiting* waiting) {
        pid = state_.launch.processId;
        QTimer::singleShot(2500, waiting, [&] {
          alive = ::kill(pid, 0) == 0 && PollProcess(pid).running;
          windows = test::CommandOutput("DISPLAY=" + x.Display() + " xdotool search --pid " +
                                        std::to_string(pid) + " '' 2>/dev/null");
          const std::string id = windows.substr(0, windows.find('\n'));
          if (!id.empty()) game = GrabXWindow(x.Display(), id, home_.File("game.png"));
          if (!game.isNull())
            test::SaveScreenshot(SideBySide(window->grab().toImage(), game), "demo-playing");
          ::kill(pid, SIGTERM);
        });
      });
  QListView* list = window->lvwRoms()->IconView();
  list->setFocus();
  test::SendKey(*list, QEvent::KeyPress, Qt::Key_Return);
  test::SendKey(*list, QEvent::KeyRelease, Qt::Key_Return);

  const std::string log = test::ReadFile(GetLaunchFolder(state_) + "emulator.log");
  ASSERT_GT(pid, 0) << log;
  EXPECT_TRUE(alive) << log;
  EXPECT_FALSE(windows.empty()) << "mednafen's window is up";
  ASSERT_FALSE(game.isNull());
  // The game draws its text on its background: more than one colour.
  EXPECT_GE(SampledColours(game), 2);
  EXPECT_FALSE(state_.launch.waiting);
  EXPECT_EQ(window->lvwRoms()->CurrentRow(), row);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_NE(log.find(home_.Folder() + "Roms/sgdk hello world.bin"), std::string::npos) << log;
}

}  // namespace
}  // namespace zd
