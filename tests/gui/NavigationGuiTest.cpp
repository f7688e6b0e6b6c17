// The Go menu, the "Rom..." menu and what the user does with the rom list.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "Screenshots.h"
#include "ScriptedHost.h"
#include "ShippedSkins.h"
#include "SkinTour.h"
#include "TempDir.h"
#include "TestQtHost.h"
#include "app/frmMain.h"
#include "app/frmMainLaunch.h"
#include "app/frmMainNavigation.h"
#include "browser/clsGoMenu.h"
#include "browser/clsRomListController.h"
#include "browser/clsRomListView.h"
#include "browser/modDatabaseFile.h"
#include "browser/modDemoHome.h"
#include "emulators/modSetupData.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/clsSkinEditor.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

std::vector<std::pair<QString, bool>> MenuItems(const QMenu& menu) {
  std::vector<std::pair<QString, bool>> items;
  for (QAction* action : menu.actions())
    items.push_back({action->isSeparator() ? "-" : action->objectName() + "|" + action->text(),
                     action->isEnabled()});
  return items;
}

void Shot(QWidget& widget, const char* name) { test::SaveScreenshot(widget, name); }

TEST(GoMenuTest, PlaceholdersEntriesAndChoices) {
  test::GuiApp();
  clsGoMenu menu;
  using Items = std::vector<std::pair<QString, bool>>;
  EXPECT_EQ(MenuItems(menu), (Items{{"mnuRecentFolders0|(No recent folders)", false},
                                    {"-", true},
                                    {"mnuRecentArcade0|(No recent arcade files)", false}}));
  std::vector<std::string> chosen;
  menu.onRecentFolder = [&](const std::string& folder) { chosen.push_back("folder " + folder); };
  menu.onRecentArcade = [&](const std::string& file) { chosen.push_back("arcade " + file); };
  menu.Rebuild(
      {{{0, kNoRecentFolders, false}, {2, "/roms/R&D/", true}}, {{0, "/arcade/neo.zda", true}}});
  EXPECT_EQ(MenuItems(menu), (Items{{"mnuRecentFolders0|(No recent folders)", false},
                                    {"mnuRecentFolders2|/roms/R&&D/", true},
                                    {"-", true},
                                    {"mnuRecentArcade0|/arcade/neo.zda", true}}));
  menu.actions()[1]->trigger();
  menu.actions()[3]->trigger();
  EXPECT_EQ(chosen, (std::vector<std::string>{"folder /roms/R&D/", "arcade /arcade/neo.zda"}));

  menu.Rebuild({{{0, "/home/ann/roms/snes/", true},
                 {1, "/home/ann/roms/nes/", true},
                 {2, "/media/ann/CARD/gameboy/", true}},
                {{0, kNoRecentArcadeFiles, false}}});
  menu.adjustSize();
  Shot(menu, "gomenu");
}

class RomListControllerTest : public ::testing::Test {
 protected:
  RomListControllerTest() : state(host), list(state) {
    state.appDir = home.Folder();
    CompleteBuiltInGroups(state.setup.groups);
    fs::create_directories(roms.Path() / "snes");
    test::WriteFile(roms.File("super mario.nes"), std::string(40976, 'x'));
    test::WriteFile(roms.File("tetris.nes"), std::string(32768, 'x'));
    view.resize(480, 260);
    view.SetView(RomListViewMode::kReport);
    view.show();  // the header has its sections' places only when shown
    navigator = std::make_unique<clsNavigator>(state, list, view, NavigatorHooks{});
    controller = std::make_unique<clsRomListController>(state, list, view, *navigator);
    view.onAddToRecentFolders = [this](const std::string& f) { navigator->AddRecentFolder(f); };
    controller->onLaunchRom = [this] { ++launches; };
  }
  int RowOf(const QString& fileName) const {
    for (int row = 0; row < view.ItemCount(); ++row)
      if (view.Model()->index(row, 1).data().toString() == fileName) return row;
    ADD_FAILURE() << fileName.toStdString();
    return -1;
  }
  void MakeCurrent(int row) { view.CurrentView()->setCurrentIndex(view.Model()->index(row, 0)); }
  // A left click on a column header, pressed and released as the mouse does it.
  void ClickHeader(int column) {
    QHeaderView& header = *view.ReportView()->header();
    const QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                    header.height() / 2);
    test::SendMouse(*header.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton,
                    Qt::LeftButton);
    test::SendMouse(*header.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton,
                    Qt::NoButton);
  }
  std::vector<QString> Order() const {
    std::vector<QString> names;
    for (int row = 0; row < view.ItemCount(); ++row)
      names.push_back(view.Model()->index(row, 0).data().toString());
    return names;
  }

  QApplication& app = test::GuiApp();  // before any widget
  test::TempDir home, roms;
  test::ScriptedHost host;
  AppState state;
  RomList list;
  clsRomListView view{state};
  std::unique_ptr<clsNavigator> navigator;
  std::unique_ptr<clsRomListController> controller;
  int launches = 0;
};

