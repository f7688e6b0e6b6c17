#pragma once
// Watches every window the GUI tests open: a message box, input box or file dialog that the
// test did not expect fails the test at once, naming its text, and is closed, instead of
// waiting for an answer until the test program is killed.
#include <QObject>

class QDialog;

namespace zd::test {

class UnexpectedDialogGuard : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Lets `dialog` show without failing the test (the test answers it itself).
void ExpectDialog(QDialog& dialog);

// While one lives, every dialog may show: for a helper that answers whatever comes up.
class DialogsExpected {
 public:
  DialogsExpected();
  ~DialogsExpected();
  DialogsExpected(const DialogsExpected&) = delete;
  DialogsExpected& operator=(const DialogsExpected&) = delete;
};

}  // namespace zd::test
