#include "UnexpectedDialogGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <vector>

namespace zd::test {

namespace {

constexpr char kExpected[] = "zdTestExpectsDialog";
int dialogsExpected = 0;                   // DialogsExpected now alive
std::vector<const char*> classesExpected;  // one entry per WindowsExpected now alive

// The program's own windows that it waits on until they close, though they are no QDialog.
constexpr struct {
  const char* className;
  const char* kind;
} kWaitedOnWindows[] = {
    {"zd::frmSetup", "Setup dialog"},
    {"zd::frmWaiting", "waiting window"},
    {"zd::frmAbout", "About window"},
};

// The program disables the window it opens such a window over (the main window) until it
// closes; one opened over nothing waits for nobody.
bool OwnerWaits(const QWidget& window) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [&](const QWidget* other) {
    return other != &window && other->isVisible() && !other->isEnabled();
  });
}

// What the person would be asked, or null for a window that waits for no answer.
const char* Kind(QWidget& window, QString* text) {
  if (auto* box = qobject_cast<QMessageBox*>(&window)) {
    *text = box->text();
    return "message box";
  }
  if (auto* input = qobject_cast<QInputDialog*>(&window)) {
    *text = input->labelText();
    return "input box";
  }
  if (auto* files = qobject_cast<QFileDialog*>(&window)) {
    *text = files->windowTitle();
    return "file dialog";
  }
  *text = window.objectName();
  // exec() makes a dialog modal before it shows; one only shown waits for nobody. (Qt's colour
  // and font dialogs come through the host, whose tests answer them.)
  if (qobject_cast<QDialog*>(&window))
    return window.isModal() && std::strncmp(window.metaObject()->className(), "zd::", 4) == 0
               ? "dialog"
               : nullptr;
  for (const auto& waited : kWaitedOnWindows)
    if (window.inherits(waited.className) && OwnerWaits(window)) return waited.kind;
  return nullptr;
}

bool Expected(const QWidget& window) {
  if (dialogsExpected > 0 || window.property(kExpected).toBool()) return true;
  return std::any_of(classesExpected.begin(), classesExpected.end(),
                     [&](const char* name) { return window.inherits(name); });
}

// Closed once it is fully shown, so that a modal loop it runs ends too.
void CloseSoon(QWidget& window) {
  if (auto* dialog = qobject_cast<QDialog*>(&window))
    QTimer::singleShot(0, dialog, &QDialog::reject);
  else
    QTimer::singleShot(0, &window, &QWidget::close);
}

}  // namespace

void ExpectDialog(QWidget& window) { window.setProperty(kExpected, true); }

DialogsExpected::DialogsExpected() { ++dialogsExpected; }
DialogsExpected::~DialogsExpected() { --dialogsExpected; }

WindowsExpected::WindowsExpected(const char* className) : className_(className) {
  classesExpected.push_back(className_);
}
WindowsExpected::~WindowsExpected() {
  classesExpected.erase(std::find(classesExpected.begin(), classesExpected.end(), className_));
}

bool UnexpectedDialogGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show || !watched->isWidgetType())
    return QObject::eventFilter(watched, event);
  auto& window = static_cast<QWidget&>(*watched);
  QString text;
  const char* kind = window.isWindow() ? Kind(window, &text) : nullptr;
  if (kind && !Expected(window)) {
    ADD_FAILURE() << "unexpected " << kind << " \"" << window.windowTitle().toStdString()
                  << "\": " << text.toStdString();
    CloseSoon(window);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zd::test
