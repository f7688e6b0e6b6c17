/*
 * Checks that a Shift plus right-click on the selected topic of the help contents lets the user
 * rename that topic and its page for this opening of the window only. The fixture writes a topic
 * index into a temporary folder. Each case queues the host's input answers and clicks a row. It
 * then checks the prompts asked, the text shown, the page that a double-click emits, and that the
 * index file keeps its bytes.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "GuiTestApp.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "details/frmQA.h"

namespace zd {
namespace {

// The help contents on its own, with a topic index built here.
class frmQATest : public ::testing::Test {
 protected:
  // state is built from host, so host must be declared before state; members are initialised in
  // declaration order.
  frmQATest() : state(host) {
    test::GuiApp();
    // The file lists Skins first, yet the test expects Skins at row 1 after Setup, so the window
    // does not keep the file's order.
    test::WriteFile(dir.File("questions_index.txt"),
                    "Question;Page\r\nSkins;skins.htm#load\r\nSetup;setup.htm\r\n");
  }

  void ShiftRightClick(frmQA& qa, int row) {
    QListWidget* list = qa.lstQueries();
    const QRect place = list->visualItemRect(list->item(row));
    // The press lands in the middle of the row's rectangle, in viewport coordinates, with Shift
    // held.
    QTest::mousePress(list->viewport(), Qt::RightButton, Qt::ShiftModifier, place.center());
  }

  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(frmQATest, ShiftRightClickEditsTheSelectedTopicForThisOpening) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, bool>> answers;
    std::string question;
    std::string page;
    size_t prompts;
  };
  // Any cancelled prompt leaves both the question and the page as loaded, and a cancelled question
  // never reaches the page prompt, hence 1 prompt.
  const Case cases[] = {
      {"both answered",
       {{"Loading skins", true}, {"skins.htm#other", true}},
       "Loading skins",
       "skins.htm#other",
       2},
      {"question cancelled", {{"ignored", false}}, "Skins", "skins.htm#load", 1},
      {"page cancelled",
       {{"Loading skins", true}, {"ignored", false}},
       "Skins",
       "skins.htm#load",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmQA qa(state, nullptr, QImage());
    qa.LoadTopics(dir.Folder());
    qa.show();
    ASSERT_EQ(qa.lstQueries()->item(1)->text().toStdString(), "Skins");  // after "Setup"
    for (const auto& [text, accepted] : c.answers) host.AnswerInput(text, accepted);
    // host outlives every round of the loop, so prompts from earlier cases are cleared before
    // counting.
    host.inputPrompts.clear();
    // Not on a question that is not selected.
    ShiftRightClick(qa, 1);
    EXPECT_TRUE(host.inputPrompts.empty());
    qa.lstQueries()->setCurrentRow(1);
    ShiftRightClick(qa, 1);
    ASSERT_EQ(host.inputPrompts.size(), c.prompts);
    EXPECT_EQ(host.inputPrompts[0], "Question is?");
    if (c.prompts > 1) {
      EXPECT_EQ(host.inputPrompts[1], "Webpage is?");
    }
    EXPECT_EQ(qa.lstQueries()->item(1)->text().toStdString(), c.question);
    QSignalSpy chosen(&qa, &frmQA::TopicChosen);
    // The signal is emitted directly instead of simulating a double-click; TopicChosen carries the
    // page of the row.
    emit qa.lstQueries()->itemDoubleClicked(qa.lstQueries()->item(1));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toString().toStdString(), c.page);
    // The index file itself is left as it was.
    EXPECT_EQ(test::ReadFile(dir.File("questions_index.txt")),
              "Question;Page\r\nSkins;skins.htm#load\r\nSetup;setup.htm\r\n");
  }
}

}  // namespace
}  // namespace zd