TEST_F(RomListControllerTest, RomMenuViewsAndSorting) {
  QMenu* menu = controller->RomMenu();
  EXPECT_EQ(menu->objectName(), "mnuListviewDisplayM");
  std::vector<QString> names;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) names.push_back(action->objectName() + "|" + action->text());
  EXPECT_EQ(names, (std::vector<QString>{
                       "mnuListviewDisplay0|Lar&ge Icons", "mnuListviewDisplay1|S&mall Icons",
                       "mnuListviewDisplay2|&List", "mnuListviewDisplay3|&Details",
                       "mnuExtrasHeader|Header Information", "mnuFavourite|F&avourite",
                       "mnuListviewDisplayRefresh|R&efresh",
                       "mnuListviewDisplayRefreshIgnoreDB|Refresh &ignoring database",
                       "mnuExtrasRomProperties|&Properties", "mnuExtrasRomDelete|&Delete"}));
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    controller->ViewAction(mode)->trigger();
    EXPECT_EQ(static_cast<int>(view.View()), mode);
    for (int other = 0; other < 4; ++other)
      EXPECT_EQ(controller->ViewAction(other)->isChecked(), other == mode);
  }

  // Sorted rows still lead to their own list entries.
  navigator->ShowFolder(roms.Folder());
  ClickHeader(2);
  const int mario = RowOf("super mario.nes");
  EXPECT_EQ(list.rows[size_t(view.ListIndex(mario))].name, "super mario.nes");
}

// Header clicks as the user makes them: a new column sorts ascending, the same column again
// descending, a third time ascending; the folder stays after the files either way.
TEST_F(RomListControllerTest, HeaderClicksSortAndTheArrowShowsTheRealOrder) {
  navigator->ShowFolder(roms.Folder());
  // Without a kept sort the list comes by Rom Name, the folder after the files.
  ASSERT_EQ(Order(), (std::vector<QString>{"Super mario", "Tetris", "snes"}));
  QHeaderView& header = *view.ReportView()->header();
  EXPECT_EQ(header.sortIndicatorSection(), 0);
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::AscendingOrder);
  struct Case {
    int column;
    Qt::SortOrder arrow;
    std::vector<QString> order;
  } cases[] = {
      {0, Qt::DescendingOrder, {"Tetris", "Super mario", "snes"}},
      {0, Qt::AscendingOrder, {"Super mario", "Tetris", "snes"}},
      {2, Qt::AscendingOrder, {"Tetris", "Super mario", "snes"}},  // 32,768 before 40,976
      {2, Qt::DescendingOrder, {"Super mario", "Tetris", "snes"}},
      {2, Qt::AscendingOrder, {"Tetris", "Super mario", "snes"}},
      {1, Qt::AscendingOrder, {"Super mario", "Tetris", "snes"}},
      {1, Qt::DescendingOrder, {"Tetris", "Super mario", "snes"}},
      {0, Qt::AscendingOrder, {"Super mario", "Tetris", "snes"}},
      {2, Qt::AscendingOrder, {"Tetris", "Super mario", "snes"}},
  };
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("click " + std::to_string(++step) + " on column " + std::to_string(c.column));
    ClickHeader(c.column);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(header.sortIndicatorSection(), c.column);
    EXPECT_EQ(header.sortIndicatorOrder(), c.arrow);
    EXPECT_EQ(ReadListSort(state), (ListSort{c.column, c.arrow == Qt::DescendingOrder}));
  }
}

