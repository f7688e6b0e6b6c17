#pragma once
// The small window shown while an emulator runs: the rom, the emulator and the time it has
// run, with "Stop watching". It polls the process and closes itself when it ends. It never
// stays on top and never takes the emulator's keyboard; the main window paints and keeps its
// timers meanwhile but takes no input.
#include <QElapsedTimer>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include "launch/modLaunchRom.h"

class QLabel;

namespace zd {

struct AppState;

class cGlCb;

class frmWaiting : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPollMs = 200;

  // `colours`: the skin's dialog colours; null gives the default palette.
  frmWaiting(AppState& state, const WatchRequest& request, const QPalette* colours);

  // Shows the window and returns once it has closed.
  void Watch();

  cGlCb* cGlCbClose() const { return cGlCbClose_; }
  QLabel* lblElapsed() const { return lblElapsed_; }
  QTimer& tmrWatch() { return tmrWatch_; }
  bool StoppedWatching() const { return stoppedWatching_; }

  // "1:05", "1:02:09".
  static QString ElapsedText(qint64 milliseconds);

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Poll();

  AppState& state_;
  WatchRequest request_;
  QPalette colours_;
  QLabel* lblRom_;
  QLabel* lblEmulator_;
  QLabel* lblElapsed_;
  cGlCb* cGlCbClose_;
  QTimer tmrWatch_;
  QElapsedTimer running_;
  bool stoppedWatching_ = false;
};

}  // namespace zd
