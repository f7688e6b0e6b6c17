#pragma once
// The plug-in's windows under a test: one QApplication, key events as the X server sends
// them (X11 key codes and timestamps), and the message boxes that open, answered with OK. A
// message box, input box or file dialog that opens while nothing answers it fails the test and
// is closed (UnexpectedDialogGuard).
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "UnexpectedDialogGuard.h"

namespace zd::keyplug::test {

QApplication& KeyplugApp();

// A key as the window system delivers it: the shortcut check first, then the press.
// `x11` is the X11 key code (the Linux input code plus 8). False when the key was left to
// the shortcuts.
bool PressKey(QWidget* target, uint32_t x11, int qtKey, uint64_t time,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool flaggedRepeat = false);
void ReleaseKey(QWidget* target, uint32_t x11, int qtKey, uint64_t time,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A press and its release, a little later.
void TapKey(QWidget* target, uint32_t x11, int qtKey, uint64_t& clock,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The pointer moved to `at` in the widget; a left click there (move, press, release).
void MoveMouse(QWidget* widget, QPoint at);
void ClickMouse(QWidget* widget, QPoint at);

struct SeenBox {
  QString text;
  QString title;
  QMessageBox::Icon icon;
};

// Answers every message box that opens while it lives with OK, and keeps what it showed.
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  std::vector<SeenBox> seen;

 private:
  zd::test::DialogsExpected expected_;
  QTimer timer_;
};

}  // namespace zd::keyplug::test
