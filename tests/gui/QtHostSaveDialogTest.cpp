// The save dialog with a default suffix: a name typed without an extension gets it before the
// dialog asks about replacing a file, so the question names the file that will be replaced.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <fstream>

#include "GuiTestApp.h"
#include "TempDir.h"
#include "UnexpectedDialogGuard.h"
#include "app/QtHost.h"

namespace zd {
namespace {

// The test answers the save dialog and its question itself.
class AnswersItsDialogs : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QDialog*>(watched)) test::ExpectDialog(*dialog);
    return QObject::eventFilter(watched, event);
  }
};

template <typename Window>
Window* OpenWindowOf() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) return window;
  return nullptr;
}

TEST(QtHostSaveDialogTest, ANameWithoutExtensionGetsTheSuffixBeforeTheReplaceQuestion) {
  test::GuiApp();
  AnswersItsDialogs answers;
  qApp->installEventFilter(&answers);
  struct Case {
    const char* typed;
    const char* chosen;  // the file the dialog gives back
    bool asksToReplace;  // the folder already holds the chosen file
  } cases[] = {
      {"Arcade Games", "Arcade Games.zdArcade", true},
      {"fresh", "fresh.zdArcade", false},
      {"notes.txt", "notes.txt", false},
      {"Arcade Games.zdArcade", "Arcade Games.zdArcade", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    test::TempDir folder;
    std::ofstream(folder.File("Arcade Games.zdArcade")) << "kept";
    QtHost host;
    QString question;
    // The person types the name and saves; a replace question is read and answered Yes.
    QTimer typing;
    typing.setInterval(20);
    QObject::connect(&typing, &QTimer::timeout, [&] {
      if (auto* box = OpenWindowOf<QMessageBox>()) {
        question = box->text();
        box->button(QMessageBox::Yes)->click();
      } else if (auto* dialog = OpenWindowOf<QFileDialog>(); dialog && question.isEmpty()) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name || name->text() == c.typed) return;
        name->setText(c.typed);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      }
    });
    typing.start();
    FileDialogRequest request{"New arcade file",
                              "Arcade data files (*.zdArcade)|*.zdArcade|All Files (*.*)|*.*|",
                              folder.Folder(), true};
    request.defaultSuffix = "zdArcade";
    const std::string chosen = host.FileDialog(request);
    typing.stop();
    EXPECT_EQ(chosen, folder.File(c.chosen));
    EXPECT_EQ(!question.isEmpty(), c.asksToReplace);
    if (c.asksToReplace) {
      EXPECT_TRUE(question.contains(c.chosen)) << question.toStdString();
    }
  }
}

}  // namespace
}  // namespace zd