// The sort key outlives the rows and the window: a refilled list, another folder and the next
// start come sorted as the header shows, and the scan's current item is the first of that order.
TEST_F(RomListControllerTest, SortKeyHoldsThroughRefillsFoldersAndStarts) {
  ClickHeader(2);
  ClickHeader(2);  // by size, descending
  const std::vector<QString> descending = {"Super mario", "Tetris", "snes"};
  test::TempDir other;
  test::WriteFile(other.File("a.nes"), std::string(10, 'x'));
  test::WriteFile(other.File("b.nes"), std::string(30, 'x'));
  test::WriteFile(other.File("c.nes"), std::string(20, 'x'));
  struct Refill {
    const char* what;
    std::function<void()> run;
    std::vector<QString> order;
  } refills[] = {
      {"the folder", [this] { navigator->ShowFolder(roms.Folder()); }, descending},
      {"refresh", [this] { navigator->Refresh(); }, descending},
      {"another folder", [&] { navigator->ShowFolder(other.Folder()); }, {"B", "C", "A"}},
  };
  for (const Refill& refill : refills) {
    SCOPED_TRACE(refill.what);
    refill.run();
    EXPECT_EQ(Order(), refill.order);
    EXPECT_EQ(view.ReportView()->header()->sortIndicatorSection(), 2);
    EXPECT_EQ(view.ReportView()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(view.CurrentRow(), 0);
  }
  // The next start reads the kept key before its first folder.
  RomList startedList(state);
  clsRomListView startedView(state);
  clsNavigator startedNavigator(state, startedList, startedView, NavigatorHooks{});
  clsRomListController startedController(state, startedList, startedView, startedNavigator);
  startedNavigator.ShowFolder(roms.Folder());
  std::vector<QString> order;
  for (int row = 0; row < startedView.ItemCount(); ++row)
    order.push_back(startedView.Model()->index(row, 0).data().toString());
  EXPECT_EQ(order, descending);
}

TEST_F(RomListControllerTest, EnterAndDoubleClickStartTheCurrentItem) {
  navigator->ShowFolder(roms.Folder());
  QAbstractItemView* itemView = view.CurrentView();
  MakeCurrent(RowOf("super mario.nes"));
  test::SendKey(*itemView, QEvent::KeyPress, Qt::Key_Return);
  EXPECT_EQ(launches, 1);
  controller->DoubleClicked(RowOf("tetris.nes"));  // not the current item
  controller->DoubleClicked(-1);                   // where there is no item
  EXPECT_EQ(launches, 1);
  controller->DoubleClicked(RowOf("super mario.nes"));
  EXPECT_EQ(launches, 2);

  MakeCurrent(RowOf("snes"));
  test::SendKey(*itemView, QEvent::KeyPress, Qt::Key_Enter);
  EXPECT_EQ(launches, 2);
  EXPECT_EQ(state.currentFolder, roms.Folder() + "snes/");
  EXPECT_EQ(navigator->RecentFolders().GetRecentFile(0), roms.Folder() + "snes/");
  host.AllowUncheckedMessages();
}

// A right press on an item makes it the current item before the "Rom..." menu opens, so
// the menu's commands act on the item under the pointer; a press beside the items keeps it.
TEST_F(RomListControllerTest, RightPressSelectsTheItemUnderThePointerForTheRomMenu) {
  view.SetView(RomListViewMode::kReport);
  navigator->ShowFolder(roms.Folder());
  view.show();
  QTreeView& tree = *view.ReportView();
  QMenu& menu = *controller->RomMenu();
  struct Case {
    const char* pressedOn;  // nullptr: below the last item
    const char* current;
  } cases[] = {{"super mario.nes", "super mario.nes"},
               {nullptr, "super mario.nes"},
               {"tetris.nes", "tetris.nes"}};
  MakeCurrent(RowOf("tetris.nes"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressedOn ? c.pressedOn : "below the items");
    const QPoint at = c.pressedOn
                          ? tree.visualRect(view.Model()->index(RowOf(c.pressedOn), 0)).center()
                          : QPoint(5, tree.viewport()->height() - 3);
    test::SendMouse(*tree.viewport(), QEvent::MouseButtonPress, at, Qt::RightButton,
                    Qt::RightButton);
    test::SendMouse(*tree.viewport(), QEvent::MouseButtonRelease, at, Qt::RightButton,
                    Qt::NoButton);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    EXPECT_EQ(view.CurrentRow(), RowOf(c.current));
  }
}

TEST_F(RomListControllerTest, KeysGoToTheWindowWhileTheListIsMarkedForMoving) {
  navigator->ShowFolder(roms.Folder());
  bool moving = false;
  int marks = 0;
  std::vector<int> keys;
  controller->movingFlag = [&] { return moving; };
  controller->onMarkForMoving = [&] {
    ++marks;
    moving = true;
  };
  controller->onMovingKey = [&](QKeyEvent* key) { keys.push_back(key->key()); };
  controller->RightPressed(QPoint(10, 10), true);
  EXPECT_EQ(marks, 1);
  test::SendKey(*view.CurrentView(), QEvent::KeyPress, Qt::Key_Return);
  test::SendKey(*view.CurrentView(), QEvent::KeyRelease, Qt::Key_Return);
  EXPECT_EQ(keys, std::vector<int>{Qt::Key_Return});
  EXPECT_EQ(launches, 0);
}

TEST_F(RomListControllerTest, LabelEditsStoreTheRomNameAndAreRefusedForFolders) {
  navigator->ShowFolder(roms.Folder());
  QAbstractItemView* itemView = view.CurrentView();
  QAbstractItemDelegate* delegate = itemView->itemDelegate();
  QStyleOptionViewItem option;
  EXPECT_EQ(
      delegate->createEditor(itemView->viewport(), option, view.Model()->index(RowOf("snes"), 0)),
      nullptr);
  const QModelIndex mario = view.Model()->index(RowOf("super mario.nes"), 0);
  QWidget* editor = delegate->createEditor(itemView->viewport(), option, mario);
  ASSERT_NE(editor, nullptr);
  qobject_cast<QLineEdit*>(editor)->setText("Fighter");
  delegate->setModelData(editor, view.Model(), mario);
  delete editor;
  EXPECT_EQ(mario.data().toString(), "Fighter");
  EXPECT_EQ(list.database.GetItemRomName(view.Tag(mario.row())), "Fighter");
}

// Enter and Escape end a rename in the editor; neither starts the item being renamed, and
// only the view that opened the editor deals with it.
TEST_F(RomListControllerTest, KeysThatEndARenameStartNothing) {
  navigator->ShowFolder(roms.Folder());
  view.show();
  static std::vector<std::string> warnings;
  warnings.clear();
  struct Restore {
    QtMessageHandler previous;
    ~Restore() { qInstallMessageHandler(previous); }
  } restore{
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) warnings.push_back(text.toStdString());
      })};
  struct Case {
    int key;
    QString typed;
    std::string stored;
  } cases[] = {{Qt::Key_Return, "Fighter", "Fighter"},
               {Qt::Key_Enter, "Racer", "Racer"},
               {Qt::Key_Escape, "Dropped", "Racer"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QAbstractItemView* itemView = view.CurrentView();
    const QModelIndex mario = view.Model()->index(RowOf("super mario.nes"), 0);
    MakeCurrent(mario.row());
    itemView->edit(mario);
    QPointer<QLineEdit> editor = itemView->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(c.typed);
    test::SendKey(*editor, QEvent::KeyPress, c.key);
    test::SendKey(*editor, QEvent::KeyRelease, c.key);
    ASSERT_TRUE(test::WaitUntilClosed(editor));
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(list.database.GetItemRomName(view.Tag(mario.row())), c.stored);
  }
  for (const std::string& warning : warnings)
    EXPECT_EQ(warning.find("does not belong to this view"), std::string::npos) << warning;
}

