// A new user's first double-click: the demo home made by "zdtool demo-home", the front end on
// it, Enter on a real game, and the emulator the demo set up for its console plays it under an
// X server of the test's own: mednafen a Mega Drive game, FCEUX an NES game, and RetroArch with
// Debian's Nestopia core, found by zdtool discover, the other NES game until Esc ends it. With
// ZD_SCREENSHOT_DIR set, the welcome page and each game beside the front end are saved there
// ("demo-welcome.png", "demo-playing-<console>.png").
#include <gtest/gtest.h>
#include <signal.h>

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "RunTool.h"
#include "ScopedEnvironment.h"
#include "Screenshots.h"
#include "UnexpectedDialogGuard.h"
#include "XvfbServer.h"
#include "app/frmMainDetails.h"
#include "app/frmMainLaunch.h"
#include "browser/clsRomListView.h"
#include "details/modDetailsPage.h"
#include "launch/frmWaiting.h"
#include "launch/modRomConfiguration.h"
#include "launch/modZdConfigFile.h"
#include "platform/modProcess.h"
#include "platform/modProgramSearch.h"
#include "shell/modFolders.h"
#include "widgets/HtmlView.h"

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

// What the test saw of the emulator that Enter started.
struct Played {
  int pid = -1;
  bool alive = false;            // still running two and a half seconds into the game
  std::string windows;           // its windows on the test's X server
  QImage game;                   // the first of them, as the emulator drew it
  std::string log;               // the launch's emulator log
  QPointer<frmWaiting> waiting;  // the window shown while the emulator ran
  int escPresses = 0;            // how often Esc was pressed in the emulator's window
  std::string keyResult;         // what xdotool said on the last press, and its exit status
  bool endedByTest = false;      // the emulator ignored Esc and was ended by the test
};

// How the test ends the emulator once its game is seen: a signal, or (signal 0) Esc pressed in
// its window, found by its title, as a player quits.
struct Stop {
  int signal = 0;
  std::string windowName;  // xdotool's --name pattern; "" finds the window by the process
};

class DemoPlaysTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // The tests work the waiting window that the launch opens over the main window.
  test::WindowsExpected waiting_{"zd::frmWaiting"};

  void TearDown() override { CloseWindow(); }

  // The emulators are found where Debian puts them, by zdtool as by the front end.
  const test::ScopedEnvironment programFolders_{"ZEPHYRDECK_PROGRAM_FOLDERS", "/usr/games"};

  static void NeedTools(const char* emulator) {
    ASSERT_FALSE(FindProgram(emulator).empty())
        << emulator << " is not installed (scripts/install-deps.sh installs it)";
    ASSERT_FALSE(test::CommandOutput("command -v xdotool").empty())
        << "xdotool is not installed (Debian package xdotool)";
    ASSERT_FALSE(test::CommandOutput("command -v import").empty())
        << "import is not installed (Debian package imagemagick)";
  }

  // Makes the demo home with zdtool, which names the emulator of each console group.
  void MakeDemoHomeWithZdtool(const std::string& groupLine) {
    const test::ToolResult made = test::RunZdtoolWithoutShell({"demo-home", home_.Folder()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find("\n" + groupLine + "\n"), std::string::npos) << made.out;
  }

  // Selects the row of `file`, presses Enter on the list and watches the emulator it starts
  // on `display`; `stop` ends it once seen. The picture of the game beside the front end is
  // kept as `screenshot`.
  Played PlayWithEnter(const std::string& display, const std::string& file, const Stop& stop,
                       const std::string& screenshot) {
    Played played;
    const int row = RowNamed(file);
    EXPECT_GE(row, 0) << file;
    if (row < 0 || !SelectAndWait(row)) return played;
    QMetaObject::Connection shown = QObject::connect(
        &window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
        [&](frmWaiting* waiting) {
          played.pid = state_.launch.processId;
          played.waiting = waiting;
          QTimer::singleShot(2500, waiting, [&, waiting] {
            const int pid = played.pid;
            played.alive = ::kill(pid, 0) == 0 && PollProcess(pid).running;
            const std::string search = stop.windowName.empty()
                                           ? "--pid " + std::to_string(pid) + " ''"
                                           : "--name '" + stop.windowName + "'";
            played.windows = test::CommandOutput("DISPLAY=" + display + " xdotool search " +
                                                 search + " 2>/dev/null");
            const std::string id = played.windows.substr(0, played.windows.find('\n'));
            if (!id.empty()) played.game = GrabXWindow(display, id, home_.File("game.png"));
            if (!played.game.isNull())
              test::SaveScreenshot(SideBySide(window->grab().toImage(), played.game), screenshot);
            if (stop.signal != 0) {
              ::kill(pid, stop.signal);
              return;
            }
            // The player's Esc in the game's window, which has the keyboard once focused; held
            // a moment, as a finger does, for a game that reads the keys once a frame. Pressed
            // again each second while the emulator runs on (one just started may not read the
            // keyboard yet); one that never ends is ended, so that the test fails rather than
            // waits for ever.
            auto* presses = new QTimer(waiting);
            auto pressEsc = [&, id, presses] {
              if (played.escPresses == 10) {
                presses->stop();
                played.endedByTest = true;
                ::kill(played.pid, SIGKILL);
                return;
              }
              ++played.escPresses;
              played.keyResult =
                  test::CommandOutput("DISPLAY=" + display + " xdotool windowfocus --sync " + id +
                                      " keydown Escape sleep 0.2 keyup Escape 2>&1; echo $?");
            };
            QObject::connect(presses, &QTimer::timeout, waiting, pressEsc);
            pressEsc();
            presses->start(1000);
          });
        });
    QListView* list = window->lvwRoms()->IconView();
    list->setFocus();
    test::SendKey(*list, QEvent::KeyPress, Qt::Key_Return);
    test::SendKey(*list, QEvent::KeyRelease, Qt::Key_Return);
    QObject::disconnect(shown);
    played.log = test::ReadFile(GetLaunchFolder(state_) + "emulator.log");

    // Back in the list, on the same row, once the emulator has ended.
    EXPECT_FALSE(state_.launch.waiting);
    EXPECT_EQ(window->lvwRoms()->CurrentRow(), row);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_NE(played.log.find(roms_ + file), std::string::npos) << played.log;
    return played;
  }

  // The emulator ran on with a window of its own, in which the game drew more than its
  // background.
  static void ExpectAGameWasPlayed(const Played& played, const char* emulator) {
    ASSERT_GT(played.pid, 0) << played.log;
    EXPECT_TRUE(played.alive) << played.log;
    EXPECT_FALSE(played.windows.empty()) << emulator << "'s window is up";
    ASSERT_FALSE(played.game.isNull());
    EXPECT_GE(SampledColours(played.game), 2);
  }
};

