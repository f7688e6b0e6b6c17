// A real emulator under an X server of the test's own: mednafen plays a real Mega Drive image
// from a folder whose name holds blanks and a non-ASCII letter, the waiting window watches it,
// and closes by itself once the emulator is ended from outside.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "UnexpectedDialogGuard.h"
#include "XvfbServer.h"
#include "app/frmMain.h"
#include "app/frmMainLaunch.h"
#include "arcade/frmWizArcade.h"
#include "browser/clsRomListView.h"
#include "browser/modDatabaseFile.h"
#include "browser/modLoadRoms.h"
#include "launch/frmWaiting.h"
#include "platform/modProcess.h"
#include "shell/modFolders.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

class RealMednafenTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // The tests work the waiting window that the launch opens over the main window.
  test::WindowsExpected waiting_{"zd::frmWaiting"};

  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }

  // Mednafen's surroundings for one test: an X server of the test's own, mednafen's home in
  // the test's folder `home`, no sound.
  struct MednafenStage {
    explicit MednafenStage(const std::string& home)
        : mednafenHome("MEDNAFEN_HOME", MadeFolder(home + "mednafen").c_str()) {}
    static std::string MadeFolder(const std::string& folder) {
      fs::create_directories(folder);
      return folder;
    }
    test::XvfbServer x;
    test::ScopedEnvironment display{"DISPLAY", x.Display().c_str()};
    test::ScopedEnvironment mednafenHome;
    test::ScopedEnvironment audio{"SDL_AUDIODRIVER", "dummy"};
    // mednafen by name is found where Debian installs it, as setup and every start look.
    test::ScopedEnvironment programFolders{"ZEPHYRDECK_PROGRAM_FOLDERS", "/usr/games"};
  };

  // The real Mega Drive image, copied into `folder` as "hello world.bin".
  static void PlaceImage(const std::string& folder) {
    fs::create_directories(folder);
    fs::copy_file(test::TestData("roms/sgdk-hello-world.bin"), folder + "hello world.bin");
  }

  // What the test saw of the emulator the next launch starts: two seconds into the run it
  // looks whether the emulator still runs and which windows it has on `display`, then ends it.
  struct EmulatorSeen {
    int pid = -1;
    bool aliveAfterTwoSeconds = false;
    std::string windows;
    bool waitingWindowClosedByItself = false;
  };
  void LookAtTheNextEmulator(const std::string& display, EmulatorSeen& seen) {
    QObject::connect(
        &window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
        [this, display, &seen](frmWaiting* waiting) {
          seen.pid = state_.launch.processId;
          QTimer::singleShot(2000, waiting, [display, &seen, waiting] {
            seen.aliveAfterTwoSeconds = ::kill(seen.pid, 0) == 0 && PollProcess(seen.pid).running;
            seen.windows = test::CommandOutput("DISPLAY=" + display + " xdotool search --pid " +
                                               std::to_string(seen.pid) + " '' 2>/dev/null");
            ::kill(seen.pid, SIGTERM);
            QObject::connect(waiting, &frmWaiting::closed,
                             [&seen] { seen.waitingWindowClosedByItself = true; });
          });
        });
  }

  // Starts the selected row and watches the emulator on `display`: it runs on with a window
  // of its own until it is ended from outside, the waiting window then closes by itself, and
  // the emulator was handed `rom`.
  void LaunchAndWatch(const std::string& display, const std::string& rom) {
    EmulatorSeen seen;
    LookAtTheNextEmulator(display, seen);
    window->Launch().LaunchRom();
    const std::string log = test::ReadFile(GetLaunchFolder(state_) + "emulator.log");
    ASSERT_GT(seen.pid, 0) << log;
    EXPECT_TRUE(seen.aliveAfterTwoSeconds) << log;
    EXPECT_FALSE(seen.windows.empty()) << "mednafen's window is up";
    EXPECT_TRUE(seen.waitingWindowClosedByItself);
    EXPECT_FALSE(state_.launch.waiting);
    EXPECT_NE(log.find(rom), std::string::npos) << log;
  }
};

TEST_F(RealMednafenTest, PlaysAMegaDriveImageAndTheWaitingWindowClosesWhenItEnds) {
  const MednafenStage stage(home_.Folder());
  ASSERT_FALSE(stage.x.Display().empty()) << stage.x.Error();
  ASSERT_FALSE(test::CommandOutput("command -v xdotool").empty())
      << "xdotool is not installed (Debian package xdotool)";
  const std::string folder = home_.Folder() + "my roms \xc3\xa9t\xc3\xa9/";
  PlaceImage(folder);

  // Found the way setup finds programs: by name, on PATH and in /usr/games.
  EmulatorList& list = state_.setup.emulatorLists.at(kGroupGenesis);
  list.Emulators = {{"Mednafen - Genesis", "mednafen", "mednafen", "-sound 0 %rompath%%rom%", ""}};
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  const int row = RowNamed("hello world.bin");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(SelectAndWait(row));

  LaunchAndWatch(stage.x.Display(), folder + "hello world.bin");
}

// An arcade set kept beside the rom: the wizard makes an entry for mednafen and the image, and
// starting the entry plays it under the test's X server.
TEST_F(RealMednafenTest, AnArcadeEntryMadeWithTheWizardPlaysTheMegaDriveImage) {
  const MednafenStage stage(home_.Folder());
  ASSERT_FALSE(stage.x.Display().empty()) << stage.x.Error();
  const std::string folder = home_.Folder() + "arcade roms/";
  PlaceImage(folder);
  EncodeDatabaseFile("", {}).SaveTo(folder + "Consoles.zdArcade");

  // The set listed in the folder opens in arcade mode.
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  ASSERT_TRUE(SelectAndWait(RowNamed("Consoles.zdArcade")));
  window->Launch().LaunchRom();
  ASSERT_EQ(state_.listMode, kListModeArcade);

  // "Add emulator": the wizard's five pages, the emulator named as a user types it.
  ASSERT_TRUE(SelectAndWait(RowNamed("*AddEmu*")));
  test::WindowsExpected wizard("zd::frmWizArcade");
  bool driven = false;
  QTimer::singleShot(0, [&] {
    auto* wizard = qobject_cast<frmWizArcade*>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr);
    driven = true;
    auto next = [wizard] { emit wizard->findChild<cGlCb*>("cGlCbNext")->Click(); };
    next();
    next();
    wizard->findChild<QLineEdit*>("txtIconCaption")->setText("Hello World");
    wizard->findChild<QComboBox*>("cmbEmulatorPath")->setEditText("mednafen");
    wizard->findChild<QLineEdit*>("txtRom")->setText("hello world.bin");
    next();
    next();
    next();
    if (wizard->isVisible()) wizard->reject();
  });
  window->Launch().LaunchRom();
  ASSERT_TRUE(driven);
  const int row = RowNamed("hello world.bin");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(SelectAndWait(row));

  LaunchAndWatch(stage.x.Display(), folder + "hello world.bin");
}

}  // namespace
}  // namespace zd
