/*
 * Drives the plug-in's Qt widgets by sending events to them directly with QApplication::sendEvent,
 * so nothing has to arrive from the window system. KeyplugApp builds the single QApplication on
 * first use, and it must run before any widget is made. Key presses copy the order X11 delivers
 * them in: first a ShortcutOverride, then a KeyPress with the same code and timestamp. TapKey
 * moves a caller-owned clock forward so timestamps keep rising. MessageBoxAnswerer polls the event
 * loop for the active modal message box.
 */
#include "KeyplugGui.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace zd::keyplug::test {

QApplication& KeyplugApp() {
  // These are static because QApplication keeps references to argc and argv, which must outlive
  // it.
  static int argc = 1;
  static char name[] = "snes9x-keyplug-tests";
  static char* argv[] = {name, nullptr};
  // The lambda runs only on the first call. The application and its guard are never deleted and
  // live for the whole test process.
  static QApplication* app = [] {
    auto* made = new QApplication(argc, argv);
    made->installEventFilter(new zd::test::UnexpectedDialogGuard(made));
    return made;
  }();
  return *app;
}

namespace {

QString TextOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Letters give lower-case text unless Alt is held; keys with no text here give an empty string.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z && !(modifiers & Qt::AltModifier))
    return QString(QChar('a' + (qtKey - Qt::Key_A)));
  if (qtKey == Qt::Key_Tab) return "\t";
  if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return "\r";
  if (qtKey == Qt::Key_Space) return " ";
  if (qtKey == Qt::Key_Escape) return "\x1b";
  return {};
}

}  // namespace

bool PressKey(QWidget* target, uint32_t x11, int qtKey, uint64_t time,
              Qt::KeyboardModifiers modifiers, bool flaggedRepeat) {
  const QString text = TextOf(qtKey, modifiers);
  QKeyEvent shortcut(QEvent::ShortcutOverride, qtKey, modifiers, x11, 0, 0, text, flaggedRepeat);
  shortcut.setTimestamp(time);
  // Starts unaccepted, so it ends accepted only if the target claims the key for itself.
  shortcut.ignore();
  QApplication::sendEvent(target, &shortcut);
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, x11, 0, 0, text, flaggedRepeat);
  press.setTimestamp(time);
  QApplication::sendEvent(target, &press);
  // Qt's shortcut map runs a shortcut only when the override event was not accepted.
  return shortcut.isAccepted();
}

void ReleaseKey(QWidget* target, uint32_t x11, int qtKey, uint64_t time,
                Qt::KeyboardModifiers modifiers) {
  QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, x11, 0, 0, TextOf(qtKey, modifiers));
  release.setTimestamp(time);
  QApplication::sendEvent(target, &release);
}

void TapKey(QWidget* target, uint32_t x11, int qtKey, uint64_t& clock,
            Qt::KeyboardModifiers modifiers) {
  // The press comes 40 after the clock and the release 60 after that: a clock at 0 gives a press
  // at 40, a release at 100, and leaves the clock at 100.
  EXPECT_TRUE(PressKey(target, x11, qtKey, clock += 40, modifiers)) << "a shortcut could take it";
  ReleaseKey(target, x11, qtKey, clock += 60, modifiers);
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  // The global position comes from mapToGlobal, so handlers reading either the local or the screen
  // coordinates see the same point.
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

void MoveMouse(QWidget* widget, QPoint at) {
  SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void ClickMouse(QWidget* widget, QPoint at) {
  MoveMouse(widget, at);
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

MessageBoxAnswerer::MessageBoxAnswerer() {
  // Runs every 10 ms from the event loop, so it also reaches boxes shown by exec() in their nested
  // loop. A box's text, title and icon are recorded before it is accepted.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    seen.push_back({box->text(), box->windowTitle(), box->icon()});
    box->accept();
  });
  timer_.start(10);
}

}  // namespace zd::keyplug::test
