#pragma once
// Hands every key press of the application to the key editor before anything else sees it:
// no key the editor is open for (Tab, Escape, Enter, Space, Alt with a letter) reaches the
// focus chain, a shortcut or a button. A message box of its own keeps its keys.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "keyplug/KeyEditor.h"

namespace zd::keyplug {

class clsKeyCapture : public QObject {
  Q_OBJECT

 public:
  // Watches from now on, until destroyed.
  explicit clsKeyCapture(QWidget* editor);
  ~clsKeyCapture() override;

 signals:
  // A first press (not a held key's repeat), with its set-1 scan code (0 for none).
  void KeyDown(int scanCode);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> editor_;
  KeyRepeatFilter repeats_;
};

}  // namespace zd::keyplug
