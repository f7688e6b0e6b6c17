// A real emulator under an X server of the test's own: mednafen plays a real Mega Drive image
// from a folder whose name holds blanks and a non-ASCII letter, the waiting window watches it,
// and closes by itself once the emulator is ended from outside.
#include <gtest/gtest.h>
#include <signal.h>

#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "app/frmMain.h"
#include "app/frmMainLaunch.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "emulators/frmWaiting.h"
#include "platform/modProcess.h"
#include "shell/modFolders.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

class RealMednafenTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }
};

TEST_F(RealMednafenTest, PlaysAMegaDriveImageAndTheWaitingWindowClosesWhenItEnds) {
  test::XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << x.Error();
  ASSERT_FALSE(test::CommandOutput("command -v xdotool").empty())
      << "xdotool is not installed (Debian package xdotool)";
  const std::string folder = home_.Folder() + "my roms \xc3\xa9t\xc3\xa9/";
  fs::create_directories(folder);
  fs::copy_file(test::TestData("roms/sgdk-hello-world.bin"), folder + "hello world.bin");
  fs::create_directories(home_.Folder() + "mednafen");
  const test::ScopedEnvironment display("DISPLAY", x.Display().c_str());
  const test::ScopedEnvironment mednafenHome("MEDNAFEN_HOME",
                                             (home_.Folder() + "mednafen").c_str());
  const test::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");

  // Found the way setup finds programs: by name, on PATH and in /usr/games.
  EmulatorList& list = state_.setup.emulatorLists.at(kGroupGenesis);
  list.Emulators = {{"Mednafen - Genesis", "mednafen", "mednafen", "-sound 0 %rompath%%rom%", ""}};
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  const int row = RowNamed("hello world.bin");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(SelectAndWait(row));

  int pid = -1;
  bool aliveAfterTwoSeconds = false;
  std::string windows;
  bool closedByItself = false;
  QObject::connect(
      &window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
      [&](frmWaiting* waiting) {
        pid = state_.launch.processId;
        QTimer::singleShot(2000, waiting, [&, waiting] {
          aliveAfterTwoSeconds = ::kill(pid, 0) == 0 && PollProcess(pid).running;
          windows = test::CommandOutput("DISPLAY=" + x.Display() + " xdotool search --pid " +
                                        std::to_string(pid) + " '' 2>/dev/null");
          ::kill(pid, SIGTERM);
          QObject::connect(waiting, &frmWaiting::closed, [&] { closedByItself = true; });
        });
      });
  window->Launch().LaunchRom();
  ASSERT_GT(pid, 0) << test::ReadFile(GetLaunchFolder(state_) + "emulator.log");
  EXPECT_TRUE(aliveAfterTwoSeconds) << test::ReadFile(GetLaunchFolder(state_) + "emulator.log");
  EXPECT_FALSE(windows.empty()) << "mednafen's window is up";
  EXPECT_TRUE(closedByItself);
  EXPECT_FALSE(state_.launch.waiting);
  const std::string log = test::ReadFile(GetLaunchFolder(state_) + "emulator.log");
  EXPECT_NE(log.find(folder + "hello world.bin"), std::string::npos) << log;
}

}  // namespace
}  // namespace zd
