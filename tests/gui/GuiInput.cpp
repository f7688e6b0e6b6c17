/*
 * Synthetic mouse and key events are built and delivered with QApplication::sendEvent, so a
 * widget's handlers run before each call returns. Click is a move, a press and a release at the
 * widget's centre. ClickThroughWindow instead goes through QTest on the top-level QWindow, taking
 * the window system's route. ChooseFromPopup starts a 20 ms timer before calling `open`, because a
 * popup's own loop blocks until the popup closes; the timer then walks the active popup with
 * EntryAt.
 */
#include "GuiInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace zd::test {

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
  // The global point is mapped from `at`, so both positions the event carries agree.
  QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, modifiers);
  QApplication::sendEvent(&widget, &event);
}

void SendKey(QWidget& widget, QEvent::Type type, int key, bool autoRepeat, const QString& text) {
  QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
  QApplication::sendEvent(&widget, &event);
}

void Click(QWidget& widget) {
  const QPoint middle = widget.rect().center();
  SendMouse(widget, QEvent::MouseMove, middle, Qt::NoButton, Qt::NoButton);
  SendMouse(widget, QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
}

void ClickThroughWindow(QWidget& widget, QPoint at) {
  QWidget& window = *widget.window();
  const QPoint inWindow = widget.mapTo(&window, at);
  QTest::mouseMove(window.windowHandle(), inWindow);
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

namespace {

QAction* EntryAt(QMenu& menu, const QStringList& path) {
  QMenu* level = &menu;
  for (qsizetype step = 0; step < path.size(); ++step) {
    QAction* found = nullptr;
    // When captions repeat, the last match wins, because `found` is overwritten on each match.
    for (QAction* action : level->actions())
      if (action->text() == path[step]) found = action;
    if (!found || !found->isEnabled()) return nullptr;
    if (step + 1 == path.size()) return found;
    if (!found->menu()) return nullptr;
    level = found->menu();
  }
  return nullptr;
}

}  // namespace

bool ChooseFromPopup(const QStringList& path, const std::function<void()>& open) {
  bool chosen = false;
  QTimer picker;
  QObject::connect(&picker, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* entry = EntryAt(*menu, path);
    // The menu is closed whether or not the entry exists, so `open` always returns; the entry is
    // triggered only after the close.
    menu->close();
    if (!entry) return;
    chosen = true;
    entry->trigger();
  });
  picker.start(20);
  open();
  return chosen;
}

}  // namespace zd::test
