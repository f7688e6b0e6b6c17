/*
 * Tests the exit path. ConfirmExit shows scripted questions through the host and calls one of two
 * save callbacks depending on the answers. ShutDown closes windows through a WindowCloser, pumping
 * host events between rounds until none is open. Both run against a ScriptedHost that queues the
 * answers and records each message, DoEvents call and sound event.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "shell/modShutDown.h"

namespace zd {
namespace {

// A WindowCloser that counts calls. refusals sets how many CloseAllWindows rounds pass before
// AnyWindowOpen reports that every window has gone.
class CountingWindows : public WindowCloser {
 public:
  void CloseMainWindows() override { ++mainClosed; }
  void CloseAllWindows() override {
    ++allClosed;
    if (refusals > 0) --refusals;
  }
  bool AnyWindowOpen() override { return refusals > 0; }

  int mainClosed = 0;
  int allClosed = 0;
  int refusals = 0;  // closing rounds until the last window has gone
};

TEST(ConfirmExit, AsksAndHonoursEachAnswer) {
  // The questions word for word.
  const std::string animation =
      "Sorry, you can't exit at this time because window animation's taking place.\n\n"
      "Wait for it to stop, then exit.";
  const std::string sure = "Are you sure you want to exit?";
  const std::string save =
      "You've changed the current skin's layout, but you haven't saved your changes.\n\n"
      "Do you wish to save the current layout?";
  // Each case queues its answers in the order the questions are asked. It lists the texts expected
  // and how many times each save callback must run. savedAs runs for a skin outside the program
  // folder, and savedHere for a skin in it.
  struct Case {
    const char* name;
    bool animation;
    bool bSkinChanged;
    std::string SkinFolder;
    std::vector<int> answers;
    std::vector<std::string> expectedTexts;
    bool exits;
    int savedAs;
    int savedHere;
  } cases[] = {
      {"animation refuses", true, false, "/zd/", {}, {animation}, false, 0, 0},
      {"No stays", false, false, "/zd/", {kIdNo}, {sure}, false, 0, 0},
      {"Yes exits", false, false, "/zd/", {kIdYes}, {sure}, true, 0, 0},
      {"changed skin, Cancel stays",
       false,
       true,
       "/zd/",
       {kIdYes, kIdCancel},
       {sure, save},
       false,
       0,
       0},
      {"changed skin, No exits unsaved",
       false,
       true,
       "/zd/",
       {kIdYes, kIdNo},
       {sure, save},
       true,
       0,
       0},
      {"changed skin in program folder, Yes saves there",
       false,
       true,
       "/ZD",
       {kIdYes, kIdYes},
       {sure, save},
       true,
       0,
       1},
      {"changed skin elsewhere, Yes asks for a file",
       false,
       true,
       "/zd/Skins/Blue/",
       {kIdYes, kIdYes},
       {sure, save},
       true,
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedHost host;
    AppState state(host);
    state.appDir = "/zd/";
    state.SkinFolder = c.SkinFolder;
    state.windowAnimation = c.animation;
    state.bSkinChanged = c.bSkinChanged;
    for (int answer : c.answers) host.Answer(answer);
    int savedAs = 0;
    int savedHere = 0;
    ExitSkinActions skin{[&] { ++savedAs; }, [&] { ++savedHere; }};

    EXPECT_EQ(ConfirmExit(state, skin), c.exits);
    auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), c.expectedTexts.size());
    for (size_t i = 0; i < messages.size(); ++i) {
      EXPECT_EQ(messages[i].text, c.expectedTexts[i]);
      EXPECT_EQ(messages[i].title, "Zephyrdeck");
    }
    // The animation refusal is only an OK notice, so it must stop before the exit question is
    // asked. Otherwise the first message is the Yes/No question, and a second one is the
    // Yes/No/Cancel save question.
    if (c.animation) {
      EXPECT_EQ(messages[0].style, kMbOk | kMbExclamation);
    } else {
      EXPECT_EQ(messages[0].style, kMbYesNo | kMbQuestion);
    }
    if (messages.size() > 1) {
      EXPECT_EQ(messages[1].style, kMbYesNoCancel | kMbQuestion);
    }
    EXPECT_EQ(savedAs, c.savedAs);
    EXPECT_EQ(savedHere, c.savedHere);
  }
}

TEST(ShutDown, ClosesTheMainWindowsOnceEvenWhenCalledAgain) {
  test::ScriptedHost host;
  AppState state(host);
  CountingWindows windows;
  windows.refusals = 3;  // a window that needs three rounds to go

  ShutDown(state, windows);
  EXPECT_TRUE(state.shuttingDown);
  EXPECT_TRUE(state.windowsClosed);
  EXPECT_EQ(windows.mainClosed, 1);
  EXPECT_EQ(windows.allClosed, 3);
  // With refusals at 3, the first two rounds leave a window open (2, then 1), and each is followed
  // by two DoEvents calls, giving 4. The third round brings refusals to 0 and no more pumping
  // follows.
  EXPECT_EQ(host.doEventsCalls, 4);  // twice after each round that left a window open
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventShutdown});

  // shuttingDown is already set, so the second call must neither close the main windows again nor
  // play the shutdown sound a second time.
  ShutDown(state, windows);  // a second exit while the first is under way
  EXPECT_EQ(windows.mainClosed, 1);
  EXPECT_EQ(host.soundEvents.size(), 1u);
}

TEST(ShutDown, GivesUpOnAWindowThatNeverCloses) {
  test::ScriptedHost host;
  AppState state(host);
  CountingWindows windows;
  // The window never closes within any number of rounds a test can wait for. ShutDown must still
  // return, after more than one round but with the main windows closed only once.
  windows.refusals = 1'000'000;
  ShutDown(state, windows);
  EXPECT_EQ(windows.mainClosed, 1);
  EXPECT_GT(windows.allClosed, 1);
}

}  // namespace
}  // namespace zd
