// The help window and the help contents on a real X screen (window places show only there):
// this program runs itself again under an X server of the test's own, where the help windows
// are opened from the main window's program menu in each shipped skin, with the main window in
// the middle of the screen and at either edge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>
#include <QTest>
#include <climits>
#include <cstdlib>

#include "GuiInput.h"
#include "GuiTestApp.h"
#include "RunTool.h"
#include "ShippedSkins.h"
#include "SkinTour.h"
#include "XvfbServer.h"
#include "app/frmMainHelp.h"
#include "details/frmAssist.h"
#include "details/frmQA.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::SkinRow;

// Set in the run under the test's X server: only there do the placement tests run.
constexpr const char* kOnScreenVariable = "ZD_TEST_HELP_ON_X_SCREEN";
// Wide enough for a help window on both sides of each skin's main window.
constexpr const char* kScreen = "2880x1800x24";

bool OnTestScreen() { return std::getenv(kOnScreenVariable) != nullptr; }

TEST(HelpWindowsPlaced, BesideTheMainWindowOnARealXScreen) {
  if (OnTestScreen()) GTEST_SKIP() << "this is the run on the X screen";
  test::XvfbServer x(kScreen);
  ASSERT_FALSE(x.Display().empty()) << x.Error();
  char self[PATH_MAX] = {};
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  test::RunOptions options;
  options.environment = {"DISPLAY=" + x.Display(), "QT_QPA_PLATFORM=xcb",
                         std::string(kOnScreenVariable) + "=1", "WAYLAND_DISPLAY"};
  const test::ToolResult run = test::RunProgram(std::string(self, length),
                                                {"--gtest_filter=*HelpWindowsOnXScreen*"}, options);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("[  PASSED  ] 3 tests"), std::string::npos) << run.out;
}

class HelpWindowsOnXScreen : public test::SkinTourTest {
 protected:
  void SetUp() override {
    if (!OnTestScreen()) GTEST_SKIP() << "runs under the X server of HelpWindowsPlaced";
    SkinTourTest::SetUp();
  }
  void TearDown() override {
    if (OnTestScreen()) SkinTourTest::TearDown();
  }

  // Chooses an entry of the program menu, opened by a click on its button.
  void ChooseFromProgramMenu(const QString& entry) {
    ASSERT_TRUE(test::ChooseFromPopup({entry}, [&] {
      test::Click(*window->Button("cGlCbProgram"));
    })) << entry.toStdString();
  }

  // Drags the window's corner grip by `by`.
  void DragGrip(QWidget& helpWindow, QPoint by) {
    auto* grip = helpWindow.findChild<QSizeGrip*>();
    ASSERT_NE(grip, nullptr);
    const QPoint at = grip->rect().center();
    test::SendMouse(*grip, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    test::SendMouse(*grip, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    test::SendMouse(*grip, QEvent::MouseMove, at + by, Qt::NoButton, Qt::LeftButton);
    test::SendMouse(*grip, QEvent::MouseButtonRelease, at + by, Qt::LeftButton, Qt::NoButton);
  }
};

enum class Side { Right, Left, Over };

// Where `frame` lies against the main window's `main` frame.
Side SideOf(const QRect& frame, const QRect& main) {
  if (frame.left() == main.right() + 1) return Side::Right;
  if (frame.right() == main.left() - 1) return Side::Left;
  return Side::Over;
}

const char* Name(Side side) {
  return side == Side::Right ? "right" : side == Side::Left ? "left" : "over";
}

TEST_P(HelpWindowsOnXScreen, OpenBesideTheMainWindowAtAPageSize) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  const QRect area = window->screen()->availableGeometry();
  // Room for both, grown by the grips of the cases before.
  ASSERT_GE(area.width(), 2 * (640 + 3 * 40) + window->frameGeometry().width());
  struct Case {
    const char* name;
    int mainLeft;   // where the main window is put
    Side assist;    // where the help window opens
    Side contents;  // where the help contents open
  };
  const int middle = area.left() + (area.width() - window->frameGeometry().width()) / 2;
  const int rightEdge = area.right() + 1 - window->frameGeometry().width();
  const Case cases[] = {
      // Room on both sides: the help window takes the right, the contents the left.
      {"middle", middle, Side::Right, Side::Left},
      // One side only: the contents go over the main window, not over the help window.
      {"left-edge", area.left(), Side::Right, Side::Over},
      {"right-edge", rightEdge, Side::Left, Side::Over},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->move(c.mainLeft, area.top());
    ASSERT_TRUE(test::WaitFor([&] { return window->frameGeometry().left() == c.mainLeft; }));
    const QRect main = window->frameGeometry();

    ChooseFromProgramMenu("Help contents");
    clsAssistMode& help = window->Help();
    frmAssist* assist = help.Assist();
    frmQA* qa = help.QA();
    ASSERT_NE(assist, nullptr);
    ASSERT_NE(qa, nullptr);
    ASSERT_TRUE(test::WaitFor([&] { return assist->isVisible() && qa->isVisible(); }));
    test::WaitFor([&] { return !assist->webAssist()->url().isEmpty(); });
    QTest::qWait(400);  // the page paints

    for (QWidget* helpWindow : {static_cast<QWidget*>(assist), static_cast<QWidget*>(qa)}) {
      SCOPED_TRACE(helpWindow->objectName().toStdString());
      const QRect frame = helpWindow->frameGeometry();
      EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
      EXPECT_GE(frame.width(), 600);
      EXPECT_GE(frame.height(), 400);
    }
    EXPECT_STREQ(Name(SideOf(assist->frameGeometry(), main)), Name(c.assist));
    EXPECT_STREQ(Name(SideOf(qa->frameGeometry(), main)), Name(c.contents));
    EXPECT_FALSE(qa->frameGeometry().intersects(assist->frameGeometry()));
    if (c.contents == Side::Over) {
      EXPECT_TRUE(qa->frameGeometry().intersects(main));
    }

    test::KeepPicture(window->screen()->grabWindow(0).toImage(), GetParam(),
                      std::string("help-beside-") + c.name, 30);

    // Their corner grips resize them.
    for (QWidget* helpWindow : {static_cast<QWidget*>(assist), static_cast<QWidget*>(qa)}) {
      SCOPED_TRACE(helpWindow->objectName().toStdString());
      const QSize wanted = helpWindow->size() + QSize(40, 30);
      DragGrip(*helpWindow, QPoint(40, 30));
      EXPECT_TRUE(test::WaitFor([&] { return helpWindow->size() == wanted; }))
          << helpWindow->width() << "x" << helpWindow->height();
    }

    // Leaving assist mode closes both; the next case opens them afresh.
    test::Click(*assist->cmdClose());
    ASSERT_TRUE(test::WaitFor([&] { return !assist->isVisible() && !qa->isVisible(); }));
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, HelpWindowsOnXScreen,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
