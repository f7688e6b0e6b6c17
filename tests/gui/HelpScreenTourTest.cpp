// The help window, the help contents, the About window and the big-skin picture in each
// shipped skin, opened over the main window on the demo home as a user sees them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "SkinTour.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmAbout.h"
#include "app/frmMainHelp.h"
#include "app/frmResEgg.h"
#include "details/frmAssist.h"
#include "details/frmQA.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

using test::SkinRow;

class HelpScreenTourTest : public test::SkinTourTest {
 protected:
  // Closing a main window larger than the offscreen screen shows the picture first.
  test::WindowsExpected egg_{"zd::frmResEgg"};
};

TEST_P(HelpScreenTourTest, EveryHelpWindow) {
  clsAssistMode& help = window->Help();
  host_.QueueAnswer(kIdOk);
  help.mnuProgramAssist()->trigger();
  frmAssist* assist = help.Assist();
  ASSERT_NE(assist, nullptr);
  // A page's worth where the screen has room; never below its smallest size.
  EXPECT_GE(assist->width(), std::min(600, assist->screen()->availableGeometry().width()));
  EXPECT_GE(assist->height(), std::min(400, assist->screen()->availableGeometry().height()));
  bool loaded = false;
  QObject::connect(assist->webAssist(), &HtmlView::navigationComplete, [&] { loaded = true; });
  test::WaitFor([&] { return loaded; }, 10000);
  QTest::qWait(300);
  test::KeepPicture(assist->grab().toImage(), GetParam(), "help-assist", 30);

  help.mnuProgramQuery_Click();
  frmQA* qa = help.QA();
  ASSERT_NE(qa, nullptr);
  EXPECT_GE(qa->width(), std::min(600, qa->screen()->availableGeometry().width()));
  EXPECT_GE(qa->height(), std::min(400, qa->screen()->availableGeometry().height()));
  QTest::keyClicks(qa->txtQuery(), "how skin");
  QApplication::processEvents();
  const QImage contents = qa->grab().toImage();
  auto* prompt = qa->findChild<QLabel*>("lblPrompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_GT(test::BandContrast(contents, prompt->geometry(), 9), 0.45);
  test::KeepPicture(contents, GetParam(), "help-contents", 30);

  frmAbout about(state_, SkinPicture("frmAbout"));
  about.show();
  QTest::qWait(1200);
  const QImage shownAbout = about.grab().toImage();
  EXPECT_GT(test::BandContrast(shownAbout, about.lblVersion()->geometry(), 9), 0.45);
  test::KeepPicture(shownAbout, GetParam(), "about", 30);
  about.close();

  frmResEgg egg(SkinPicture("frmResEgg"));
  egg.show();
  QApplication::processEvents();
  test::KeepPicture(egg.grab().toImage(), GetParam(), "bigskin", 20);
  egg.close();

  host_.QueueAnswer(kIdOk);
  help.mnuProgramAssist()->trigger();
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, HelpScreenTourTest, ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