// A rename to nothing but blanks is no name: the rom keeps the one it has, now and after
// the next scan.
TEST_F(RomListControllerTest, BlankRenamesKeepTheName) {
  navigator->ShowFolder(roms.Folder());
  QAbstractItemView* itemView = view.CurrentView();
  QAbstractItemDelegate* delegate = itemView->itemDelegate();
  for (const QString& typed : {QString(""), QString("   "), QString("\t ")}) {
    SCOPED_TRACE(typed.toStdString());
    const QModelIndex mario = view.Model()->index(RowOf("super mario.nes"), 0);
    QWidget* editor = delegate->createEditor(itemView->viewport(), QStyleOptionViewItem(), mario);
    ASSERT_NE(editor, nullptr);
    qobject_cast<QLineEdit*>(editor)->setText(typed);
    delegate->setModelData(editor, view.Model(), mario);
    delete editor;
    EXPECT_EQ(mario.data().toString(), "Super mario");
    navigator->Refresh();
    EXPECT_EQ(view.Model()->index(RowOf("super mario.nes"), 0).data().toString(), "Super mario");
  }
}

TEST_F(RomListControllerTest, ComputerLevel) {
  view.SetView(RomListViewMode::kReport);
  navigator->MyComputer();
  ASSERT_GE(view.ItemCount(), 2);
  EXPECT_EQ(view.Model()->index(0, 0).data().toString(), "Home");
  EXPECT_EQ(view.Tag(0), kDriveTag);
  EXPECT_FALSE(view.Image(5).isNull());
  Shot(view, "computer");
}