TEST_F(DemoPlaysTest, EnterOnAMegaDriveGameOfTheDemoPlaysItInMednafenAndComesBack) {
  NeedTools("mednafen");
  test::XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << x.Error();

  MakeDemoHomeWithZdtool("Sega Genesis: Mednafen - Genesis");
  EXPECT_NE(test::ReadFile(home_.File("web/welcome.htm")).find("Mednafen - Genesis"),
            std::string::npos);

  LoadWindow();
  roms_ = home_.Folder() + "Roms/";
  ASSERT_EQ(state_.currentFolder, roms_);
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

  const Played played =
      PlayWithEnter(x.Display(), "sgdk hello world.bin", {SIGTERM, ""}, "demo-playing-megadrive");
  ExpectAGameWasPlayed(played, "mednafen");
}

TEST_F(DemoPlaysTest, EnterOnAnNesGameOfTheDemoPlaysItInFceuxAndComesBack) {
  NeedTools("fceux");
  test::XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << x.Error();

  // FCEUX is the NES group's first emulator, so a double-click plays its games with it.
  MakeDemoHomeWithZdtool("Nintendo Entertainment System: FCEUX");
  LoadWindow();
  roms_ = home_.Folder() + "Roms/";
  ASSERT_EQ(state_.currentFolder, roms_);

  fs::create_directories(home_.Folder() + "fceux");
  const test::ScopedEnvironment display("DISPLAY", x.Display().c_str());
  const test::ScopedEnvironment fceuxHome("FCEUX_HOME", (home_.Folder() + "fceux").c_str());
  // FCEUX is a Qt program: it draws on the X server as on a desktop, not offscreen as the
  // test's own window does.
  const test::ScopedEnvironment qtPlatform("QT_QPA_PLATFORM", "xcb");
  const test::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");

  // FCEUX goes on after SIGTERM; the test ends it for good.
  const Played played =
      PlayWithEnter(x.Display(), "nesert golfing.nes", {SIGKILL, ""}, "demo-playing-nes");
  ExpectAGameWasPlayed(played, "FCEUX");
  EXPECT_NE(played.log.find("Starting FCEUX"), std::string::npos) << played.log;
}

