// The main window as a new user meets it: the details pane in step with the list, where the
// list is (title, status line), the navigation keys and the window's icon.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QWebEnginePage>
#include <functional>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "TempDir.h"
#include "app/QtHost.h"
#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::WaitFor;

constexpr char kNotes[] = "Press START on the title screen.";

class PaneInStepTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }

  // A text file whose name sorts first, so that the folder opens with it as the current row.
  void OpenWithNotesFirst() {
    OpenDemoHome([this] { test::WriteFile(roms_ + "aaa notes.txt", kNotes); });
    QObject::connect(window->webDetails(), &HtmlView::navigationComplete, [this] { ++loads_; });
    ASSERT_EQ(window->lvwRoms()->CurrentRow(), 0);
    ASSERT_EQ(CurrentFileName(), "aaa notes.txt");
  }
  std::string CurrentFileName() const {
    const int index = window->lvwRoms()->ListIndex(window->lvwRoms()->CurrentRow());
    return index < 0 ? "" : window->RomListState().rows[static_cast<size_t>(index)].name;
  }
  // The page the pane was last given, as the file it was rendered to.
  std::string PanePage() const { return window->webDetails()->LocationURL(); }
  std::string PaneText() const {
    const QUrl address(QString::fromStdString(PanePage()));
    return address.isLocalFile() ? test::ReadFile(address.toLocalFile().toStdString()) : "";
  }
  bool PaneShowsWelcome() const { return PanePage().ends_with("welcome.htm"); }
  // Lets the pane load what it was given: its page comes to hold `text` (the welcome page
  // when `text` is null).
  bool PaneComesToShow(const char* text) const {
    return WaitFor(
        [&] { return text ? PaneText().find(text) != std::string::npos : PaneShowsWelcome(); });
  }
  // Shows the window and makes it the active one, as the window system does for keys.
  void Activate() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return window->isActiveWindow(); }));
    window->lvwRoms()->CurrentView()->setFocus();
  }
  QLabel& Status() { return *window->lblStatus(); }

  int loads_ = 0;  // pages the pane has finished loading
};

// Notes whether the web engine had started when a window first painted.
class FirstPaintProbe : public QObject {
 public:
  explicit FirstPaintProbe(HtmlView& pane) : pane_(pane) {}
  bool painted = false;
  bool pageStartedAtPaint = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      pageStartedAtPaint = pane_.PageStarted() || pane_.findChild<QWebEnginePage*>() != nullptr;
    }
    return false;
  }

 private:
  HtmlView& pane_;
};

// The window paints before the web engine starts; the pane then shows the current row's page.
TEST_F(PaneInStepTest, TheWindowPaintsFirstAndThePaneFillsAfter) {
  OpenWithNotesFirst();
  ASSERT_FALSE(window->webDetails()->PageStarted());
  // Not even a plain page of the view's own: that would start the web engine as well.
  ASSERT_EQ(window->webDetails()->findChild<QWebEnginePage*>(), nullptr);
  FirstPaintProbe probe(*window->webDetails());
  window->installEventFilter(&probe);
  EXPECT_TRUE(WaitFor([&] { return window->webDetails()->PageStarted(); }));
  window->removeEventFilter(&probe);
  EXPECT_TRUE(probe.painted);
  EXPECT_FALSE(probe.pageStartedAtPaint);
  EXPECT_TRUE(PaneComesToShow(kNotes)) << PanePage();
}

TEST_F(PaneInStepTest, TheFirstRowIsShownAtStartTextFilesWithTheirContents) {
  OpenWithNotesFirst();
  EXPECT_TRUE(PaneComesToShow(kNotes)) << PanePage();
  EXPECT_EQ(PaneText().find("-Could not load the file's contents!-"), std::string::npos);
}

TEST_F(PaneInStepTest, ThePaneFollowsSkinLoadsRenamesAndTheComputerLevel) {
  OpenWithNotesFirst();
  Activate();
  // Another row, by a click on it.
  const int row = RowNamed("brickyard bob.nes");
  ASSERT_GE(row, 0);
  QAbstractItemView& list = *window->lvwRoms()->CurrentView();
  const QRect place = list.visualRect(list.model()->index(row, 0));
  test::SendMouse(*list.viewport(), QEvent::MouseButtonPress, place.center(), Qt::LeftButton,
                  Qt::LeftButton);
  test::SendMouse(*list.viewport(), QEvent::MouseButtonRelease, place.center(), Qt::LeftButton,
                  Qt::NoButton);
  ASSERT_EQ(CurrentFileName(), "brickyard bob.nes");
  ASSERT_TRUE(PaneComesToShow("Brickyard bob"));

  struct Step {
    const char* what;
    std::function<void()> run;
    const char* shown;  // a text of the page, or nullptr for the welcome page
  } steps[] = {
      {"a skin load",
       [this] { window->Skin().LoadSkin(state_.appDir + "Skins/Daylight/Daylight.skn", false); },
       "Brickyard bob"},
      {"a rename",
       [&] {
         QTest::keyClick(&list, Qt::Key_F2);
         auto* editor = list.findChild<QLineEdit*>();
         ASSERT_NE(editor, nullptr);
         editor->selectAll();
         QTest::keyClicks(editor, "Bob Returns");
         QTest::keyClick(editor, Qt::Key_Return);
       },
       "Bob Returns"},
      {"the computer level", [this] { test::Click(*window->Button("cGlCbMyComputer")); }, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int before = loads_;
    step.run();
    ASSERT_TRUE(WaitFor([&] { return loads_ > before; })) << "the pane was given a page";
    EXPECT_TRUE(PaneComesToShow(step.shown)) << PanePage();
    if (!step.shown) {
      EXPECT_EQ(window->lvwRoms()->CurrentRow(), -1);
    }
  }
}

TEST_F(PaneInStepTest, TheWindowSaysWhereTheListIsAndTheKeysMoveIt) {
  OpenDemoHome();
  Activate();
  EXPECT_FALSE(window->windowIcon().isNull());
  const QString roms = QString::fromStdString(roms_);
  const QString parent = QString::fromStdString(home_.Folder());
  ASSERT_EQ(roms, parent + "Roms/");
  EXPECT_EQ(window->windowTitle(), roms + " - Zephyrdeck");
  // The scan's last word stands a while; then the line says where the list is.
  EXPECT_TRUE(WaitFor([&] { return Status().text() == roms; }, QtHost::kStatusStandsMs * 3));

  struct Key {
    const char* what;
    QKeySequence keys;
    QString place;
  } keys[] = {
      {"Backspace goes back a folder", QKeySequence(Qt::Key_Backspace), parent},
      {"F5 refreshes", QKeySequence(Qt::Key_F5), parent},
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.what);
    window->lvwRoms()->CurrentView()->setFocus();
    Status().clear();
    QTest::keySequence(window.get(), key.keys);
    EXPECT_EQ(window->windowTitle(), key.place + " - Zephyrdeck");
    // The scan's last word gives way to the place as soon as the list is loaded.
    EXPECT_EQ(Status().text(), key.place);
  }

  // Ctrl+L opens the folder dialog where the list is.
  host_.QueueDialogAnswer("");
  const std::string current = state_.currentFolder;
  QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
  ASSERT_EQ(host_.folderDialogStarts.size(), 1u);
  EXPECT_EQ(host_.folderDialogStarts[0], current);

  // The computer level names itself.
  test::Click(*window->Button("cGlCbMyComputer"));
  EXPECT_EQ(window->windowTitle(), "My Computer - Zephyrdeck");
}

}  // namespace
}  // namespace zd
