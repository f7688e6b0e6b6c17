#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "shell/StatusSteps.h"
#include "shell/ZdError.h"

namespace zd {
namespace {

// A loader's steps: each failure is reported under the loader's location and the next step
// still runs; a status step shows its text and lets the windows draw it.
TEST(StatusSteps, EachStepReportsUnderTheLocationAndTheLoaderGoesOn) {
  test::ScriptedHost host;
  AppState state(host);
  const StatusSteps step(state, "frmMain.LoadSomething");
  std::vector<std::string> ran;

  step.Status("Reading...");
  EXPECT_TRUE(step([&] { ran.push_back("first"); }));
  EXPECT_FALSE(step([&] {
    ran.push_back("second");
    throw ZdError(53, "File not found");
  }));
  EXPECT_TRUE(step([&] { ran.push_back("third"); }));
  step.Status("Done!");

  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(host.statusTexts, (std::vector<std::string>{"Reading...", "Done!"}));
  EXPECT_EQ(host.doEventsCalls, 2);
  const std::vector<test::RecordedMessage> shown = host.TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("frmMain.LoadSomething"), std::string::npos) << shown[0].text;
  EXPECT_NE(shown[0].text.find("Error Number: 53"), std::string::npos) << shown[0].text;
}

}  // namespace
}  // namespace zd
