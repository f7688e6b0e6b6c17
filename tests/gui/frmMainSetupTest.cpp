// The setup dialog as the main window opens it: "&Setup" in the program menu, the main window
// waiting while it is open, what it takes back when the dialog closes, and the first run on a
// fresh program folder, whose Yes opens the dialog with the emulators found on this computer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "SetupFixtures.h"
#include "SetupFromMenu.h"
#include "UnexpectedDialogGuard.h"
#include "emulators/modEmulatorMenu.h"
#include "emulators/modSetupData.h"
#include "setup/frmSetup.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::OpenSetupDialog;

class MainWindowSetupTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // The tests work the Setup dialog the program menu opens.
  test::WindowsExpected setup_{"zd::frmSetup"};

  // No real program of this computer reaches the test (the first run would offer it).
  test::TempDir noPrograms_;
  test::ScopedEnvironment path_{"PATH", noPrograms_.Path().c_str()};
  test::ScopedEnvironment commonFolders_{"ZEPHYRDECK_PROGRAM_FOLDERS", noPrograms_.Path().c_str()};

  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }

  // Chooses "&Setup" in the program menu; `whileOpen` runs once the dialog shows (the main
  // window waits in its own loop meanwhile) and must close it or end the program.
  void UseSetup(const std::function<void(frmSetup&)>& whileOpen) {
    test::UseSetupFromMenu(*window, [&](frmSetup& setup) {
      EXPECT_FALSE(window->isEnabled());
      whileOpen(setup);
    });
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
    if (ok) {
      EXPECT_EQ(state_.setup.groups[13].Name, "Wonderswan");
    }
  }
}

TEST_F(MainWindowSetupTest, AnEmulatorWithoutTheRomInItsTemplateIsSavedOnlyOnYes) {
  auto emulatorsFile = [&] {
    return test::SnapshotFiles(home_.Folder())[SetupFile("Emulators.zdData")];
  };
  const std::string setupBefore = emulatorsFile();
  std::vector<std::string> questions;
  host_.SetMessageBoxObserver(
      [&](QMessageBox& box) { questions.push_back(box.text().toStdString()); });
  UseSetup([&](frmSetup& setup) {
    auto* group = setup.findChild<QComboBox*>("cmbGroup");
    group->setFocus();
    while (group->currentIndex() < kGroupVirtualBoy) QTest::keyClick(group, Qt::Key_Down);
    auto* params = setup.findChild<QLineEdit*>("txtParamOrder");
    host_.QueueInput("Bare");
    test::Click(*setup.findChild<cGlCb*>("cGlCbNew"));
    EXPECT_EQ(params->text().toStdString(), kNewEmulatorParamOrder);
    QTest::keyClick(params, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(params, Qt::Key_Backspace);
    host_.QueueAnswer(kIdNo);
    test::Click(*setup.findChild<cGlCb*>("cGlCbOK"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Nintendo Virtual Boy: Bare"), std::string::npos) << questions[0];
    EXPECT_TRUE(setup.isVisible());
    EXPECT_EQ(emulatorsFile(), setupBefore);
    // A template with the rom saves without a question.
    QTest::keyClicks(params, "-cart %rom%");
    test::Click(*setup.findChild<cGlCb*>("cGlCbOK"));
  });
  EXPECT_EQ(questions.size(), 1u);
  const EmulatorList& saved = state_.setup.emulatorLists[kGroupVirtualBoy];
  ASSERT_TRUE(saved.HasEmulators());
  EXPECT_EQ(saved.Emulators.back().Name, "Bare");
  EXPECT_EQ(saved.Emulators.back().ParamOrder, "-cart %rom%");
}

// A program that only says its name: enough to be found.
constexpr char kNameSayer[] = "#!/bin/sh\necho \"$0\"\n";

class FirstRunTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  // The first run opens Setup with the emulators it found.
  test::WindowsExpected setup_{"zd::frmSetup"};
  void TearDown() override { CloseWindow(); }
};

TEST_F(FirstRunTest, YesAndOkSetUpTheEmulatorsFoundOnPath) {
  test::TempDir programs;
  test::TempDir noCommonFolders;
  test::WriteProgram(programs.File("mednafen"), kNameSayer);
  test::WriteProgram(programs.File("mupen64plus"), kNameSayer);
  test::ScopedEnvironment path("PATH", programs.Path().c_str());
  test::ScopedEnvironment common("ZEPHYRDECK_PROGRAM_FOLDERS", noCommonFolders.Path().c_str());
  test::UseSeededProgramFolder(state_, home_);

  host_.QueueAnswer(kIdYes);  // "Set them up now?"
  host_.QueueAnswer(kIdOk);   // "Added the following emulators:"
  std::string question;
  std::string summary;
  host_.SetMessageBoxObserver([&](QMessageBox& box) {
    (question.empty() ? question : summary) = box.text().toStdString();
  });
  bool clicked = false;
  QTimer okWhenFilled;
  QObject::connect(&okWhenFilled, &QTimer::timeout, [&] {
    frmSetup* setup = OpenSetupDialog();
    if (!setup || clicked || summary.empty()) return;
    EXPECT_EQ(setup->CurrentPage(), frmSetup::kPageEmulators);
    clicked = true;
    test::Click(*setup->findChild<cGlCb*>("cGlCbOK"));
  });
  okWhenFilled.start(20);
  LoadWindow();
  ASSERT_TRUE(test::WaitFor([&] { return clicked && !OpenSetupDialog() && window->isEnabled(); }));

  EXPECT_EQ(question.rfind("Zephyrdeck found emulators on this computer:", 0), 0u) << question;
  EXPECT_NE(question.find(programs.File("mednafen")), std::string::npos);
  EXPECT_NE(question.find("Set them up now?"), std::string::npos);
  EXPECT_EQ(summary.rfind("Added the following emulators:", 0), 0u) << summary;

  // Seven groups for mednafen, one for mupen64plus, each with its profile and parameters.
  int mednafenGroups = 0;
  for (const EmulatorList& list : state_.setup.emulatorLists)
    for (const Emulator& emulator : list.Emulators)
      if (emulator.ProgramPath == programs.File("mednafen")) {
        ++mednafenGroups;
        EXPECT_NE(emulator.ProfilePath.find("HtmlProfiles/mednafen-"), std::string::npos);
        EXPECT_FALSE(emulator.ParamOrder.empty());
      }
  EXPECT_EQ(mednafenGroups, 7);
  const EmulatorList& n64 = state_.setup.emulatorLists[kGroupN64];
  ASSERT_TRUE(n64.HasEmulators());
  EXPECT_EQ(n64.Emulators[0].ProgramPath, programs.File("mupen64plus"));
  // A Genesis rom's Emulators menu offers it.
  bool listed = false;
  for (const MenuEntry& entry : BuildEmulatorMenu(state_.setup.emulatorLists[kGroupGenesis]))
    listed |= entry.caption == "Mednafen - Genesis";
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace zd