// A program folder holding the demo folder, which the main window opens at start.
class frmMainNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    roms = test::UseDemoHome(state, home);
    ReadSkinPointer(state);
  }

  std::unique_ptr<frmMain> LoadWindow() { return test::LoadMainWindow(state, host); }

  test::TempDir home;
  test::TestQtHost host;
  AppState state{host};
  std::string roms;
};

TEST_F(frmMainNavigationTest, ButtonsGoMenuAndRecentFoldersOfTheMainWindow) {
  {
    std::unique_ptr<frmMain> loaded = LoadWindow();
    frmMain& window = *loaded;
    ASSERT_EQ(state.currentFolder, roms);
    clsGoMenu& go = window.Navigation().GoMenu();
    ASSERT_FALSE(go.actions().isEmpty());
    EXPECT_EQ(go.actions()[0]->text().toStdString(), roms);

    window.Button("cGlCbMyComputer")->Click();
    EXPECT_EQ(state.currentFolder, "");
    ASSERT_GE(window.lvwRoms()->ItemCount(), 2);
    EXPECT_EQ(window.lvwRoms()->Model()->index(0, 0).data().toString(), "Home");
    QCoreApplication::processEvents();
    Shot(window, "main-computer");

    go.actions()[0]->trigger();
    EXPECT_EQ(state.currentFolder, roms);
    window.Button("cGlCbUpDir")->Click();
    EXPECT_EQ(state.currentFolder, home.Folder());
    EXPECT_EQ(window.Navigation().Navigator().RecentFolders().GetRecentFile(1), roms);
    window.ShutDownWithoutQuestions();
  }
  // Saved when the window unloaded.
  EXPECT_EQ(
      ReadProfileKey(state, home.Folder() + kSettingsFile, kSettingRecentFolders.section, "Item1"),
      roms);
}

