#pragma once
// Real input events sent straight to a widget, as the window system would deliver them.
#include <QEvent>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace zd::test {

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendKey(QWidget& widget, QEvent::Type type, int key, bool autoRepeat = false,
             const QString& text = QString());
// A left click in the middle of `widget`: the pointer comes over it, presses and lets go.
void Click(QWidget& widget);
// A left click at `at` on `widget`, handed to its top-level window through the window system,
// which gives the keyboard focus as a person's click does.
void ClickThroughWindow(QWidget& widget, QPoint at);
// Runs `open`, which shows a popup menu and waits in its loop, and chooses the entry reached
// through `path`: the captions of the submenus to go through, then the entry's caption. An
// entry that is not there, or greyed, closes the menu unchosen. True when the entry was
// chosen.
bool ChooseFromPopup(const QStringList& path, const std::function<void()>& open);

}  // namespace zd::test
