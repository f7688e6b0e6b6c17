// The main window's emulator menu: choosing an emulator for a clicked rom stores it in the
// rom's database record.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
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
#include "details/modDetailsPage.h"
#include "shell/SetupRecords.h"
#include "shell/modFolders.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"

namespace zd {
namespace {

using namespace std::chrono;

// Each test gets the main window opened on the demo home and closes it afterwards.
class frmMainEmulatorsTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void SetUp() override { OpenDemoHome(); }
  void TearDown() override { CloseWindow(); }
};

// The rom's group gets two emulators. Showing the rom builds an emulator menu with both and
// "Select default", and a plugins menu holding one disabled "No plugins". Choosing an emulator
// stores its index in the record, both in memory and on disk, and the page names it. "Select
// default" stores -1. After a scan of an empty folder, both menus hold one disabled "Click an
// icon".
TEST_F(frmMainEmulatorsTest, ChosenEmulatorIsStoredInTheRomsRecord) {
  const std::string folder = home_.Folder() + "picked/";
  std::filesystem::create_directories(folder);
  test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  clsZdFileDatabase& database = window->RomListState().database;
  const int item = database.FindItem("quest.gb");
  ASSERT_GE(item, 0);
  // The group comes from the rom's own database record, and the setup must know that group.
  const int group = database.Items()[static_cast<size_t>(item)].GroupNum;
  ASSERT_TRUE(state_.setup.Group(group));
  // The group gets two emulators of its own, so the menu has entries to choose from.
  EmulatorList& list = state_.setup.emulatorLists.at(static_cast<size_t>(group));
  // assign copies the first emulator into both slots, so front() needs the group to already hold
  // one; afterwards only the names differ.
  list.Emulators.assign(2, list.Emulators.front());
  list.Emulators[0].Name = "First Emu";
  list.Emulators[1].Name = "Second Emu";
  // With DefaultEmulator at 0, the page names "First Emu (group default)" until a choice is made.
  list.DefaultEmulator = 0;

  const int row = RowNamed("quest.gb");
  ASSERT_GE(row, 0);
  window->Details().ShowListItem(row);  // what a click on the rom does
  frmMainEmulators& emulators = window->Emulators();
  // The menu must reach three entries: the two emulators followed by "Select default".
  ASSERT_TRUE(test::WaitFor([&] { return emulators.EmulatorMenu().size() == 3; }));
  EXPECT_EQ(emulators.EmulatorMenu()[1].caption, "Second Emu");
  EXPECT_EQ(emulators.EmulatorMenu()[2].caption, "Select default");
  ASSERT_EQ(emulators.mnuPluginsM().actions().size(), 1);
  EXPECT_EQ(emulators.mnuPluginsM().actions()[0]->text(), "No plugins");
  EXPECT_FALSE(emulators.mnuPluginsM().actions()[0]->isEnabled());

  const std::string page = GetTempRenderFolder(state_) + kDetailsOutput;
  // Without a choice of its own the rom plays on the group's default, and the page says so.
  EXPECT_NE(test::ReadFile(page).find("First Emu (group default)"), std::string::npos);
  // The action list follows EmulatorMenu's order, so action 1 is "Second Emu" and triggering it
  // stores EmuNum 1.
  emulators.mnuEmulatorsM().actions().at(1)->trigger();
  EXPECT_EQ(database.Items()[static_cast<size_t>(item)].EmuNum, 1);
  EXPECT_TRUE(emulators.EmulatorMenu()[1].checked);
  EXPECT_FALSE(emulators.EmulatorMenu()[0].checked);
  EXPECT_EQ(emulators.CurrentEmulator(), 1);
  EXPECT_NE(test::ReadFile(page).find("Second Emu"), std::string::npos)
      << "the item is selected again and its page names the choice";
  // A second database loaded from the same path proves the choice was written to the file, not
  // only held in memory.
  clsZdFileDatabase reread(state_);
  reread.SetPath(database.Path());
  reread.Load();
  const int stored = reread.FindItem("quest.gb");
  ASSERT_TRUE(reread.InRange(stored));
  EXPECT_EQ(reread.Items()[static_cast<size_t>(stored)].EmuNum, 1);

  // Choosing the default stores -1, which is different from choosing entry 0; with -1 no entry is
  // checked and the page names the group default again.
  emulators.mnuEmulatorsM().actions().at(2)->trigger();  // "Select default"
  EXPECT_EQ(database.Items()[static_cast<size_t>(item)].EmuNum, -1);
  EXPECT_EQ(emulators.CurrentEmulator(), -1);
  for (const MenuEntry& entry : emulators.EmulatorMenu())
    EXPECT_FALSE(entry.checked) << entry.caption;
  EXPECT_NE(test::ReadFile(page).find("First Emu (group default)"), std::string::npos);

  // Another folder's list forgets the item: a choice can no longer reach its record.
  const std::string empty = home_.Folder() + "empty/";
  std::filesystem::create_directories(empty);
  // The empty folder's list no longer holds the rom, so both menus fall back to a single disabled
  // entry.
  LoadRoms(state_, window->RomListState(), *window->lvwRoms(), empty, false);
  ASSERT_EQ(emulators.EmulatorMenu().size(), 1u);
  EXPECT_EQ(emulators.EmulatorMenu()[0].caption, "Click an icon");
  EXPECT_FALSE(emulators.mnuEmulatorsM().actions().at(0)->isEnabled());
  ASSERT_EQ(emulators.mnuPluginsM().actions().size(), 1);
  EXPECT_EQ(emulators.mnuPluginsM().actions()[0]->text(), "Click an icon");
  EXPECT_FALSE(emulators.mnuPluginsM().actions()[0]->isEnabled());
}

// Sorting moves the clicked rom to another row; every choice still goes to that rom's record.
TEST_F(frmMainEmulatorsTest, ChoicesAfterSortingStayWithTheClickedRom) {
  const std::string folder = home_.Folder() + "sorted/";
  std::filesystem::create_directories(folder);
  test::WriteFile(folder + "alpha.gb", BuildGameBoyImage("ALPHA QUEST"));
  test::WriteFile(folder + "zulu.gb", BuildGameBoyImage("ZULU QUEST"));
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  clsZdFileDatabase& database = window->RomListState().database;
  const int alpha = database.FindItem("alpha.gb");
  const int zulu = database.FindItem("zulu.gb");
  ASSERT_TRUE(database.InRange(alpha) && database.InRange(zulu));
  // zulu's value is kept from before any choice, so the later check can show it never changed.
  const int16_t zuluEmulator = database.Items()[static_cast<size_t>(zulu)].EmuNum;
  // Both roms are taken to be in the gameboy group, and that group gets two emulators after the
  // scan.
  EmulatorList& list = state_.setup.emulatorLists.at(kGroupGameboy);
  list.Emulators.assign(2, list.Emulators.front());
  list.Emulators[0].Name = "First Emu";
  list.Emulators[1].Name = "Second Emu";

  clsRomListView& view = *window->lvwRoms();
  view.SetView(RomListViewMode::kReport);
  auto rowOf = [this](const std::string& name) { return RowNamed(name); };
  // captionOf maps the rom's current view row through ListIndex to its list row, so the caption
  // stays right after sorting moves rows.
  auto captionOf = [&](const std::string& name) {
    const int index = view.ListIndex(rowOf(name));
    return window->RomListState().rows.at(static_cast<size_t>(index)).text;
  };
  // A left press and release 5 pixels into the section at half the header's height, sent to the
  // header's viewport as a real click is.
  auto clickHeader = [&](int column) {
    QHeaderView& header = *view.ReportView()->header();
    const QPoint at(header.sectionViewportPosition(column) + 5, header.height() / 2);
    test::SendMouse(*header.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton,
                    Qt::LeftButton);
    test::SendMouse(*header.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton,
                    Qt::NoButton);
  };
  // The scan made the first row current before the emulators were there: click away first.
  view.ReportView()->setCurrentIndex(view.Model()->index(rowOf("zulu.gb"), 0));
  view.ReportView()->setCurrentIndex(view.Model()->index(rowOf("alpha.gb"), 0));
  const int clickedRow = rowOf("alpha.gb");
  // Name order one way, then the other: one of the two moves the rom off its row.
  clickHeader(0);
  // If the first click sorted the rows into the order they already had, a second click reverses
  // it; with two rows, one of the two orders moves alpha.
  if (rowOf("alpha.gb") == clickedRow) clickHeader(0);
  ASSERT_NE(rowOf("alpha.gb"), clickedRow);
  EXPECT_EQ(view.CurrentRow(), rowOf("alpha.gb")) << "the clicked rom stays the current item";

  frmMainEmulators& emulators = window->Emulators();
  // Two emulators plus "Select default".
  ASSERT_EQ(emulators.EmulatorMenu().size(), 3u);
  emulators.mnuEmulatorsM().actions().at(1)->trigger();
  // Choosing 1 and then 0 leaves 0, so the last choice wins, and a stored 0 is distinct from the
  // default -1.
  emulators.mnuEmulatorsM().actions().at(0)->trigger();
  EXPECT_EQ(database.Items()[static_cast<size_t>(alpha)].EmuNum, 0);
  EXPECT_EQ(database.Items()[static_cast<size_t>(zulu)].EmuNum, zuluEmulator)
      << "the other rom is untouched";
  const std::string page = GetTempRenderFolder(state_) + kDetailsOutput;
  EXPECT_NE(test::ReadFile(page).find(captionOf("alpha.gb")), std::string::npos)
      << "the page stays the clicked rom's";
  // zulu's caption must be absent from the page, so the page never switched to the rom now on
  // alpha's old row.
  EXPECT_EQ(test::ReadFile(page).find(captionOf("zulu.gb")), std::string::npos);
}

// The "Display these groups..." entry opens a modal group menu that reopens after each close until
// Done. The steps uncheck all, invert, and then turn off the gameboy group alone, so the rescan
// lists only notes.txt. A second round unchecks every group and leaves the list empty.
TEST_F(frmMainEmulatorsTest, GroupFilterReopensUntilDoneAndRescansTheFolder) {
  const std::string folder = home_.Folder() + "mixed/";
  std::filesystem::create_directories(folder);
  test::WriteFile(folder + "quest.gb", BuildGameBoyImage("ZEPHYR QUEST"));
  test::WriteFile(folder + "notes.txt", "Read me first.");
  ASSERT_TRUE(LoadRoms(state_, window->RomListState(), *window->lvwRoms(), folder, false));
  frmMainEmulators& emulators = window->Emulators();
  QMenu& groups = emulators.mnuGroupsM();
  // action finds a group menu entry by its exact caption, or returns nullptr when there is none.
  auto action = [&groups](const QString& caption) -> QAction* {
    for (QAction* candidate : groups.actions())
      if (candidate->text() == caption) return candidate;
    return nullptr;
  };
  // listed returns the row names sorted, so the checks do not depend on the order of the scan.
  auto listed = [this] {
    std::vector<std::string> names;
    for (const RomListRow& row : window->RomListState().rows) names.push_back(row.name);
    std::sort(names.begin(), names.end());
    return names;
  };
  ASSERT_EQ(listed(), (std::vector<std::string>{"notes.txt", "quest.gb"}));

  // The emulator menu is rebuilt with every selection, the scan's too.
  auto display = [&emulators] {
    for (QAction* candidate : emulators.mnuEmulatorsM().actions())
      if (candidate->text() == "Display these groups...") candidate->trigger();
  };

  // The filter menu is modal: what the person does in it each time it opens, in order. Every
  // step ends with the menu closing, as a click does.
  const std::vector<EmuGroup>& table = state_.setup.groups;
  const QString gameboyCaption = QString::fromStdString(table.at(kGroupGameboy).Name);
  // allDisplayed is true when every group in the setup table has Displayed equal to value.
  auto allDisplayed = [&table](bool value) {
    return std::all_of(table.begin(), table.end(),
                       [value](const EmuGroup& group) { return group.Displayed == value; });
  };
  ASSERT_NE(action(gameboyCaption), nullptr);
  // One step for each opening. The first does nothing, as a click elsewhere. Each later step
  // checks what the previous one left, so the sequence runs: uncheck all, invert to all checked,
  // turn gameboy off, then Done while the reopen timer is running.
  std::vector<std::function<void()>> steps = {
      [] {},  // a click elsewhere: the menu opens again
      [&] { action("&Uncheck all")->trigger(); },
      [&] {
        EXPECT_TRUE(allDisplayed(false));
        EXPECT_FALSE(action(gameboyCaption)->isChecked());
        action("&Invert")->trigger();
      },
      [&] {
        EXPECT_TRUE(allDisplayed(true));
        EXPECT_TRUE(action(gameboyCaption)->isChecked());
        action(gameboyCaption)->trigger();
      },
      [&] {
        EXPECT_FALSE(table.at(kGroupGameboy).Displayed);
        EXPECT_FALSE(action(gameboyCaption)->isChecked());
        EXPECT_TRUE(emulators.tmrGroups().isActive());
        action("&Done")->trigger();
      },
  };
  size_t next = 0;
  size_t opened = 0;
  // Each opening is counted. The step is queued on a zero-time single shot, so it runs once the
  // menu is up, and then the menu is hidden as a click would close it. Openings beyond the steps
  // run nothing and only hide the menu.
  QObject::connect(&groups, &QMenu::aboutToShow, &groups, [&] {
    ++opened;
    QTimer::singleShot(0, &groups, [&] {
      if (next < steps.size()) steps[next++]();
      groups.hide();
    });
  });

  display();
  ASSERT_TRUE(test::WaitFor([&] { return next == steps.size() && !groups.isVisible(); }));
  EXPECT_FALSE(emulators.tmrGroups().isActive());
  // With five steps there are five openings; a sixth within 300 would mean Done did not end the
  // reopening.
  EXPECT_FALSE(test::WaitFor([&] { return opened > steps.size(); }, 300))
      << "Done ends the reopening";
  // After Done the folder is scanned again; gameboy is hidden while the text group is still
  // displayed, so only notes.txt remains.
  EXPECT_EQ(listed(), (std::vector<std::string>{"notes.txt"}));

  // The second round starts from the groups the first round left and needs only two openings:
  // uncheck all, then Done.
  steps = {[&] { action("&Uncheck all")->trigger(); }, [&] { action("&Done")->trigger(); }};
  next = 0;
  display();
  ASSERT_TRUE(test::WaitFor([&] { return next == steps.size() && !groups.isVisible(); }));
  EXPECT_TRUE(listed().empty()) << "no group displayed lists nothing";
}

}  // namespace
}  // namespace zd
