#pragma once
// Real input events sent straight to a widget, as the window system would deliver them.
#include <QEvent>
#include <QPoint>
#include <QWidget>

namespace zd::test {

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendKey(QWidget& widget, QEvent::Type type, int key, bool autoRepeat = false,
             const QString& text = QString());

}  // namespace zd::test
