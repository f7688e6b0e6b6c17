// A rom without an emulator of its own, in a group whose default emulator plays it: the pane
// names that emulator as the group's default, and Enter starts it at once while the notice
// "Zephyrdeck is using the default emulator: ..." shows beside it and closes by itself. Each
// shipped skin; with ZD_SCREENSHOT_DIR set the pane and the notice are kept as
// "<skin>-pane-group-default.png" and "<skin>-default-emulator-notice.png".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "SkinTour.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmMainLaunch.h"
#include "app/frmTimedMessage.h"
#include "browser/clsRomListView.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "launch/frmWaiting.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Writes a line per start into $ZD_LAUNCHES, then becomes a long sleep (same pid).
constexpr char kRecorder[] = R"(#!/bin/sh
echo "$$ $*" >> "$ZD_LAUNCHES"
exec sleep 30
)";

class DefaultEmulatorNoticeTest : public test::SkinTourTest {
 protected:
  // Enter starts the emulator, and the waiting window comes up over the main window.
  test::WindowsExpected waiting_{"zd::frmWaiting"};
  void SetUp() override {
    SkinTourTest::SetUp();
    launches_ = home_.File("launches.txt");
    ::setenv("ZD_LAUNCHES", launches_.c_str(), 1);
    const std::string emulator = home_.Folder() + "emu/recorder";
    test::WriteProgram(emulator, kRecorder);
    // The rom's group has two emulators; the second is its default.
    EmulatorList& list = state_.setup.emulatorLists.at(kGroupGameboy);
    list.Emulators = {{"Other", "/nonexistent/other", "other", "%rom%", ""},
                      {"Recorder", emulator, "recorder", "%rompath%%rom%", ""}};
    list.DefaultEmulator = 1;

    const std::string folder = home_.Folder() + "play/";
    fs::create_directories(folder);
    test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
    ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
    const int row = RowNamed("quest.gb");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(SelectAndWait(row));
    window->Launch().Hooks().runPostProcessPlugins = [](const PreparedLaunch&) {};
  }
  void TearDown() override {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    SkinTourTest::TearDown();
    ::unsetenv("ZD_LAUNCHES");
  }

  QString PaneText() { return test::PaneTextOf(*window); }
  bool Started() const {
    return fs::exists(launches_) && test::ReadFile(launches_).find("quest.gb") != std::string::npos;
  }

  std::string launches_;
  int pid_ = -1;
};

TEST_P(DefaultEmulatorNoticeTest, EnterStartsTheDefaultWhileTheNoticeShowsAndThePaneNamesIt) {
  ASSERT_EQ(state_.currentItem.emulator, -1) << "the rom has no emulator of its own";
  const QString pane = PaneText();
  EXPECT_TRUE(pane.contains("Recorder (group default)")) << pane.toStdString();
  EXPECT_FALSE(pane.contains("No emulator selected")) << pane.toStdString();
  test::WaitFor([] { return false; }, 300);  // let the page paint
  test::KeepPicture(window->webDetails()->grab().toImage(), GetParam(), "pane-group-default");

  // What happens, in the order it happens: the notice is watched from the moment it opens.
  std::vector<std::string> events;
  QPointer<frmTimedMessage> notice;
  bool noticeSeen = false;
  QString noticeText;
  auto watchNotice = [&] {
    if (!noticeSeen && host_.TimedMessageWindow() && host_.TimedMessageWindow()->IsOpen()) {
      notice = host_.TimedMessageWindow();
      noticeSeen = true;
      noticeText = notice->lblMessage()->text();
    }
    const bool closed = noticeSeen && (!notice || !notice->IsOpen());
    if (closed && std::find(events.begin(), events.end(), "notice closed") == events.end())
      events.push_back("notice closed");
    return closed;
  };
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, watchNotice);
  poll.start(5);
  bool watched = false;
  // Once the waiting window watches the started emulator (as the launch tests do).
  QObject::connect(&window->Launch(), &frmMainLaunch::waitingWindowShown, window.get(),
                   [&](frmWaiting* waiting) {
                     watched = true;
                     pid_ = state_.launch.processId;
                     QTimer::singleShot(0, waiting, [&, waiting] {
                       if (test::WaitFor([&] { return Started(); }, 5000))
                         events.push_back("emulator started");
                       watchNotice();
                       if (notice && notice->IsOpen())
                         test::KeepPicture(notice->grab().toImage(), GetParam(),
                                           "default-emulator-notice");
                       // Nobody touches the notice: it closes by itself.
                       test::WaitFor(watchNotice, 10000);
                       test::Click(*waiting->cGlCbClose());
                     });
                   });

  QAbstractItemView* view = window->lvwRoms()->CurrentView();
  test::SendKey(*view, QEvent::KeyPress, Qt::Key_Return);
  test::SendKey(*view, QEvent::KeyRelease, Qt::Key_Return);
  poll.stop();

  ASSERT_TRUE(watched) << "the default emulator was not started";
  EXPECT_EQ(events, (std::vector<std::string>{"emulator started", "notice closed"}));
  EXPECT_EQ(noticeText.toStdString(), "Zephyrdeck is using the default emulator: Recorder");
  EXPECT_EQ(state_.currentItem.emulator, -1) << "the rom still has no emulator of its own";
}

INSTANTIATE_TEST_SUITE_P(Skins, DefaultEmulatorNoticeTest, ::testing::ValuesIn(test::kShippedSkins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd
