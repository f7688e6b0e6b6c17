#include "UnexpectedDialogGuard.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

namespace zd::test {

namespace {

constexpr char kExpected[] = "zdTestExpectsDialog";
int dialogsExpected = 0;  // DialogsExpected now alive

// What the person would be asked, or null for a window that asks nothing.
const char* Kind(QObject* window, QString* text) {
  if (auto* box = qobject_cast<QMessageBox*>(window)) {
    *text = box->text();
    return "message box";
  }
  if (auto* input = qobject_cast<QInputDialog*>(window)) {
    *text = input->labelText();
    return "input box";
  }
  if (auto* files = qobject_cast<QFileDialog*>(window)) {
    *text = files->windowTitle();
    return "file dialog";
  }
  return nullptr;
}

}  // namespace

void ExpectDialog(QDialog& dialog) { dialog.setProperty(kExpected, true); }

DialogsExpected::DialogsExpected() { ++dialogsExpected; }
DialogsExpected::~DialogsExpected() { --dialogsExpected; }

bool UnexpectedDialogGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || watched->property(kExpected).toBool() || dialogsExpected > 0)
    return QObject::eventFilter(watched, event);
  QString text;
  if (const char* kind = Kind(watched, &text)) {
    auto* dialog = static_cast<QDialog*>(watched);
    ADD_FAILURE() << "unexpected " << kind << " \"" << dialog->windowTitle().toStdString()
                  << "\": " << text.toStdString();
    // Closed once it is fully shown, so that a modal loop it runs ends too.
    QTimer::singleShot(0, dialog, &QDialog::reject);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zd::test
