#pragma once
// The main window on a fresh demo home, loaded as the program loads it, for the GUI tests
// that work with it. A test fixture derives from ::testing::Test (or TestWithParam) and this.
// When opening throws, gtest fails the test with the reason and still runs the tear-down, so
// closing copes with a window that was never made.
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "TestQtHost.h"
#include "app/frmMain.h"

namespace zd::test {

// The text the window's details pane shows, as the page lays it out.
QString PaneTextOf(frmMain& window);

// The program's default data folder; throws when it cannot be found.
std::string DefaultDataFolder();

// Points `state` at `home` as the program folder, seeded from the project's data with its
// application folders made, as a first start leaves it.
void UseSeededProgramFolder(AppState& state, const TempDir& home);

// Makes the demo home in `home` and points `state` at it as the program folder; returns the
// demo's rom folder.
std::string UseDemoHome(AppState& state, const TempDir& home);

// The main window on `state`'s program folder, loaded as the program loads it on a day that
// asks nothing.
std::unique_ptr<frmMain> LoadMainWindow(AppState& state, QtHost& host,
                                        const std::function<void(frmMain&)>& beforeFormLoad = {});

class DemoHomeWindow {
 protected:
  // Makes the demo home, then runs `beforeLoad` (to add files) and loads the window;
  // `beforeFormLoad` is given the window made, before it loads as at the program's start.
  void OpenDemoHome(const std::function<void()>& beforeLoad = {},
                    const std::function<void(frmMain&)>& beforeFormLoad = {});
  // Loads the window on the program folder home_ as it stands.
  void LoadWindow(const std::function<void(frmMain&)>& beforeFormLoad = {});
  void CloseWindow() {
    if (window) window->ShutDownWithoutQuestions();
  }

  // The list row whose file name is `name`; -1 when there is none.
  int RowNamed(const std::string& name) const;
  // A person's click on the rom named `name` in the list, through the window system.
  void ClickRom(const std::string& name);
  // Makes `row` the list's current item and waits until the pane has loaded what it leads to.
  bool SelectAndWait(int row);
  // Selects the rom named `name` and gives it emulator `emulator` of its group, as the
  // Emulators menu does; waits until the pane has loaded again.
  bool ChooseRomWithEmulator(const std::string& name, int emulator = 0);
  // The text the details pane shows, as its page lays it out.
  QString PaneText();

  TempDir home_;
  TestQtHost host_;
  AppState state_{host_};
  std::string roms_;  // the demo home's rom folder
  std::unique_ptr<frmMain> window;
};

}  // namespace zd::test
