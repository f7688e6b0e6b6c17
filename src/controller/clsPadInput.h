#pragma once
// Game controllers in the running program: SDL's pads read once a frame while one is
// plugged in (four times a second otherwise, for plugs), nothing read while `mayRead` says no
// (an emulator runs). A menu or message box in front gets the keys a person would press
// (arrows, Page Up/Down, Enter for A, Esc for B); otherwise the main window's own handlers
// get the steps and commands. Each goes out after the read, so a command that opens a menu
// or starts an emulator never holds up the reading.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "controller/PadReader.h"

class QWidget;

namespace zd {

class clsPadInput : public QObject {
  Q_OBJECT

 public:
  // Reads between frames: 60 a second.
  static constexpr int kFrameMs = 16;
  // Without a pad (or while paused), a look four times a second.
  static constexpr int kIdleMs = 250;

  clsPadInput(std::string programFolder, QObject* parent);
  ~clsPadInput() override;

  // Controller input on: SDL's game controller part starts and reading begins.
  void Start();
  // Controller input off: every pad closed, nothing read.
  void Stop();
  bool Running() const { return reader_ != nullptr; }
  // The pads open now; empty while stopped or paused.
  std::vector<std::string> ConnectedNames() const;

  // While `window` is in front, presses are only named (buttonPressed), not turned into keys:
  // a button test must not press the window's own buttons. Null when none is open.
  void SetButtonTestWindow(QWidget* window) { buttonTestWindow_ = window; }

  // A key pressed and let go on `target`, as a pad's press is delivered.
  static void PressKey(QWidget& target, int key);

  // False while the pads belong to someone else (an emulator runs).
  std::function<bool()> mayRead;
  // The main window, and what its steps and commands do when it is in front.
  QWidget* mainWindow = nullptr;
  std::function<void(PadDirection)> mainStep;
  std::function<void(PadCommand)> mainCommand;
  // Something to tell the user (on the status line).
  std::function<void(const std::string&)> notice;

 signals:
  // Any button pressed on a pad (Setup's button test).
  void buttonPressed(const QString& pad, const QString& button);
  void padsChanged();

 private:
  void Tick();
  void Deliver(const PadEvent& event);
  // The menu, message box or other window in front of the main window; null when none is.
  QWidget* WindowInFront() const;

  std::string programFolder_;
  std::unique_ptr<PadReader> reader_;
  QTimer timer_;
  QWidget* buttonTestWindow_ = nullptr;
};

}  // namespace zd
