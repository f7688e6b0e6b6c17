// The program starts without a word on standard error, and the switches that keep the web
// engine quiet leave alone what the user chose.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "RunTool.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "app/modQuietStart.h"

namespace zd {
namespace {

TEST(QuietStart, ChromiumFlagsAddQuietLoggingAndNoGpuOnlyWhereTheUserChoseNothing) {
  struct Case {
    const char* user;
    bool openGl;
    const char* flags;
  } cases[] = {
      {"", true, "--log-level=3"},
      {"", false, "--log-level=3 --disable-gpu"},
      {"--no-sandbox", true, "--no-sandbox --log-level=3"},
      {"--enable-logging --v=1", false, "--enable-logging --v=1 --disable-gpu"},
      {"--log-level=0", true, "--log-level=0"},
      {"--use-gl=egl", false, "--use-gl=egl --log-level=3"},
      {"--disable-gpu", false, "--disable-gpu --log-level=3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    EXPECT_EQ(QuietChromiumFlags(c.user, c.openGl), c.flags);
  }
}

TEST(QuietStart, LoggingRulesAreTheUsersWhenSet) {
  EXPECT_EQ(QuietLoggingRules("*.debug=true"), "*.debug=true");
  const std::string quiet = QuietLoggingRules("");
  EXPECT_NE(quiet.find("qt.webenginecontext.info=false"), std::string::npos);
  EXPECT_NE(quiet.find("qt.webenginecontext.debug=false"), std::string::npos);
}

TEST(QuietStart, TheProgramStartsOnADemoHomeAndEndsWithNothingOnStandardError) {
  test::TempDir user;
  const std::string home = user.File("home");
  const test::ToolResult made = test::RunZdtoolWithoutShell({"demo-home", home});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  test::TempDir runtime;  // private to the user, as the session's own is

  bool asked = false;
  int looks = 0;
  test::RunOptions options;
  options.environment = {
      "HOME=" + user.Folder(), "XDG_CONFIG_HOME=" + user.File("config"),
      "XDG_DATA_HOME=" + user.File("data"), "XDG_RUNTIME_DIR=" + runtime.Path().string(),
      "QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy",
      // The tests run as root, where Chromium's sandbox cannot: the flag
      // turns it off without the notice the variable prints.
      "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox", "QTWEBENGINE_DISABLE_SANDBOX", "QT_LOGGING_RULES"};
  options.whileRunning = [&](pid_t pid) {
    if (!asked && test::HandlesTerminate(pid)) {
      asked = true;
      ::kill(pid, SIGTERM);  // as a logout would: it saves and ends
    } else if (++looks == 1200) {
      ::kill(pid, SIGKILL);  // two minutes without a window: fails below
    }
  };
  const test::ToolResult run = test::RunProgram(ZD_ZEPHYRDECK_PATH, {"--home", home}, options);
  EXPECT_TRUE(asked) << "the main window never came up";
  EXPECT_EQ(run.endedBySignal, 0);
  EXPECT_EQ(run.exitCode, 0);
  // On the offscreen platform Chromium's GPU thread finds no OpenGL at all and says so before
  // its logging switches apply; under a real X server that line does not come either.
  std::string err = run.err;
  const std::string noOpenGl = "No suitable graphics backend found\n\n";
  if (err.rfind(noOpenGl, 0) == 0) err.erase(0, noOpenGl.size());
  EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace zd
