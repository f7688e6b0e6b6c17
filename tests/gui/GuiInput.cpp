#include "GuiInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace zd::test {

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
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

}  // namespace zd::test
