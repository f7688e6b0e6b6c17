/*
 * Points an AppState at a program folder inside a temporary home, either a seeded copy of the
 * default data or a demo home, and loads the main window on it as the program does. DemoHomeWindow
 * builds on these helpers to find, click and select rom rows and to read the details pane. The app
 * and state paths are set before the window is made. Each wait connects to the pane's
 * navigationComplete before the step that causes a load, and disconnects afterwards.
 */
#include "DemoHomeWindow.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListView>
#include <chrono>
#include <stdexcept>

#include "GuiInput.h"
#include "GuiTestApp.h"
#include "app/frmMainEmulators.h"
#include "browser/clsRomListView.h"
#include "browser/modDemoHome.h"
#include "shell/modMainSettings.h"
#include "shell/modProgramFolder.h"
#include "widgets/HtmlView.h"

namespace zd::test {

using namespace std::chrono;

std::string DefaultDataFolder() {
  const std::string folder = FindDefaultDataFolder("");
  // Seeding from "" would leave an empty program folder and fail far from the cause.
  if (folder.empty()) throw std::runtime_error("the program's default data folder is missing");
  return folder;
}

void UseSeededProgramFolder(AppState& state, const TempDir& home) {
  GuiApp();
  state.appDir = home.Folder();
  state.configDir = home.Folder() + "config/";
  SeedProgramFolder(DefaultDataFolder(), state.appDir);
  CreateApplicationFolders(state.appDir);
  ReadSkinPointer(state);
}

std::string UseDemoHome(AppState& state, const TempDir& home) {
  GuiApp();
  state.appDir = home.Folder();
  state.configDir = home.Folder() + "config/";
  return MakeDemoHome(home.Folder(), DefaultDataFolder());
}

std::unique_ptr<frmMain> LoadMainWindow(AppState& state, QtHost& host,
                                        const std::function<void(frmMain&)>& beforeFormLoad) {
  auto window = std::make_unique<frmMain>(state, host);
  window->today = [] { return 2026y / December / 11d; };  // not a Saturday: no question
  if (beforeFormLoad) beforeFormLoad(*window);
  window->Form_Load();
  return window;
}

void DemoHomeWindow::OpenDemoHome(const std::function<void()>& beforeLoad,
                                  const std::function<void(frmMain&)>& beforeFormLoad) {
  roms_ = UseDemoHome(state_, home_);
  if (beforeLoad) beforeLoad();
  LoadWindow(beforeFormLoad);
}

void DemoHomeWindow::LoadWindow(const std::function<void(frmMain&)>& beforeFormLoad) {
  GuiApp();
  // The paths are set here again so that a home prepared outside OpenDemoHome, for instance by
  // zdtool, loads the same way.
  state_.appDir = home_.Folder();
  state_.configDir = home_.Folder() + "config/";
  ReadSkinPointer(state_);
  window = LoadMainWindow(state_, host_, beforeFormLoad);
}

int DemoHomeWindow::RowNamed(const std::string& name) const {
  const clsRomListView& list = *window->lvwRoms();
  for (int row = 0; row < list.ItemCount(); ++row) {
    const int index = list.ListIndex(row);
    // ListIndex maps a shown row to its entry in RomListState().rows. A negative index has no
    // entry and is skipped, so a row whose index is -1 never matches.
    if (index >= 0 && window->RomListState().rows[static_cast<size_t>(index)].name == name)
      return row;
  }
  return -1;
}

void DemoHomeWindow::ClickRom(const std::string& name) {
  QAbstractItemView* view = window->lvwRoms()->CurrentView();
  const QModelIndex item = view->model()->index(RowNamed(name), 0);
  view->scrollTo(item);
  ClickThroughWindow(*view->viewport(), view->visualRect(item).center());
}

bool DemoHomeWindow::SelectAndWait(int row) {
  QListView* icons = window->lvwRoms()->IconView();
  // Qt sends no change when the current index is set to the one already current. Clearing it first
  // makes the selection below a real change, so the pane loads again and navigationComplete
  // arrives.
  if (icons->currentIndex().row() == row) icons->setCurrentIndex(QModelIndex());
  bool completed = false;
  // This connects before the selection, so a load that finishes at once is still counted.
  QMetaObject::Connection done =
      QObject::connect(window->webDetails(), &HtmlView::navigationComplete,
                       [&completed](bool) { completed = true; });
  icons->selectionModel()->setCurrentIndex(
      icons->model()->index(row, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  const bool shown = WaitFor([&] { return completed; });
  QObject::disconnect(done);
  return shown;
}

bool DemoHomeWindow::ChooseRomWithEmulator(const std::string& name, int emulator) {
  if (!SelectAndWait(RowNamed(name))) return false;
  bool shown = false;
  // The load that SelectAndWait waited for is already over. This second connection catches the
  // load that choosing the emulator causes.
  QMetaObject::Connection done = QObject::connect(
      window->webDetails(), &HtmlView::navigationComplete, [&shown](bool) { shown = true; });
  window->Emulators().mnuEmuIndex_Click(emulator);
  const bool chosen = WaitFor([&] { return shown; });
  QObject::disconnect(done);
  return chosen;
}

QString PaneTextOf(frmMain& window) {
  QString text;
  bool done = false;
  // runJavaScript answers later through the callback. If the wait ends before the callback runs,
  // the text returned stays empty.
  window.webDetails()->page()->runJavaScript("document.body.innerText",
                                             [&](const QVariant& result) {
                                               text = result.toString();
                                               done = true;
                                             });
  WaitFor([&] { return done; });
  return text;
}

QString DemoHomeWindow::PaneText() { return PaneTextOf(*window); }

}  // namespace zd::test