TEST_F(frmMainNavigationTest, TheRomsButtonsMenuChangesTheFolderInNormalModeOnly) {
  fs::create_directory(home.Path() / "other");
  std::unique_ptr<frmMain> window = LoadWindow();

  QMenu& menu = window->Navigation().mnuRomsM();
  EXPECT_EQ(menu.objectName(), "mnuRomsM");
  std::vector<std::pair<QString, bool>> shown;
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
    shown = MenuItems(menu);
    QTimer::singleShot(0, &menu, [&] { menu.hide(); });
  });
  const struct {
    int mode;
    bool enabled;
  } modes[] = {{kListModeArcade, false}, {kListModeMame, false}, {kListModeNormal, true}};
  for (const auto& row : modes) {
    SCOPED_TRACE(row.mode);
    state.listMode = row.mode;
    shown.clear();
    window->Button("cGlCbRoms")->Click();
    EXPECT_EQ(shown, (std::vector<std::pair<QString, bool>>{
                         {"mnuRomsMode0|Normal Mode", true},
                         {"mnuRomsMode1|Arcade Mode", true},
                         {"mnuRomsMode2|Mame Mode", true},
                         {"-", true},
                         {"mnuRomsArcadeNew|New arcade file", false},
                         {"mnuRomsArcadeFile|Load an arcade file", false},
                         {"mnuRomsArcadeScan|Scan for arcade roms...", false},
                         {"-", true},
                         {"mnuFileChangeFolder|Change &Folder", row.enabled}}));
  }

  host.QueueDialogAnswer(home.Folder() + "other/");
  menu.actions().back()->trigger();
  EXPECT_EQ(state.currentFolder, home.Folder() + "other/");
  window->ShutDownWithoutQuestions();
}

QAction* MenuEntry(QMenu& menu, const char* name) {
  for (QAction* action : menu.actions())
    if (action->objectName() == name) return action;
  ADD_FAILURE() << name;
  return nullptr;
}

TEST_F(frmMainNavigationTest, ArcadeModeFromTheRomsMenuAndBackAtTheNextStart) {
  const std::string set = home.Folder() + "Db/Games.zdArcade";
  {
    std::unique_ptr<frmMain> window = LoadWindow();
    QMenu& menu = window->Navigation().mnuRomsM();
    // Cancel at the question: normal mode, with Normal Mode checked.
    host.QueueAnswer(kIdCancel);
    MenuEntry(menu, "mnuRomsMode1")->trigger();
    EXPECT_EQ(state.listMode, kListModeNormal);
    EXPECT_TRUE(MenuEntry(menu, "mnuRomsMode0")->isChecked());
    EXPECT_EQ(state.currentFolder, roms);

    // Yes and a name without extension: a new set, shown with its add-entry item.
    host.QueueAnswer(kIdYes);
    host.QueueDialogAnswer(home.Folder() + "Db/Games");
    MenuEntry(menu, "mnuRomsMode1")->trigger();
    EXPECT_EQ(state.listMode, kListModeArcade);
    EXPECT_EQ(state.currentArcadeFile, set);
    EXPECT_TRUE(MenuEntry(menu, "mnuRomsMode1")->isChecked());
    EXPECT_TRUE(MenuEntry(menu, "mnuRomsArcadeNew")->isEnabled());
    ASSERT_EQ(window->lvwRoms()->ItemCount(), 1);
    EXPECT_EQ(window->lvwRoms()->Model()->index(0, 0).data().toString(), "Add emulator");
    EXPECT_EQ(window->Navigation().Navigator().RecentArcade().GetRecentFile(0), set);
    QCoreApplication::processEvents();
    Shot(*window, "main-arcade");
    window->ShutDownWithoutQuestions();
  }
  // The set and the mode were kept at the end and come back at the next start.
  EXPECT_TRUE(fs::is_regular_file(set));
  std::unique_ptr<frmMain> window = LoadWindow();
  EXPECT_EQ(state.listMode, kListModeArcade);
  EXPECT_EQ(state.currentArcadeFile, set);
  ASSERT_EQ(window->lvwRoms()->ItemCount(), 1);
  EXPECT_EQ(window->lvwRoms()->Model()->index(0, 0).data().toString(), "Add emulator");
  // Back to normal mode: the folder again, the arcade entries grey.
  QMenu& menu = window->Navigation().mnuRomsM();
  MenuEntry(menu, "mnuRomsMode0")->trigger();
  EXPECT_EQ(state.listMode, kListModeNormal);
  EXPECT_EQ(state.currentFolder, roms);
  EXPECT_FALSE(MenuEntry(menu, "mnuRomsArcadeNew")->isEnabled());
  window->ShutDownWithoutQuestions();
}

