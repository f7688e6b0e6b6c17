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
// A left click in the middle of `widget`: the pointer comes over it, presses and lets go.
void Click(QWidget& widget);

}  // namespace zd::test
