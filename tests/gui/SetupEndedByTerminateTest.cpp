// The real front end under an X server of the test's own, driven by real keys and clicks: the
// first run's offer answered Yes opens the setup dialog with the emulators it found, a box is
// typed into, and SIGTERM (a logout) ends the program cleanly without writing a setup file.
// The window system shows each window's title as the program gives it, nothing added.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RunTool.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "XvfbServer.h"

namespace zd {
namespace {

// What the dialog's OK would write; Zephyrdeck.ini is left out, as the program keeps its own
// window places there on every end.
constexpr const char* kSetupFiles[] = {"Emulators.zdData", "EmuGroups.zdData", "Plugins.zdData",
                                       "Plugins.ini", "Appearances.ini"};

// Each setup file's bytes, "<missing>" for one that is not there.
std::map<std::string, std::string> SetupFiles(const std::string& home) {
  std::map<std::string, std::string> files;
  for (const char* name : kSetupFiles) {
    struct stat info {};
    files[name] =
        ::stat((home + name).c_str(), &info) == 0 ? test::ReadFile(home + name) : "<missing>";
  }
  return files;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Drives the program through xdotool on one display.
class XInput {
 public:
  explicit XInput(std::string display) : display_(std::move(display)) {}
  std::string Run(const std::string& arguments) const {
    return test::CommandOutput("DISPLAY=" + display_ + " xdotool " + arguments + " 2>/dev/null");
  }
  // The program's visible windows whose title starts with `title`.
  std::vector<std::string> Titled(pid_t pid, const std::string& title) const {
    std::vector<std::string> found;
    for (const std::string& window :
         Words(Run("search --onlyvisible --pid " + std::to_string(pid) + " ''")))
      if (Run("getwindowname " + window).rfind(title, 0) == 0) found.push_back(window);
    return found;
  }
  // A picture of one window, to see whether input changed it.
  std::string Picture(const std::string& window) const {
    return test::CommandOutput("DISPLAY=" + display_ + " import -window " + window +
                               " ppm:- 2>/dev/null");
  }

 private:
  std::string display_;
};

// A program that only says its name: enough to be found.
constexpr char kNameSayer[] = "#!/bin/sh\necho \"$0\"\n";

TEST(SetupEndedByTerminate, TheRealProgramEndsCleanlyAndWritesNoSetupFile) {
  test::XvfbServer x;
  ASSERT_FALSE(x.Display().empty()) << x.Error();
  ASSERT_FALSE(test::CommandOutput("command -v xdotool").empty())
      << "xdotool is not installed (Debian package xdotool)";
  test::TempDir user;
  const std::string home = user.File("home") + "/";
  test::TempDir programs;  // the only PATH entry and program folder: nothing of this computer
  test::WriteProgram(programs.File("mednafen"), kNameSayer);
  test::TempDir runtime;
  const XInput input(x.Display());

  enum class Step { Starting, Offered, Typed, Ended } step = Step::Starting;
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> whileOpen;
  std::string setupWindow;
  std::string setupTitle;
  int quietLooks = 0;
  int looks = 0;
  bool typedShows = false;
  test::RunOptions options;
  options.environment = {"HOME=" + user.Folder(),
                         "XDG_CONFIG_HOME=" + user.File("config"),
                         "XDG_DATA_HOME=" + user.File("data"),
                         "XDG_RUNTIME_DIR=" + runtime.Path().string(),
                         "DISPLAY=" + x.Display(),
                         "QT_QPA_PLATFORM=xcb",
                         "SDL_AUDIODRIVER=dummy",
                         "PATH=" + programs.Path().string(),
                         "ZEPHYRDECK_PROGRAM_FOLDERS=" + programs.Path().string(),
                         "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox",
                         "QTWEBENGINE_DISABLE_SANDBOX",
                         "QT_LOGGING_RULES"};
  options.whileRunning = [&](pid_t pid) {
    if (++looks == 1500) ::kill(pid, SIGKILL);  // two and a half minutes: fails below
    if (looks % 5 != 0 || step == Step::Ended || !test::HandlesTerminate(pid)) return;
    if (step == Step::Starting) {
      // The main window is up; the program folder is seeded and the offer is on its way.
      before = SetupFiles(home);
      step = Step::Offered;
      return;
    }
    const std::vector<std::string> setup = input.Titled(pid, "Setup");
    // A message box (titled by the program's name alone; the offer, then the summary of what
    // was added; the splash screen too, which takes no keys): Return is its default button,
    // Yes and OK.
    const std::vector<std::string> boxes = input.Titled(pid, "Zephyrdeck\n");
    for (const std::string& box : boxes) input.Run("windowfocus --sync " + box + " key Return");
    if (!boxes.empty()) {
      quietLooks = 0;
      return;
    }
    if (setup.empty() || ++quietLooks < 3) return;
    if (step == Step::Offered) {
      setupWindow = setup.front();
      setupTitle = input.Run("getwindowname " + setupWindow);
      const std::string untouched = input.Picture(setupWindow);
      // The Archivers page's path box (the dialog is drawn at a fixed size): it takes typing
      // whatever the setup holds.
      input.Run("mousemove --window " + setupWindow + " 80 192 click 1");
      input.Run("mousemove --window " + setupWindow + " 418 121 click 1");
      input.Run("windowfocus --sync " + setupWindow + " type --delay 20 /nowhere/x");
      typedShows = input.Picture(setupWindow) != untouched;
      step = Step::Typed;
      return;
    }
    whileOpen = SetupFiles(home);
    ::kill(pid, SIGTERM);
    step = Step::Ended;
  };
  const test::ToolResult run = test::RunProgram(ZD_ZEPHYRDECK_PATH, {"--home", home}, options);
  ASSERT_EQ(step, Step::Ended) << "the setup dialog never came up\n" << run.err;
  EXPECT_TRUE(typedShows) << "typing did not reach the dialog";
  EXPECT_EQ(setupTitle, "Setup\n");
  EXPECT_EQ(run.endedBySignal, 0);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::map<std::string, std::string> after = SetupFiles(home);
  for (const char* name : kSetupFiles) {
    SCOPED_TRACE(name);
    EXPECT_EQ(after.at(name), before.at(name));
    EXPECT_EQ(whileOpen.at(name), before.at(name));
  }
  // The program found by the first run was never stored.
  EXPECT_EQ(after.at("Emulators.zdData").find(programs.File("mednafen")), std::string::npos);
}

}  // namespace
}  // namespace zd
