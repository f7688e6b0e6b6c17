// The main window under each shipped skin, skin editing on it, and the exit prompt saving a
// changed layout. With ZD_SCREENSHOT_DIR set, screenshots go there for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "UnexpectedDialogGuard.h"
#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"
#include "shell/modShutDown.h"
#include "shell/modStartup.h"
#include "skin/SkinIniFile.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using namespace std::chrono;

// Each test gets its own seeded program folder and a main window built and loaded in SetUp, so
// every test starts under the default skin. Message boxes are answered from the host's queue, and
// their texts are collected in `shown`.
class frmMainSkinsTest : public ::testing::Test {
 protected:
  // Closing a main window larger than the offscreen screen shows the picture first.
  test::WindowsExpected egg_{"zd::frmResEgg"};
  void SetUp() override {
    test::UseSeededProgramFolder(state, home);
    // The observer is attached before the window is built and loaded, so a box raised while
    // loading is recorded too.
    host.SetMessageBoxObserver(
        [this](QMessageBox& box) { shown.push_back(box.text().toStdString()); });
    window = std::make_unique<frmMain>(state, host);
    // The day is fixed before Form_Load, which reads it, so the load never depends on the real
    // clock.
    window->today = [] { return year_month_day(2026y / December / 11d); };
    window->Form_Load();
  }

  void SaveScreenshot(const QString& name) {
    // Pending paints and layout are run first, so the grab shows the window as it now stands.
    QApplication::processEvents();
    test::SaveScreenshot(*window, "skins-" + name.toStdString());
  }

  test::TempDir home;
  test::TestQtHost host;
  AppState state{host};
  std::vector<std::string> shown;
  std::unique_ptr<frmMain> window;
};

// All three skins are applied in turn to one window. A skin load must set the window and
// background sizes and place the Roms button. It must not count as an edit (bSkinChanged stays
// false) or raise any box.
TEST_F(frmMainSkinsTest, EachShippedSkinDressesTheWindow) {
  struct Row {
    const char* name;
    std::string file;
    QSize size;
    QRect roms;
  };
  // Daylight both shrinks the window, from 1120x680 to 880x620, and moves the Roms button from
  // (16,258) to (176,56).
  const Row rows[] = {
      {"default", "", {1120, 680}, {16, 258, 74, 70}},
      {"ember", home.File("Skins/Ember/Ember.skn"), {1120, 680}, {16, 258, 74, 70}},
      {"daylight", home.File("Skins/Daylight/Daylight.skn"), {880, 620}, {176, 56, 74, 70}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // An empty file keeps the skin Form_Load applied, so the first row checks the default look as
    // loaded.
    if (!row.file.empty()) window->Skin().LoadSkin(row.file, true);
    EXPECT_EQ(window->size(), row.size);
    EXPECT_EQ(window->BackgroundPicture().size(), row.size);
    EXPECT_EQ(window->Button("cGlCbRoms")->geometry(), row.roms);
    EXPECT_TRUE(window->Button("cGlCbRoms")->Picture().has_value());
    EXPECT_EQ(window->Button("cGlCbRoms")->Caption(), "Roms");
    EXPECT_FALSE(state.bSkinChanged);
    SaveScreenshot(row.name);
  }
  EXPECT_TRUE(shown.empty());
}

// The skins at the top of the skins menu, up to the first separator.
std::vector<QAction*> SkinEntries(QMenu& menu) {
  // Only the actions above the first separator are collected, so the menu's other entries are not
  // counted. With no separator, every action is returned.
  std::vector<QAction*> entries;
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) break;
    entries.push_back(action);
  }
  return entries;
}

