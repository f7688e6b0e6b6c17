// The setup dialog as the main window opens it: "&Setup" in the program menu, the main window
// waiting while it is open, and what it takes back when the dialog closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <functional>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "SetupFixtures.h"
#include "emulators/frmSetup.h"
#include "emulators/modSetupData.h"
#include "skin/cGlCb.h"

namespace zd {
namespace {

// The setup dialog among the open windows.
frmSetup* OpenSetupDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* setup = qobject_cast<frmSetup*>(widget); setup && setup->isVisible()) return setup;
  return nullptr;
}

class MainWindowSetupTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // No real program of this computer reaches the test (the first run would offer it).
  test::TempDir noPrograms_;
  test::ScopedEnvironment path_{"PATH", noPrograms_.Path().c_str()};
  test::ScopedEnvironment commonFolders_{"ZEPHYRDECK_PROGRAM_FOLDERS", noPrograms_.Path().c_str()};

  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }

  // Chooses "&Setup" in the program menu; `whileOpen` runs once the dialog shows (the main
  // window waits in its own loop meanwhile) and must close it or end the program.
  void UseSetup(const std::function<void(frmSetup&)>& whileOpen) {
    QAction* entry = nullptr;
    for (QAction* action : window->ProgramMenu().actions())
      if (action->text() == "&Setup") entry = action;
    ASSERT_NE(entry, nullptr);
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      frmSetup* setup = OpenSetupDialog();
      if (!setup || seen) return;
      seen = true;
      EXPECT_FALSE(window->isEnabled());
      whileOpen(*setup);
    });
    watch.start(20);
    entry->trigger();
    EXPECT_TRUE(test::WaitFor([&] { return seen && !OpenSetupDialog(); }));
  }

  std::string SetupFile(const char* name) { return home_.File(name); }
};

TEST_F(MainWindowSetupTest, EndingTheProgramWithTheDialogOpenWritesNoSetupFile) {
  const auto before = test::SnapshotFiles(home_.Folder());
  std::map<std::string, std::string> setupBefore;
  for (const char* name :
       {"Emulators.zdData", "EmuGroups.zdData", "Plugins.zdData", "Appearances.ini", "Plugins.ini"})
    if (before.count(SetupFile(name))) setupBefore[name] = before.at(SetupFile(name));
  UseSetup([&](frmSetup& setup) {
    EmuGroup added = BuiltInGroup(4);
    added.Name = "Never saved";
    setup.Editor().AddGroup(added);
    setup.Editor().Options().priority = 3;
    setup.ShowEditor();
    // What the program does on SIGTERM.
    window->ShutDownWithoutQuestions();
  });
  const auto after = test::SnapshotFiles(home_.Folder());
  for (const auto& [name, bytes] : setupBefore) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(SetupFile(name.c_str())));
    EXPECT_EQ(after.at(SetupFile(name.c_str())), bytes);
  }
  EXPECT_FALSE(after.count(SetupFile("Appearances.ini")) && !setupBefore.count("Appearances.ini"));
}

TEST_F(MainWindowSetupTest, OkHandsTheNewSetupToTheMainWindowAndCancelDoesNot) {
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    UseSetup([&](frmSetup& setup) {
      EmuGroup added = BuiltInGroup(4);
      added.Name = "Wonderswan";
      added.Extensions = " ws ";
      setup.Editor().AddGroup(added);
      setup.ShowEditor();
      // The program's own groups wait for OK.
      EXPECT_EQ(state_.setup.groups.size(), 13u);
      test::Click(*setup.findChild<cGlCb*>(ok ? "cGlCbOK" : "cGlCbCancel"));
    });
    EXPECT_TRUE(window->isEnabled());
    ASSERT_EQ(state_.setup.groups.size(), ok ? 14u : 13u);
    if (ok) EXPECT_EQ(state_.setup.groups[13].Name, "Wonderswan");
  }
}

}  // namespace
}  // namespace zd
