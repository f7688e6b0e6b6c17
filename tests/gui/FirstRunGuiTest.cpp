// The first run on a fresh program folder: the emulators on this computer are offered, Yes
// opens the setup dialog with them added, and OK keeps them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTimer>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "emulators/frmSetup.h"
#include "emulators/modEmulatorMenu.h"
#include "skin/cGlCb.h"

namespace zd {
namespace {

frmSetup* OpenSetupDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* setup = qobject_cast<frmSetup*>(widget); setup && setup->isVisible()) return setup;
  return nullptr;
}

// A program that only says its name: enough to be found.
void WriteFakeProgram(const std::string& path) {
  test::WriteFile(path, "#!/bin/sh\necho \"$0\"\n");
  ::chmod(path.c_str(), 0755);
}

class FirstRunTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }
};

TEST_F(FirstRunTest, YesAndOkSetUpTheEmulatorsFoundOnPath) {
  test::TempDir programs;
  test::TempDir noCommonFolders;
  WriteFakeProgram(programs.File("mednafen"));
  WriteFakeProgram(programs.File("mupen64plus"));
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
