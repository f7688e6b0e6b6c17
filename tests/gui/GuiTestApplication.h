#pragma once
// Helpers for window tests: the application object on the offscreen platform, and real
// input events sent to a widget.
#include <QEvent>
#include <QPoint>
#include <QWidget>

namespace zd::test {

// Makes sure a QApplication exists (one per test program).
void EnsureApplication();

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendKey(QWidget& widget, QEvent::Type type, int key, bool autoRepeat = false,
             const QString& text = QString());

}  // namespace zd::test
