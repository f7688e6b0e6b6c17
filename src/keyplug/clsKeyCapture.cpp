#include "keyplug/clsKeyCapture.h"

#include <QApplication>
#include <QKeyEvent>

#include "keyplug/ScanCodes.h"

namespace zd::keyplug {

clsKeyCapture::clsKeyCapture(QWidget* editor) : QObject(editor), editor_(editor) {
  qApp->installEventFilter(this);
}

clsKeyCapture::~clsKeyCapture() {
  if (qApp) qApp->removeEventFilter(this);
}

bool clsKeyCapture::eventFilter(QObject*, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
    return false;
  // A message box over the editor (a failed save) is answered with the keyboard as usual.
  QWidget* modal = QApplication::activeModalWidget();
  if (!editor_ || (modal && modal != editor_)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    // Accepted, the press comes to us instead of starting a shortcut.
    key->accept();
    return true;
  }
  if (type == QEvent::KeyRelease) {
    repeats_.Released(key->nativeScanCode(), key->timestamp());
    return true;
  }
  if (repeats_.IsFirstPress(key->nativeScanCode(), key->timestamp(), key->isAutoRepeat()))
    emit KeyDown(ScanCodeFromX11(key->nativeScanCode()));
  return true;
}

}  // namespace zd::keyplug