TEST_F(frmMainNavigationTest, StartingAnArcadeSetOfAFolderOpensItInArcadeMode) {
  ItemRecord game;
  game.RomName = "Metal Slug";
  game.FileName = "mslug";
  EncodeDatabaseFile("", {game}).SaveTo(roms + "Neo.zdArcade");
  std::unique_ptr<frmMain> window = LoadWindow();
  state.currentItem = CurrentItem{kGroupArcade, -1, -1, "Neo.zdArcade", "Neo"};
  window->Launch().LaunchRom();
  EXPECT_EQ(state.listMode, kListModeArcade);
  EXPECT_EQ(state.currentArcadeFile, roms + "Neo.zdArcade");
  // The list keeps its sort order (by name here).
  ASSERT_EQ(window->lvwRoms()->ItemCount(), 2);
  EXPECT_EQ(window->lvwRoms()->Model()->index(0, 0).data().toString(), "Add emulator");
  EXPECT_EQ(window->lvwRoms()->Model()->index(1, 0).data().toString(), "Metal Slug");
  window->ShutDownWithoutQuestions();
}

// While skin editing has the list selected for moving, the keys that are no nudge go to the
// list as they do outside edit mode: they move through it, and the window's nudges still move
// the list's frame.
TEST_F(frmMainNavigationTest, KeysInTheListMarkedForMovingStillMoveThroughTheList) {
  const fs::path folder = home.Path() / "marked";
  fs::create_directories(folder / "inner");
  test::WriteFile((folder / "one.nes").string(), std::string(40976, 'x'));
  test::WriteFile((folder / "two.nes").string(), std::string(40976, 'x'));
  std::unique_ptr<frmMain> window = LoadWindow();
  window->Navigation().Navigator().ShowFolder(folder.string());
  const std::string shownFolder = state.currentFolder;
  clsRomListView& list = *window->lvwRoms();
  window->Skin().SetEditMode(true);
  QAbstractItemView& itemView = *list.CurrentView();
  test::SendMouse(*itemView.viewport(), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton,
                  Qt::RightButton, Qt::ControlModifier);
  test::SendMouse(*itemView.viewport(), QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton,
                  Qt::NoButton, Qt::ControlModifier);
  ASSERT_EQ(window->Skin().Editor().Selected(), "picLvw");
  const int last = list.ItemCount() - 1;
  ASSERT_GT(last, 0);
  struct Step {
    int key;
    int row;  // the current row after it
  } steps[] = {{Qt::Key_Home, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, last}, {Qt::Key_Up, last - 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
    test::SendKey(itemView, QEvent::KeyPress, step.key);
    test::SendKey(itemView, QEvent::KeyRelease, step.key);
    EXPECT_EQ(list.CurrentRow(), step.row);
    EXPECT_EQ(state.currentFolder, shownFolder);
  }
  // The window's own keys still nudge the marked list.
  const QRect before = window->picLvw()->geometry();
  QKeyEvent nudge(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
  QApplication::sendEvent(&itemView, &nudge);
  EXPECT_EQ(window->picLvw()->geometry(), before.translated(1, 0));
  window->ShutDownWithoutQuestions();
}

// What the user does to move about and to pick a row, with real key and mouse events, and what
// the list and the status line then show; `Fixture` holds the main window on the demo home.
template <typename Fixture>
class WithPlaceInputs : public Fixture {
 protected:
  void Activate() {
    frmMain& window = *this->window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return window.isActiveWindow(); }));
    window.lvwRoms()->CurrentView()->setFocus();
  }
  void PressKey(int key) {
    Activate();
    QTest::keyClick(this->window->lvwRoms()->CurrentView(), static_cast<Qt::Key>(key));
    // The load has ended; what is pending on the status line runs now.
    QCoreApplication::processEvents();
  }
  // A click on the list's row of the item named `name` on disk.
  void ClickRow(const std::string& name) {
    const int row = this->RowNamed(name);
    ASSERT_GE(row, 0) << name;
    QAbstractItemView& view = *this->window->lvwRoms()->CurrentView();
    const QModelIndex item = view.model()->index(row, 0);
    view.scrollTo(item);
    const QPoint at = view.visualRect(item).center();
    test::SendMouse(*view.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    test::SendMouse(*view.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  // The name on disk of the list's current item; "" when none is current.
  std::string CurrentName() const {
    const clsRomListView& list = *this->window->lvwRoms();
    const int index = list.ListIndex(list.CurrentRow());
    return index < 0 ? "" : this->window->RomListState().rows[static_cast<size_t>(index)].name;
  }
  std::string StatusText() const { return this->window->lblStatus()->text().toStdString(); }
};

class DemoHomeTest : public ::testing::Test, public test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }
};

