/*
 * Stands in for the program's Qt host in tests: message boxes, input boxes and file and folder
 * dialogs take their answers from queues the test fills, first in first out. When a queue is empty
 * the request adds a test failure naming its text and returns as if closed. Flags hand message
 * boxes, folder dialogs or colour and font dialogs to the real Qt ones instead.
 */
#include "TestQtHost.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTimer>

#include "QueuedAnswer.h"
#include "UnexpectedDialogGuard.h"

namespace zd::test {

void TestQtHost::RunMessageBox(QMessageBox& box) {
  // The observer sees every box, including real ones and ones with no queued answer.
  if (observer_) observer_(box);
  if (realMessageBoxes) {
    ExpectDialog(box);
    box.exec();
    return;
  }
  if (answers_.empty()) {
    // Not shown at all: the caller reads the escape button's answer, as if it was closed.
    ADD_FAILURE() << "unexpected message box \"" << box.windowTitle().toStdString()
                  << "\": " << box.text().toStdString();
    return;
  }
  const int answer = answers_.front();
  // The answer is used up even when it matches no button below.
  answers_.pop_front();
  QAbstractButton* button = MessageBoxButton(box, answer);
  if (!button) {
    ADD_FAILURE() << "the queued answer " << answer
                  << " is not a button of the message box: " << box.text().toStdString();
    return;
  }
  ExpectDialog(box);
  // Queued with a zero delay so the click fires inside exec's loop, once the box is open; clicking
  // before exec would leave exec waiting.
  QTimer::singleShot(0, button, &QAbstractButton::click);
  box.exec();
}

std::string TestQtHost::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& initial, bool* accepted) {
  if (inputAnswers_.empty()) {
    ADD_FAILURE() << "unexpected input box \"" << title << "\": " << prompt;
    if (accepted) *accepted = false;
    return initial;
  }
  // Only answered input boxes are recorded; an unexpected one is left out.
  inputBoxes.emplace_back(prompt, initial);
  auto [text, ok] = std::move(inputAnswers_.front());
  inputAnswers_.pop_front();
  if (accepted) *accepted = ok;
  // A cancelled answer gives back the initial text: QueueInput("x", false) with initial "old"
  // returns "old".
  return ok ? text : initial;
}

std::string TestQtHost::NextDialogAnswer(const char* what, const std::string& title) {
  if (dialogAnswers_.empty()) {
    ADD_FAILURE() << "unexpected " << what << " \"" << title << "\"";
    return "";
  }
  std::string path = std::move(dialogAnswers_.front());
  dialogAnswers_.pop_front();
  return path;
}

std::string TestQtHost::FileDialog(const FileDialogRequest& request) {
  // Recorded before answering, so unexpected requests still show up here.
  fileDialogRequests.push_back(request);
  return NextDialogAnswer("file dialog", request.title);
}

std::string TestQtHost::BrowseForFolder(const std::string& title, const std::string& startFolder) {
  folderDialogStarts.push_back(startFolder);
  if (realFolderDialogs) return QtHost::BrowseForFolder(title, startFolder);
  return NextDialogAnswer("folder dialog", title);
}

bool TestQtHost::ColourDialog(uint32_t& colour) {
  if (realColourAndFontDialogs) return QtHost::ColourDialog(colour);
  return TakeQueuedAnswer(colourAnswers_, "colour dialog", colour);
}

bool TestQtHost::FontDialog(DialogFont& font) {
  if (realColourAndFontDialogs) return QtHost::FontDialog(font);
  return TakeQueuedAnswer(fontAnswers_, "font dialog", font);
}

}  // namespace zd::test
