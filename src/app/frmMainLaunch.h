#pragma once
// The main window's side of starting the current item: Enter and double-click start it, the
// waiting window watches the emulator, and the rest of the launch runs in its routines.
#include <QObject>

#include "launch/modLaunchRom.h"

namespace zd {

struct AppState;

class frmMain;
class frmWaiting;

class frmMainLaunch : public QObject {
  Q_OBJECT

 public:
  frmMainLaunch(AppState& state, frmMain& window);

  // Enter or double-click on a rom.
  void LaunchRom();
  // The waiting window while it is open, else null.
  frmWaiting* WaitingWindow() const { return waiting_; }
  // What the launch asks of the window; tests may replace single hooks.
  LaunchHooks& Hooks() { return hooks_; }

 signals:
  // The waiting window has opened.
  void waitingWindowShown(frmWaiting* window);

 private:
  void WatchEmulator(const WatchRequest& request);

  AppState& state_;
  frmMain& window_;
  LaunchHooks hooks_;
  frmWaiting* waiting_ = nullptr;
};

}  // namespace zd
