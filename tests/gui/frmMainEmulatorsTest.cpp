// The main window's emulator menu: choosing an emulator for a clicked rom stores it in the
// rom's database record.
#include <gtest/gtest.h>

#include <QMenu>
#include <filesystem>
#include <memory>

#include "GuiTestApp.h"
#include "TempDir.h"
#include "app/QtHost.h"
#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "app/frmMainEmulators.h"
#include "browser/clsRomListView.h"
#include "browser/modDemoHome.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"

namespace zd {
namespace {

using namespace std::chrono;

class frmMainEmulatorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::GuiApp();
    state_.appDir = home_.Folder();
    state_.configDir = home_.Folder() + "config/";
    MakeDemoHome(home_.Folder(), FindDefaultDataFolder(""));
    ReadSkinPointer(state_);
    window = std::make_unique<frmMain>(state_, host_);
    window->today = [] { return 2026y / December / 11d; };
    window->Form_Load();
  }
  void TearDown() override { window->ShutDownWithoutQuestions(); }

  test::TempDir home_;
  QtHost host_;
  AppState state_{host_};
  std::unique_ptr<frmMain> window;
};

TEST_F(frmMainEmulatorsTest, ChosenEmulatorIsStoredInTheRomsRecord) {
  const std::string folder = home_.Folder() + "picked/";
  std::filesystem::create_directories(folder);
  test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  clsZdFileDatabase& database = window->RomListState().database;
  const int item = database.FindItem("quest.gb");
  ASSERT_GE(item, 0);
  const int group = database.Items()[static_cast<size_t>(item)].GroupNum;
  ASSERT_TRUE(state_.setup.Group(group));
  // The group gets two emulators of its own, so the menu has entries to choose from.
  EmulatorList& list = state_.setup.emulatorLists.at(static_cast<size_t>(group));
  list.Emulators.assign(2, list.Emulators.front());
  list.Emulators[0].Name = "First Emu";
  list.Emulators[1].Name = "Second Emu";

  int row = -1;
  for (int at = 0; at < window->lvwRoms()->ItemCount(); ++at) {
    const int index = window->lvwRoms()->ListIndex(at);
    if (index >= 0 && window->RomListState().rows[static_cast<size_t>(index)].name == "quest.gb") row = at;
  }
  ASSERT_GE(row, 0);
  window->Details().ShowListItem(row);  // what a click on the rom does
  frmMainEmulators& emulators = window->Emulators();
  ASSERT_TRUE(test::WaitFor([&] { return emulators.EmulatorMenu().size() == 3; }));
  EXPECT_EQ(emulators.EmulatorMenu()[1].caption, "Second Emu");
  EXPECT_EQ(emulators.EmulatorMenu()[2].caption, "Select default");

  emulators.mnuEmulatorsM().actions().at(1)->trigger();
  EXPECT_EQ(database.Items()[static_cast<size_t>(item)].EmuNum, 1);
  EXPECT_TRUE(emulators.EmulatorMenu()[1].checked);
  clsZdFileDatabase reread(state_);
  reread.SetPath(database.Path());
  reread.Load();
  const int stored = reread.FindItem("quest.gb");
  ASSERT_TRUE(reread.InRange(stored));
  EXPECT_EQ(reread.Items()[static_cast<size_t>(stored)].EmuNum, 1);

  emulators.mnuEmulatorsM().actions().at(2)->trigger();  // "Select default"
  EXPECT_EQ(database.Items()[static_cast<size_t>(item)].EmuNum, -1);
}

}  // namespace
}  // namespace zd
