/*
 * Tests the message helpers, all of which go through the AppState's host. A ScriptedHost records
 * each message box with its text, title and style, along with sound events and timed notices, and
 * returns answers queued with Answer. The checks cover the title derived from the executable name,
 * the fixed nine-line error report and when it plays the error sound, the system's error texts,
 * and RunStep, which turns a thrown ZdError into a report unless its number is listed.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

TEST(StandardTitle, IsTheExecutableNameInLowerCaseWithCapitalFirstLetter) {
  // The title keeps only the file name without folder or extension, in lower case with a capital
  // first letter; for example, ZEPHYRDECK 3X.EXE gives Zephyrdeck 3x.
  struct Case {
    const char* exe;
    const char* title;
  } cases[] = {
      {"zephyrdeck", "Zephyrdeck"},
      {"ZEPHYRDECK 3X.EXE", "Zephyrdeck 3x"},
      {"/usr/bin/zephyrdeck", "Zephyrdeck"},
      {"snes9x-keyplug", "Snes9x-keyplug"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    EXPECT_EQ(StandardTitle(c.exe), c.title);
  }
}

TEST(ShowMessage, FillsAnEmptyTitleAndCapitalisesEveryTitle) {
  test::ScriptedHost host;
  AppState state(host);
  state.exeName = "ZEPHYRDECK 3X.EXE";

  // ShowMessage rewrites the caller's title: a given title gets a capital first letter, and an
  // empty one becomes the standard title built from exeName.
  std::string title = "error!";
  ShowMessage(state, "one", kMbOk, title);
  EXPECT_EQ(title, "Error!");
  std::string empty;
  ShowMessage(state, "two", kMbOk | kMbInformation, empty);
  EXPECT_EQ(empty, "Zephyrdeck 3x");

  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].title, "Error!");
  EXPECT_EQ(messages[1].title, "Zephyrdeck 3x");
  EXPECT_EQ(messages[1].style, kMbOk | kMbInformation);
}

TEST(ShowMessage, ReturnsThePersonsAnswer) {
  test::ScriptedHost host;
  AppState state(host);
  host.Answer(kIdNo);
  // The queued answer is returned as the box's result.
  EXPECT_EQ(ShowMessage(state, "Sure?", kMbYesNo | kMbQuestion), kIdNo);
  host.TakeMessages();
}

TEST(ReportError, ShowsTheNineLinesAndPlaysTheErrorSoundUnlessShuttingDown) {
  struct Case {
    const char* location;
    bool shuttingDown;
    const char* functionLine;
    bool sound;
  } cases[] = {
      {"frmMain.LoadRoms", false, "Function: frmMain.LoadRoms", true},
      {"", false, "Function: Not specified", true},
      {"frmMain.Form_Load", true, "Function: frmMain.Form_Load", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    test::ScriptedHost host;
    AppState state(host);
    state.shuttingDown = c.shuttingDown;
    ReportError(state, c.location, ZdError(53, "File not found"));
    auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The nine lines are joined with CRLF, with blank lines between the heading, Details, the
    // function, the number and the description.
    EXPECT_EQ(messages[0].text,
              std::string("An error has occured in Zephyrdeck\r\n\r\nDetails:\r\n") +
                  c.functionLine +
                  "\r\n\r\nError Number: 53\r\n\r\nError Description:\r\nFile not found\r\n");
    EXPECT_EQ(messages[0].style, kMbOk | kMbCritical);
    EXPECT_EQ(messages[0].title, "Zephyrdeck");
    EXPECT_EQ(host.soundEvents, c.sound ? std::vector<int>{kSoundEventError} : std::vector<int>{});
  }
}

TEST(ReportApiError, AlwaysPlaysTheSoundAndShowsTheSystemText) {
  test::ScriptedHost host;
  AppState state(host);
  // shuttingDown is set to show that ReportApiError plays its sound even then, unlike ReportError.
  state.shuttingDown = true;
  // The description is the system's own text for code 2.
  ReportApiError(state, "modShelling.Launch", 2);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("Windows reported an error in calling the API:\r\n"),
            std::string::npos);
  EXPECT_NE(messages[0].text.find("Error Number: 2\r\n"), std::string::npos);
  EXPECT_NE(messages[0].text.find("Error Description:\r\nNo such file or directory\r\n"),
            std::string::npos);
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventError});
}

TEST(ReportErrorWithoutSound, ShowsTheSameReportSilently) {
  test::ScriptedHost host;
  AppState state(host);
  // The same error goes through ReportError on a separate host, to compare the texts.
  ReportErrorWithoutSound(state, "", ZdError(5, "Invalid procedure call"));
  test::ScriptedHost reference;
  AppState referenceState(reference);
  ReportError(referenceState, "", ZdError(5, "Invalid procedure call"));
  auto messages = host.TakeMessages();
  auto expected = reference.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, expected.at(0).text);
  EXPECT_EQ(messages[0].style, kMbOk | kMbCritical);
  EXPECT_TRUE(host.soundEvents.empty());
}

TEST(ShowTimedMessage, PlaysTheNoticeSoundThenShowsTheNotice) {
  test::ScriptedHost host;
  AppState state(host);
  ShowTimedMessage(state, "Sorry, this isn't available at the moment.");
  // The notice sound is played, and the text goes to the host's list of timed notices rather than
  // to a message box.
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventShowWindow});
  EXPECT_EQ(host.timedMessages,
            std::vector<std::string>{"Sorry, this isn't available at the moment."});
}

TEST(GetApiErrorText, IsEmptyForACodeWithoutSystemText) {
  // A code the system has no text for gives "".
  EXPECT_EQ(GetApiErrorText(99999), "");
  EXPECT_EQ(GetApiErrorText(13), "Permission denied");
}

TEST(RunStep, ReportsAFailureAndPassesNamedNumbersSilently) {
  test::ScriptedHost host;
  AppState state(host);
  // A step that returns normally gives true and shows nothing.
  EXPECT_TRUE(RunStep(state, "x.Y", [] {}));
  // A ZdError whose number is in the list gives false without any message.
  EXPECT_FALSE(RunStep(state, "x.Y", [] { throw ZdError(53, "File not found"); }, {52, 53, 54}));
  host.ExpectNoMoreMessages();
  // A number outside the list is reported the way ReportError does it, and false is still
  // returned.
  EXPECT_FALSE(RunStep(state, "x.Y", [] { throw ZdError(61, "Disk full"); }, {52, 53, 54}));
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("Error Number: 61"), std::string::npos);
}

}  // namespace
}  // namespace zd
