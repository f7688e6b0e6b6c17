/*
 * These tests cover the main window's start, exit and shutdown paths, run against a seeded program
 * folder. Message boxes are answered from the host's queue in the order they appear, and their
 * texts are gathered in `shown`. Load builds and loads one window with a fixed day. Setting reads
 * a value back from Zephyrdeck.ini as text, so each test checks what actually reached the disk.
 * The last tests call Main directly with its event loop off, to check how a first and a second
 * copy of the program start and what each writes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "platform/clsSingleInstance.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"
#include "shell/modShutDown.h"
#include "shell/modStartup.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// The Saturday brings up the notice-board question when an update location is set. The Friday
// gives a load with no day-based question.
constexpr year_month_day kSaturday = 2026y / December / 12d;
constexpr year_month_day kFriday = 2026y / December / 11d;

// A program folder seeded from the project's data, and a host whose message boxes are
// answered from a queue and counted.
class frmMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseSeededProgramFolder(state, home);
    host.SetMessageBoxObserver(
        [this](QMessageBox& box) { shown.push_back(box.text().toStdString()); });
  }

  std::unique_ptr<frmMain> Load(year_month_day today) {
    // The caller owns the returned window. Resetting it destroys that window before the next Load
    // makes another on the same state.
    auto window = std::make_unique<frmMain>(state, host);
    window->today = [today] { return today; };
    window->Form_Load();
    return window;
  }

  // The file, the section and the key are looked for in that order, and the first one missing
  // gives its own marker string, so a failing check shows what was absent. The value runs up to
  // the first CR or LF, or to the end of the text: for "Last Mode=1\r\n" this yields "1".
  std::string Setting(const std::string& section, const std::string& key) {
    std::string text;
    try {
      text = test::ReadFile(home.File("Zephyrdeck.ini"));
    } catch (...) {
      return "<no file>";
    }
    const std::string header = "[" + section + "]";
    size_t at = text.find(header);
    if (at == std::string::npos) return "<no section>";
    at = text.find(key + "=", at);
    if (at == std::string::npos) return "<no key>";
    at += key.size() + 1;
    return text.substr(at, text.find_first_of("\r\n", at) - at);
  }

  test::TempDir home;
  test::TestQtHost host;
  AppState state{host};
  std::vector<std::string> shown;
};

TEST_F(frmMainTest, StartsInTheLastModeAndForgetsAFolderThatIsGone) {
  // Every case expects normal mode (1). Unknown modes such as "3", "0" and "mame" fall back to it,
  // as do arcade and Mame modes that cannot start.
  fs::create_directory(home.Path() / "roms");
  struct Case {
    const char* lastMode;
    std::string lastFolder;
    int mode;
    std::string folder;
  } cases[] = {
      {"1", home.Folder() + "roms/", 1, home.Folder() + "roms/"},
      {"1", home.Folder() + "deleted/", 1, ""},
      {"3", home.Folder() + "roms/", 1, home.Folder() + "roms/"},
      {"0", "", 1, ""},
      {"mame", "", 1, ""},
      // Arcade mode without a set asks for one; Cancel leaves the list in normal mode.
      {"2", "", 1, ""},
      // Mame mode without a Mame program says so and leaves the list in normal mode.
      {"4", "", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lastMode) + " " + c.lastFolder);
    test::WriteFile(home.File("Zephyrdeck.ini"),
                    "[Preferences]\r\nLast Mode=" + std::string(c.lastMode) +
                        "\r\nLast Folder=" + c.lastFolder + "\r\n");
    // The stale value makes sure each case's folder comes from its own load, never left over from
    // the case before.
    state.currentFolder = "stale";
    // Only these two modes raise a box: arcade mode asks for a set, answered Cancel, and Mame mode
    // gives a notice, answered OK.
    if (std::string(c.lastMode) == "2") host.QueueAnswer(kIdCancel);
    if (std::string(c.lastMode) == "4") host.QueueAnswer(kIdOk);
    auto window = Load(kFriday);
    EXPECT_EQ(state.listMode, c.mode);
    if (c.mode == 1) {
      EXPECT_EQ(state.currentFolder, c.folder);
    }
    EXPECT_TRUE(window->isVisible());
    // The title says where the list is.
    const std::string place = c.mode == 4        ? "Mame - "
                              : c.mode == 2      ? ""
                              : c.folder.empty() ? "My Computer - "
                                                 : c.folder + " - ";
    EXPECT_EQ(window->windowTitle().toStdString(), place + "Zephyrdeck");
    // shuttingDown is set around the close so the close asks no exit question. It is cleared again
    // so the next case loads as normal.
    state.shuttingDown = true;
    window->close();
    state.shuttingDown = false;
    EXPECT_TRUE(window->Unloaded());
    if (c.mode == 1) {
      EXPECT_EQ(Setting("Preferences", "Last Folder"), c.folder)
          << "a deleted folder is written back empty";
    }
    EXPECT_EQ(Setting("Preferences", "Last Mode"), std::to_string(c.mode));
  }
  // The arcade question, then the word that Mame is not set up.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].rfind("You haven't opened a file using Arcade mode before", 0), 0u);
  EXPECT_EQ(shown[1].rfind("Sorry, Mame isn't set up properly!", 0), 0u) << shown[1];
}

// With no update location in the settings, no question is asked, yet LastCheck is still written,
// day first.
TEST_F(frmMainTest, WithoutAnUpdateServiceNoSaturdayQuestionIsAskedButTheDateIsRecorded) {
  auto window = Load(kSaturday);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Setting("Updates", "LastCheck"), "12-12-2026");
}

TEST_F(frmMainTest, TheSaturdayQuestionIsAskedAtMostOnceADay) {
  // Setting an update location is what makes the Saturday question possible.
  WriteProfileKey(state, home.File("Zephyrdeck.ini"), "Updates", "Datafile Location",
                  "https://updates.example/zephyrdeck.zdd");
  host.QueueAnswer(kIdNo);
  auto first = Load(kSaturday);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "It's Saturday, do you want to read the notice board for Zephyrdeck?");
  EXPECT_EQ(Setting("Updates", "LastCheck"), "12-12-2026") << "a No still records the date";
  // Each window is destroyed before the next load, so two windows never share the state.
  first.reset();

  auto second = Load(kSaturday);
  EXPECT_EQ(shown.size(), 1u) << "not asked again the same day";
  second.reset();
  auto friday = Load(kFriday);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(Setting("Updates", "LastCheck"), "12-12-2026");
}

// There are three exits: No stays open; Yes and then Cancel to the layout question stays open; Yes
// and then No shuts down. By then `shown` holds the exit question twice and the layout question
// once.
TEST_F(frmMainTest, TheExitButtonAsksAndShutsDownOnYes) {
  auto window = Load(kFriday);
  cGlCb* exit = window->Button("cGlCbExit");
  ASSERT_NE(exit, nullptr);
  auto click = [&] {
    // The pointer enters the button before the press, as with a real click.
    test::SendMouse(*exit, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    test::SendMouse(*exit, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    test::SendMouse(*exit, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
  };
  host.QueueAnswer(kIdNo);
  click();
  EXPECT_EQ(shown, std::vector<std::string>{"Are you sure you want to exit?"});
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(state.shuttingDown);

  // A changed layout adds the save question after Yes to exiting.
  state.bSkinChanged = true;
  host.QueueAnswer(kIdYes);
  host.QueueAnswer(kIdCancel);
  click();
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2],
            "You've changed the current skin's layout, but you haven't saved your changes.\n\n"
            "Do you wish to save the current layout?");
  EXPECT_TRUE(window->isVisible()) << "Cancel stays";

  host.QueueAnswer(kIdYes);
  host.QueueAnswer(kIdNo);
  click();
  EXPECT_TRUE(state.shuttingDown);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->Unloaded());
  // The shutdown writes the mode the list was in.
  EXPECT_EQ(Setting("Preferences", "Last Mode"), "1");
}

TEST_F(frmMainTest, TheProgramMenusExitEntryIsTheExitCommand) {
  auto window = Load(kFriday);
  ASSERT_FALSE(window->ProgramMenu().actions().isEmpty());
  // The last entry of the program menu is Exit, and it asks the same exit question as the button.
  QAction* exit = window->ProgramMenu().actions().back();
  EXPECT_EQ(exit->text(), "E&xit");
  host.QueueAnswer(kIdNo);
  exit->trigger();
  EXPECT_EQ(shown, std::vector<std::string>{"Are you sure you want to exit?"});
  EXPECT_TRUE(window->isVisible());
  host.QueueAnswer(kIdYes);
  exit->trigger();
  EXPECT_TRUE(state.shuttingDown);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(frmMainTest, ShiftAltRightPressOnTheMinimiseBoxTellsThereIsNoDebugList) {
  auto window = Load(kFriday);
  cGlCb* box = window->Button("cGlCbMinimize");
  ASSERT_NE(box, nullptr);
  // The OK answers the notice, and the window stays open afterwards.
  host.QueueAnswer(kIdOk);
  test::SendMouse(*box, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton,
                  Qt::ShiftModifier | Qt::AltModifier);
  test::SendMouse(*box, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton,
                  Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(shown, std::vector<std::string>{
                       "Sorry, Zephyrdeck has been compiled with debugging stuff omitted, so you "
                       "can't see the debugging output list."});
  EXPECT_TRUE(window->isVisible());
}

TEST_F(frmMainTest, ThePointerOnAButtonPutsItsHintOnTheStatusLine) {
  auto window = Load(kFriday);
  const struct {
    const char* button;
    const char* hint;
  } rows[] = {
      {"cGlCbProgram", "Program options, About, Exit, and Help!"},
      {"cGlCbEmulators", "Select your emulator here!"},
      {"cGlCbRoms", "Switch between Normal, Arcade and Mame mode."},
      {"cGlCbGo", "Shortcuts to folders and arcade files."},
      {"cGlCbConfig", "Configure settings for a rom."},
      {"cGlCbPlugins", "Run plugins from here."},
      {"cGlCbMedia", "Set screenshots and sounds"},
      {"cGlCbDetails", "Misc. stuff."},
      {"cGlCbMyComputer", "Shows all the drives in your PC."},
      {"cGlCbUpDir", "Goes back a folder"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    cGlCb* button = window->Button(row.button);
    ASSERT_NE(button, nullptr);
    // The status line is cleared first, so a hint left over from the last button cannot pass the
    // check.
    window->lblStatus()->clear();
    test::SendMouse(*button, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window->lblStatus()->text().toStdString(), row.hint);
    // Moving the pointer to (-5,-5) takes it off the button, before the next one is entered.
    test::SendMouse(*button, QEvent::MouseMove, QPoint(-5, -5), Qt::NoButton, Qt::NoButton);
  }
  // The window's own boxes have none.
  for (const char* box : {"cGlCbMinimize", "cGlCbExit"}) {
    SCOPED_TRACE(box);
    // The "before" text proves that entering the window's own boxes writes nothing to the status
    // line.
    window->lblStatus()->setText("before");
    test::SendMouse(*window->Button(box), QEvent::MouseMove, QPoint(3, 3), Qt::NoButton,
                    Qt::NoButton);
    EXPECT_EQ(window->lblStatus()->text(), "before");
    test::SendMouse(*window->Button(box), QEvent::MouseMove, QPoint(-5, -5), Qt::NoButton,
                    Qt::NoButton);
  }
}

TEST_F(frmMainTest, ShutDownClosesEveryWindowAndUnloadsOnce) {
  auto window = Load(kFriday);
  QWidget other;
  other.show();
  // The shutdown hides the window and every other top-level widget as well.
  window->ShutDownProgram();
  EXPECT_FALSE(other.isVisible());
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->Unloaded());
  // The settings file is emptied so a second unload would show as new text. Its staying empty
  // proves the second exit wrote nothing.
  test::WriteFile(home.File("Zephyrdeck.ini"), "");
  window->ShutDownProgram();  // a second exit while the first is under way
  EXPECT_EQ(test::ReadFile(home.File("Zephyrdeck.ini")), "") << "the unload ran once";
}

// An exit from outside shows no box but still saves the current folder, and the state keeps the
// same host.
TEST_F(frmMainTest, EndingFromOutsideAsksNothingAndSaves) {
  auto window = Load(kFriday);
  state.currentFolder = home.Folder();
  window->ShutDownWithoutQuestions();
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(Setting("Preferences", "Last Folder"), home.Folder());
  EXPECT_EQ(&state.GetHost(), &host);
}

TEST_F(frmMainTest, TheSetupDialogOpensAfterTheMenuAndExitClosesItWhileTheTimerWaits) {
  auto window = Load(kFriday);
  QPointer<QWidget> dialog;
  bool ownerDisabled = false;
  int afterSetup = 0;
  // The hook stands in for the real dialog. Its timer ends the program 50 ms after the dialog
  // exists, and first records whether the main window was disabled while waiting.
  window->createSetupDialog = [&](QWidget&) {
    dialog = new QWidget;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(50, [&] {
      ownerDisabled = !window->isEnabled();
      window->ShutDownProgram();
    });
    return dialog.data();
  };
  window->afterSetupDialog = [&] { ++afterSetup; };
  window->mnuProgramSetup_Click();
  // The menu click only starts tmrSetup, so no dialog exists yet. The QPointer also turns null
  // once the dialog, deleted on close, is gone.
  EXPECT_FALSE(dialog) << "the dialog waits for the timer";
  ASSERT_TRUE(test::WaitFor([&] { return state.shuttingDown; }, 5000));
  EXPECT_TRUE(ownerDisabled);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(!dialog || !dialog->isVisible());
  // Because the program ended while the dialog was open, the after-setup step never runs and the
  // setup timer is left stopped.
  EXPECT_EQ(afterSetup, 0);
  EXPECT_FALSE(window->tmrSetup().isActive());
}

TEST_F(frmMainTest, TheMainWindowIsItsPictureCentredInTheWorkArea) {
  auto window = Load(kFriday);
  EXPECT_EQ(window->size(), window->BackgroundPicture().size());
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  const QRect area = window->screen()->availableGeometry();
  // A tolerance of 1 pixel allows for integer rounding of the two centres.
  EXPECT_LE(std::abs(window->geometry().center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(window->geometry().center().y() - area.center().y()), 1);
  // The default skin's roomy places.
  EXPECT_EQ(window->lblStatus()->geometry(), QRect(116, 646, 984, 15));
  EXPECT_EQ(window->Button("cGlCbProgram")->geometry(), QRect(16, 112, 74, 70));

  const QImage shot = window->grab().toImage();
  test::SaveScreenshot(shot, "zephyrdeck-main");
  // The project's own picture, not a plain box: the background has many colours.
  QSet<QRgb> colours;
  // Every 7th pixel in each direction is sampled. More than 50 distinct colours rules out a plain
  // filled box.
  for (int y = 0; y < shot.height(); y += 7)
    for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 50);
}

TEST_F(frmMainTest, ASecondCopyEndsAtOnceWithoutWritingItsSettings) {
  test::TempDir runtime;
  // The first instance holds the lock for the second/ home, so the Main call below finds it taken.
  clsSingleInstance first(runtime.Path().string(), home.Folder() + "second/");
  ASSERT_TRUE(first.TryAcquire());
  FrontEndSetup setup;
  setup.args = {"--home", home.Folder() + "second/", "/SILENT"};
  setup.lockFolder = runtime.Path().string();
  setup.configFolder = home.Folder() + "second-config/";
  // With the event loop off, Main returns once its start-up is done.
  setup.runEventLoop = false;
  EXPECT_EQ(Main(setup), 0);
  // The second copy ends with 0 but writes no zd3x.ini, creates no home folder and leaves no
  // window shown.
  EXPECT_FALSE(fs::exists(home.Path() / "second-config" / "zd3x.ini"));
  EXPECT_FALSE(fs::exists(home.Path() / "second"));
  for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

TEST_F(frmMainTest, TheFirstCopyWritesWhereThePluginsFindIt) {
  test::TempDir runtime;
  FrontEndSetup setup;
  setup.args = {"--home", home.Folder() + "first", "/silent"};
  setup.lockFolder = runtime.Path().string();
  setup.configFolder = home.Folder() + "first-config";
  setup.runEventLoop = false;
  EXPECT_EQ(Main(setup), 0);
  EXPECT_NE(
      test::ReadFile(home.File("first-config/zd3x.ini")).find("AppDir=" + home.Folder() + "first/"),
      std::string::npos);
  // The first copy also builds the Configuration/Arcade folder under its home.
  EXPECT_TRUE(fs::is_directory(home.Path() / "first" / "Configuration" / "Arcade"));
}

}  // namespace
}  // namespace zd