TEST_F(DemoPlaysTest, EnterOnAnNesGameWithRetroArchFoundByDiscoveryPlaysItAndEscReturns) {
  NeedTools("retroarch");
  const std::string core = "/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so";
  ASSERT_TRUE(fs::exists(core)) << "the Nestopia core is not installed (libretro-nestopia)";
  test::XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << x.Error();

  // zdtool discover finds RetroArch and Debian's cores on this machine and adds "RetroArch -
  // <core>" to the groups whose roms a core plays.
  MakeDemoHomeWithZdtool("Nintendo Entertainment System: FCEUX");
  {
    const test::ScopedEnvironment machineRoot("ZEPHYRDECK_DISCOVERY_ROOT", "/");
    const test::ToolResult discovered =
        test::RunZdtoolWithoutShell({"discover", home_.Folder(), "--save"});
    ASSERT_EQ(discovered.exitCode, 0) << discovered.err;
    EXPECT_NE(discovered.out.find("core nestopia_libretro.so\tfound\t" + core), std::string::npos)
        << discovered.out;
  }
  LoadWindow();
  roms_ = home_.Folder() + "Roms/";
  ASSERT_EQ(state_.currentFolder, roms_);
  const std::string name = "RetroArch - Nintendo - NES / Famicom (Nestopia UE)";
  const std::vector<EmuGroup>& groups = state_.setup.groups;
  const auto nesGroup = std::find_if(groups.begin(), groups.end(), [](const EmuGroup& group) {
    return group.Name == "Nintendo Entertainment System";
  });
  ASSERT_NE(nesGroup, groups.end());
  const std::vector<Emulator>& nes =
      state_.setup.emulatorLists.at(nesGroup - groups.begin()).Emulators;
  const auto nestopia =
      std::find_if(nes.begin(), nes.end(), [&](const Emulator& one) { return one.Name == name; });
  ASSERT_NE(nestopia, nes.end());
  EXPECT_NE(nestopia->ParamOrder.find("-L \"" + core + "\""), std::string::npos)
      << nestopia->ParamOrder;

  // The rom's options on RetroArch's page: a settings file of the player's read after
  // RetroArch's own (no menu, no sound, one Esc quits), and the log.
  const std::string settings = home_.File("retroarch quits on esc.cfg");
  test::WriteFile(settings,
                  "menu_driver = \"null\"\naudio_driver = \"null\"\naudio_enable = \"false\"\n"
                  "input_exit_emulator = \"escape\"\nquit_press_twice = \"false\"\n"
                  "pause_nonactive = \"false\"\nvideo_fullscreen = \"false\"\n"
                  "config_save_on_exit = \"false\"\n");
  const std::string folder = EmulatorConfigurationFolder(state_, name);
  fs::create_directories(folder);
  test::WriteFile(
      RomConfigurationPath(folder, "megamountain.nes"),
      EncodeZdConfig({{"chkAppendConfig", RecordVariant::Boolean(true), "", "--appendconfig"},
                      {"txtAppendConfig", RecordVariant::Text(settings), "", ""},
                      {"chkVerbose", RecordVariant::Boolean(true), "", "--verbose"}})
          .Bytes());
  ASSERT_TRUE(ChooseRomWithEmulator("megamountain.nes", static_cast<int>(nestopia - nes.begin())));

  // RetroArch keeps its own files in a folder of the test's.
  const std::string config = home_.Folder() + "retroarch-config/";
  fs::create_directories(config);
  const test::ScopedEnvironment display("DISPLAY", x.Display().c_str());
  const test::ScopedEnvironment configHome("XDG_CONFIG_HOME", config.c_str());
  const test::ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");

  const Played played =
      PlayWithEnter(x.Display(), "megamountain.nes", {0, "RetroArch"}, "demo-playing-retroarch");
  ExpectAGameWasPlayed(played, "RetroArch");
  EXPECT_NE(played.log.find(settings), std::string::npos) << played.log;
  EXPECT_FALSE(played.endedByTest)
      << "Esc did not end RetroArch: " << played.keyResult << played.log;
  // The waiting window went with the game, and the front end is in front again.
  EXPECT_TRUE(played.waiting.isNull());
  EXPECT_TRUE(test::WaitFor([this] { return window->isActiveWindow(); }));
}

}  // namespace
}  // namespace zd
