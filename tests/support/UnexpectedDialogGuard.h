#pragma once
// Watches every window the GUI tests open: a window that waits for a person's answer and that
// the test did not expect fails the test at once, naming it, and is closed, instead of waiting
// until the test program is killed. Such windows are message boxes, input boxes and file
// dialogs, the program's own dialogs run modally (the wizards, the picture dialogs, the sound
// scheme),
// and the program's own windows it waits on over a disabled main window: Setup, the waiting
// window and the About window.
#include <QObject>

class QDialog;
class QWidget;

namespace zd::test {

class UnexpectedDialogGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Lets `window` show without failing the test (the test answers it itself).
void ExpectDialog(QWidget& window);

// While one lives, every dialog may show: for a helper that answers whatever comes up.
class DialogsExpected {
 public:
  DialogsExpected();
  ~DialogsExpected();
  DialogsExpected(const DialogsExpected&) = delete;
  DialogsExpected& operator=(const DialogsExpected&) = delete;
};

// While one lives, the windows of class `className` (as "zd::frmSetup") may show: for a test
// that opens such a window through the program and answers it once it is up.
class WindowsExpected {
 public:
  explicit WindowsExpected(const char* className);
  ~WindowsExpected();
  WindowsExpected(const WindowsExpected&) = delete;
  WindowsExpected& operator=(const WindowsExpected&) = delete;

 private:
  const char* className_;
};

}  // namespace zd::test
