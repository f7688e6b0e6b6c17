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

}  // namespace zd::test
