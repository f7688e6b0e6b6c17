/*
 * Tests for the About window, its scrolling credits and the picture shown when the main window is
 * bigger than its screen. ReadCredits is checked on files that are missing, not text, blank, or
 * use different line breaks and encodings. clsCreditsArc is checked for its offset, which wraps at
 * LoopLength, and for its drawing. The frmAbout tests check the version label, an animation that
 * runs only while the window is shown, the fps label, and closing with Escape. ShowAboutWindow
 * must disable its owner and play one sound. The last tests send Alt+F4 and a close request to the
 * main window, watching for frmResEgg before the exit question.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "UnexpectedDialogGuard.h"
#include "app/clsCreditsArc.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmResEgg.h"
#include "shell/SoundEvents.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

TEST(CreditsFile, ReadsLinesAndSaysWhatIsWrongWithABadFile) {
  test::GuiApp();
  test::TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;  // "<none>" writes no file
    QStringList lines;
  };
  const Case cases[] = {
      {"missing", "<none>", {"Credits.txt is missing from the program folder."}},
      {"binary",
       std::string("PK\x03\x04\0\0\x14\0", 8) + "data",
       {"Credits.txt in the program folder is not a text file."}},
      {"empty", "\r\n\r\n", {"Credits.txt is empty."}},
      {"CR LF lines", "One\r\nTwo\r\n\r\nThree\r\n", {"One", "Two", "", "Three"}},
      {"LF and no last break", "One\nTwo", {"One", "Two"}},
      {"Windows-1252", "Caf\xe9\r\n", {QString::fromUtf8("Caf\xc3\xa9")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes its own file in the shared folder, so one case's bytes never reach another
    // case's read.
    const std::string path = dir.File(std::string(c.name) + ".txt");
    if (c.bytes != "<none>") test::WriteFile(path, c.bytes);
    EXPECT_EQ(clsCreditsArc::ReadCredits(path), c.lines);
  }
}

TEST(CreditsArc, MovesAlongAndStartsOver) {
  test::GuiApp();
  clsCreditsArc arc({"One", "Two", "Three"}, QFont(), Qt::white);
  EXPECT_EQ(arc.LineCount(), 3);
  QImage first(400, 200, QImage::Format_ARGB32_Premultiplied);
  first.fill(Qt::black);
  QImage later = first;
  const double start = arc.Offset();
  // Advance takes milliseconds: 2000 ms moves the offset by twice kSpeedPixelsPerSecond, wrapped
  // into the loop length by fmod.
  arc.Advance(2000);
  const double loop = arc.LoopLength();
  EXPECT_DOUBLE_EQ(arc.Offset(), std::fmod(start + 2 * clsCreditsArc::kSpeedPixelsPerSecond, loop));
  {
    QPainter painter(&first);
    arc.Paint(painter, QRectF(0, 0, 400, 200));
  }
  arc.Advance(500);
  {
    QPainter painter(&later);
    arc.Paint(painter, QRectF(0, 0, 400, 200));
  }
  // The first image was painted at 2000 ms and the later one at 2500 ms, so the two images must
  // differ.
  EXPECT_NE(first, later) << "the lines moved";
  QImage empty(400, 200, QImage::Format_ARGB32_Premultiplied);
  empty.fill(Qt::black);
  EXPECT_NE(first, empty) << "something was drawn";
  // After a whole loop the lines are back where they were.
  arc.Advance(arc.LoopLength() * 1000.0 / clsCreditsArc::kSpeedPixelsPerSecond);
  // EXPECT_NEAR allows for rounding in the long floating-point step.
  EXPECT_NEAR(arc.Offset(), std::fmod(start + 2.5 * clsCreditsArc::kSpeedPixelsPerSecond, loop),
              1e-6);
}

class AboutWindowTest : public ::testing::Test {
 protected:
  // state is built from host, which works because host is declared before state; dir comes first
  // so that appDir can point into it.
  AboutWindowTest() : state(host) {
    test::GuiApp();
    state.appDir = dir.Folder();
    // Writes four lines, which is why the window's credits report LineCount 4.
    test::WriteFile(dir.File("Credits.txt"), "Zephyrdeck\r\nQt 6\r\nSDL2_mixer\r\nlibarchive\r\n");
  }
  test::TempDir dir;
  test::ScriptedHost host;
  AppState state;
};

TEST_F(AboutWindowTest, CreditsMoveTheLabelCountsAndTheTimerStopsOnClose) {
  frmAbout about(state, QImage());
  EXPECT_EQ(about.lblVersion()->text(), QString("Zephyrdeck ") + ZD_VERSION);
  EXPECT_EQ(about.Credits().LineCount(), 4);
  // The animation starts only when the window is shown.
  EXPECT_FALSE(about.Animating());
  about.show();
  EXPECT_TRUE(about.Animating());
  const double start = about.Credits().Offset();
  const QImage before = about.grab().toImage();
  // Waits up to 5 s for the credits to move more than 5 pixels, then checks that the grabbed image
  // changed.
  ASSERT_TRUE(test::WaitFor([&] { return about.Credits().Offset() > start + 5; }, 5000));
  EXPECT_NE(about.grab().toImage(), before);
  // The label gives the frames of the last second.
  ASSERT_TRUE(test::WaitFor([&] { return about.lblFps()->text() != "0 fps"; }, 5000));
  const QString fps = about.lblFps()->text();
  ASSERT_TRUE(fps.endsWith(" fps")) << fps.toStdString();
  // chopped(4) drops the trailing " fps", leaving the count to parse.
  EXPECT_GT(fps.chopped(4).toInt(), 0);
  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_FALSE(about.isVisible());
  EXPECT_FALSE(about.Animating());
  const double stopped = about.Credits().Offset();
  // Waits 100 ms after Escape; an unchanged offset shows that the timer stopped along with the
  // window.
  QTest::qWait(100);
  EXPECT_EQ(about.Credits().Offset(), stopped);
}

TEST_F(AboutWindowTest, OpensOwnedWithTheOwnerDisabledAndItsSound) {
  test::WindowsExpected about("zd::frmAbout");
  QWidget owner;
  owner.show();
  bool ownerDisabledWhileOpen = false;
  bool okFound = false;
  // ShowAboutWindow returns only after the window closes, so this timer does the checking and
  // clicks OK 300 ms into the wait.
  QTimer::singleShot(300, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "frmAbout" && top->isVisible()) {
        ownerDisabledWhileOpen = !owner.isEnabled();
        if (auto* ok = top->findChild<cGlCb*>("cmdOK")) {
          okFound = true;
          emit ok->Click();
        }
      }
  });
  ShowAboutWindow(state, owner);
  EXPECT_TRUE(okFound);
  EXPECT_TRUE(ownerDisabledWhileOpen);
  EXPECT_TRUE(owner.isEnabled());
  // Exactly one sound event, the one for showing a window.
  EXPECT_EQ(host.soundEvents, std::vector<int>{kSoundEventShowWindow});
}

TEST(ResEgg, ComesOnlyForAWindowBiggerThanItsScreen) {
  const QSize screen(800, 600);
  struct Case {
    QSize window;
    bool egg;
  };
  // The picture comes only when one side is larger than the screen: 800x600 on an 800x600 screen
  // does not trigger it, while 801x600 or 800x601 does.
  const Case cases[] = {{{647, 490}, false},
                        {{800, 600}, false},
                        {{801, 600}, true},
                        {{800, 601}, true},
                        {{1120, 680}, true}};
  for (const Case& c : cases) {
    // Packs the size into one trace number, for example 801x600 gives 8010600.
    SCOPED_TRACE(c.window.width() * 10000 + c.window.height());
    EXPECT_EQ(frmResEgg::TooBigForScreen(c.window, screen), c.egg);
  }
}

class ResEggMainWindowTest : public ::testing::Test, protected test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }
};

TEST_F(ResEggMainWindowTest, AltF4OnASkinBiggerThanTheScreenShowsThePictureThenAsks) {
  test::WindowsExpected egg("zd::frmResEgg");
  OpenDemoHome();
  const QSize screen = window->screen()->size();
  // Makes the window 40 px larger than its screen on each side, so the picture is due.
  window->setFixedSize(screen + QSize(40, 40));
  bool eggSeen = false;
  bool eggModal = false;
  QTimer watch;
  watch.setInterval(20);
  // sendEvent does not return until the question is answered, so a 20 ms timer records whether the
  // picture appeared and was modal.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "frmResEgg" && top->isVisible()) {
        eggSeen = true;
        eggModal = top->isModal();
      }
  });
  watch.start();
  std::vector<std::string> asked;
  host_.SetMessageBoxObserver([&](QMessageBox& box) {
    asked.push_back(box.text().toStdString());
    // The picture has closed itself before the exit question comes.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "frmResEgg") {
        EXPECT_FALSE(top->isVisible());
      }
  });
  host_.QueueAnswer(kIdNo);
  QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
  QApplication::sendEvent(window.get(), &altF4);
  EXPECT_TRUE(eggSeen);
  EXPECT_TRUE(eggModal);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Are you sure you want to exit?");
  EXPECT_FALSE(state_.shuttingDown);

  // The window manager's close request (how Alt+F4 mostly arrives) counts the same.
  eggSeen = false;
  asked.clear();
  host_.QueueAnswer(kIdNo);
  // A close request must show the picture too; after No, the window stays visible.
  window->close();
  EXPECT_TRUE(eggSeen);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Are you sure you want to exit?");
  EXPECT_TRUE(window->isVisible());

  // A window that fits its screen goes straight to the question.
  eggSeen = false;
  asked.clear();
  // Now 100 px smaller than the screen, so only the question appears.
  window->setFixedSize(screen - QSize(100, 100));
  host_.QueueAnswer(kIdNo);
  QApplication::sendEvent(window.get(), &altF4);
  EXPECT_FALSE(eggSeen);
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
}  // namespace zd