// In each shipped skin: into a folder and back out of it with Backspace, and up once more; the
// folder left is the selected item, and the status line says where
// the list is as soon as the load has ended.
using BackAFolderTourTest = WithPlaceInputs<test::SkinTourTest>;

TEST_P(BackAFolderTourTest, BackspaceSelectsTheFolderLeftAndTheStatusLineSaysWhereTheListIs) {
  const std::string inner = roms_ + "More games/";
  const struct Step {
    const char* what;
    std::function<void()> run;
    std::string place;     // the folder shown, as the status line says it
    std::string selected;  // the current item's name on disk
  } steps[] = {
      {"into a folder",
       [&] {
         ClickRow("More games");
         PressKey(Qt::Key_Return);
       },
       inner, "ember isle.smc"},
      {"back out of it", [&] { PressKey(Qt::Key_Backspace); }, roms_, "More games"},
      {"up once more", [&] { PressKey(Qt::Key_Backspace); }, home_.Folder(), "Roms"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    EXPECT_EQ(state_.currentFolder, step.place);
    EXPECT_EQ(CurrentName(), step.selected);
    EXPECT_EQ(StatusText(), step.place);
    test::KeepPicture(window->grab().toImage(), GetParam(),
                      std::string("place-") + std::to_string(&step - steps));
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, BackAFolderTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<test::SkinRow>& info) {
                           return std::string(info.param.name);
                         });

// The item current when the program ends is the selected one at the next start, named by its
// bytes on disk; one that has gone since leaves the first row selected.
using RestartTest = WithPlaceInputs<DemoHomeTest>;

TEST_F(RestartTest, ARestartSelectsTheItemThatWasCurrent) {
  // A name in Latin-1, which is not UTF-8, and one with blanks at its ends.
  const std::string latin = "\xc9t\xe9 games.nes";
  const std::string blanks = " spaced out .nes";
  OpenDemoHome([&] {
    test::WriteFile(roms_ + latin, std::string(40976, 'x'));
    test::WriteFile(roms_ + blanks, std::string(40976, 'x'));
  });
  Activate();
  const struct {
    const char* what;
    std::string pick;
    bool removeBeforeStart;
  } rows[] = {
      {"a rom", "brickyard bob.nes", false},
      {"a name that is not UTF-8", latin, false},
      {"a name with blanks at its ends", blanks, false},
      {"a folder", "More games", false},
      {"a rom deleted before the start", "comet courier.bin", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ClickRow(row.pick);
    ASSERT_EQ(CurrentName(), row.pick);
    CloseWindow();
    window.reset();
    if (row.removeBeforeStart) fs::remove(roms_ + row.pick);
    LoadWindow();
    Activate();
    EXPECT_EQ(state_.currentFolder, roms_);
    if (row.removeBeforeStart) {
      EXPECT_EQ(window->lvwRoms()->CurrentRow(), 0);
    } else {
      EXPECT_EQ(CurrentName(), row.pick);
      // The list shows it, scrolled to where it is.
      QAbstractItemView& view = *window->lvwRoms()->CurrentView();
      EXPECT_TRUE(view.viewport()->rect().intersects(
          view.visualRect(view.model()->index(RowNamed(row.pick), 0))));
    }
  }
}

}  // namespace
}  // namespace zd