TEST_F(frmMainSkinsTest, TheSkinsMenuListsTheSkinsByNameAndThePickedOneStays) {
  // A skin the user installed beside the shipped ones.
  namespace fs = std::filesystem;
  // The copy gives the menu a fourth skin. Its .skn is renamed to match the copy's folder.
  fs::copy(home.File("Skins/Ember"), home.File("Skins/Mine"), fs::copy_options::recursive);
  fs::rename(home.File("Skins/Mine/Ember.skn"), home.File("Skins/Mine/Mine.skn"));
  window->show();
  QMenu& menu = *window->Skin().SkinsMenu();

  // Opens the menu, checks which entry is checked, and clicks the entry named `pick`.
  auto pickFromMenu = [&](const QString& checked, const QString& pick) {
    SCOPED_TRACE(pick.toStdString());
    menu.popup(window->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(test::WaitFor([&] { return menu.isVisible(); }));
    QStringList names, checks;
    QAction* target = nullptr;
    for (QAction* entry : SkinEntries(menu)) {
      names << entry->text();
      if (entry->isChecked()) checks << entry->text();
      if (entry->text() == pick) target = entry;
    }
    // Default comes first, then the skins in name order, with the user's copy among the shipped
    // ones.
    EXPECT_EQ(names, QStringList({"Default", "Daylight", "Ember", "Mine"}));
    EXPECT_EQ(checks, QStringList({checked}));
    ASSERT_NE(target, nullptr);
    const QPoint at = menu.actionGeometry(target).center();
    // The pointer moves onto the entry before the press, as with a real click, so the menu has it
    // highlighted when the release comes.
    test::SendMouse(menu, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    test::SendMouse(menu, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    test::SendMouse(menu, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // The wait covers the menu closing and any window animation from the skin change. The next
    // pick must not start in the middle of a resize.
    ASSERT_TRUE(test::WaitFor([&] { return !menu.isVisible() && !state.windowAnimation; }));
  };
  // PointTo/Skin in Visuals.ini holds the picked skin's .skn path. After Default it holds an empty
  // string.
  auto pointer = [&] { return SkinIniFile(home.File("Visuals.ini")).Get("PointTo", "Skin"); };
  auto selection = [&] {
    return window->lvwRoms()->ReportView()->palette().color(QPalette::Active, QPalette::Highlight);
  };
  // The highlight colour is read before any pick, so the return to Default can be checked against
  // the untouched look.
  const QColor defaultSelection = selection();

  pickFromMenu("Default", "Daylight");
  EXPECT_EQ(window->size(), QSize(880, 620));
  EXPECT_EQ(state.SkinFileName, "Daylight.skn");
  EXPECT_EQ(pointer(), home.File("Skins/Daylight/Daylight.skn"));

  pickFromMenu("Daylight", "Mine");
  EXPECT_EQ(state.SkinFileName, "Mine.skn");
  EXPECT_EQ(pointer(), home.File("Skins/Mine/Mine.skn"));
  EXPECT_TRUE(window->Button("cGlCbRoms")->Picture().has_value());

  // Back to the default skin: the built-in look where it names nothing, not the last skin's.
  pickFromMenu("Mine", "Default");
  EXPECT_EQ(pointer(), "");
  // The default skin's file is Visuals.ini in the program folder itself.
  EXPECT_EQ(state.SkinFolder + state.SkinFileName, home.File("Visuals.ini"));
  EXPECT_EQ(window->size(), QSize(1120, 680));
  EXPECT_EQ(window->Skin().Layout().Find("cGlCbRoms")->button,
            BuiltInLayout().Find("cGlCbRoms")->button);
  EXPECT_EQ(selection(), defaultSelection);
  EXPECT_TRUE(shown.empty());
}

TEST_F(frmMainSkinsTest, EditModeSelectsNudgesAndTheExitPromptSavesTheLayout) {
  clsMainWindowSkin& skin = window->Skin();
  // In edit mode, Ctrl with a right click selects a control, and Ctrl+Shift+Alt with an arrow key
  // resizes it.
  skin.SetEditMode(true);
  cGlCb* config = window->Button("cGlCbConfig");
  const QRect before = config->geometry();
  test::SendMouse(*config, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton,
                  Qt::ControlModifier);
  test::SendMouse(*config, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton,
                  Qt::ControlModifier);
  ASSERT_EQ(skin.Editor().Selected(), "cGlCbConfig");
  EXPECT_EQ(window->lblStatus()->text(), "Selected control: cGlCbConfig");
  QKeyEvent nudge(QEvent::KeyPress, Qt::Key_Right,
                  Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  // The key is sent where Qt would deliver it: to the focus widget, or to the button when nothing
  // has focus.
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : config,
                          &nudge);
  // adjusted(4,0,8,0) moves the left edge by 4 and the right edge by 8. So x and width each grow
  // by 4; for example, a button at x=16, width 74 becomes x=20, width 78.
  EXPECT_EQ(config->geometry(), before.adjusted(4, 0, 8, 0));
  EXPECT_TRUE(state.bSkinChanged);
  SaveScreenshot("edit");

  // Alt+F4: the exit questions; Yes to saving writes the default skin's file.
  host.QueueAnswer(kIdYes);
  host.QueueAnswer(kIdYes);
  // The third answer is only for a question that may or may not come, which is why the check below
  // is at least 2 and not exactly 2.
  host.QueueAnswer(kIdNo);  // the scratch folder question, should it come
  QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
  QApplication::sendEvent(window.get(), &altF4);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Are you sure you want to exit?");
  EXPECT_EQ(shown[1],
            "You've changed the current skin's layout, but you haven't saved your changes.\n\n"
            "Do you wish to save the current layout?");
  EXPECT_TRUE(state.shuttingDown);
  SkinIniFile saved(home.File("Visuals.ini"));
  // The saved keys match the resized geometry: Left is the old x plus 4, and Width is the old
  // width plus 4. The button's picture entry is written along with them.
  EXPECT_EQ(saved.Get("frmMain", "cGlCbConfig_Left"), std::to_string(before.x() + 4));
  EXPECT_EQ(saved.Get("frmMain", "cGlCbConfig_Width"), std::to_string(before.width() + 4));
  EXPECT_EQ(saved.Get("frmMain", "cGlCbConfig_Picture"), "Skin/btn-configure.png");
}

}  // namespace
}  // namespace zd
