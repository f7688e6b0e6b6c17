// The main window under each shipped skin, skin editing on it, and the exit prompt saving a
// changed layout. With ZD_SCREENSHOT_DIR set, screenshots go there for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <cstdlib>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "app/frmMain.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"
#include "shell/modShutDown.h"
#include "shell/modStartup.h"
#include "skin/SkinIniFile.h"
#include "skin/cGlCb.h"
#include "skin/clsMainWindowSkin.h"

namespace zd {
namespace {

using namespace std::chrono;

class frmMainSkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseSeededProgramFolder(state, home);
    host.SetMessageBoxObserver(
        [this](QMessageBox& box) { shown.push_back(box.text().toStdString()); });
    window = std::make_unique<frmMain>(state, host);
    window->today = [] { return year_month_day(2026y / December / 11d); };
    window->Form_Load();
  }

  void SaveScreenshot(const QString& name) {
    QApplication::processEvents();
    if (const char* folder = std::getenv("ZD_SCREENSHOT_DIR"))
      window->grab().save(QString("%1/skins-%2.png").arg(folder, name));
  }

  test::TempDir home;
  test::TestQtHost host;
  AppState state{host};
  std::vector<std::string> shown;
  std::unique_ptr<frmMain> window;
};

TEST_F(frmMainSkinsTest, EachShippedSkinDressesTheWindow) {
  struct Row {
    const char* name;
    std::string file;
    QSize size;
    QRect roms;
  };
  const Row rows[] = {
      {"default", "", {647, 490}, {16, 258, 74, 70}},
      {"ember", home.File("Skins/Ember/Ember.skn"), {647, 490}, {16, 258, 74, 70}},
      {"daylight", home.File("Skins/Daylight/Daylight.skn"), {720, 512}, {176, 56, 74, 70}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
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

TEST_F(frmMainSkinsTest, EditModeSelectsNudgesAndTheExitPromptSavesTheLayout) {
  clsMainWindowSkin& skin = window->Skin();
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
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : config,
                          &nudge);
  EXPECT_EQ(config->geometry(), before.adjusted(4, 0, 8, 0));
  EXPECT_TRUE(state.bSkinChanged);
  SaveScreenshot("edit");

  // Alt+F4: the exit questions; Yes to saving writes the default skin's file.
  host.QueueAnswer(kIdYes);
  host.QueueAnswer(kIdYes);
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
  EXPECT_EQ(saved.Get("frmMain", "cGlCbConfig_Left"), std::to_string(before.x() + 4));
  EXPECT_EQ(saved.Get("frmMain", "cGlCbConfig_Width"), std::to_string(before.width() + 4));
  EXPECT_EQ(saved.Get("frmMain", "cGlCbConfig_Picture"), "Skin/btn-configure.png");
}

}  // namespace
}  // namespace zd
