#pragma once
// The program's Qt host with the person taken out: message boxes are answered from a queue
// and file or folder dialogs from another. Anything the test did not queue an answer for fails
// the test with its text and is answered as if closed, so no test waits on a window nobody
// will answer.
#include <QMessageBox>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/QtHost.h"

namespace zd::test {

class TestQtHost : public QtHost {
 public:
  // The next message box is answered by pressing the button of `result`.
  void QueueAnswer(int result) { answers_.push_back(result); }
  // The next input box returns `text`, or is cancelled when `accepted` is false.
  void QueueInput(std::string text, bool accepted = true) {
    inputAnswers_.push_back({std::move(text), accepted});
  }
  // The prompt and proposed answer of each input box answered from the queue.
  std::vector<std::pair<std::string, std::string>> inputBoxes;
  // The next file or folder dialog returns `path`.
  void QueueDialogAnswer(std::string path) { dialogAnswers_.push_back(std::move(path)); }
  // The next colour or font dialog gives this answer (nullopt: Cancel).
  void QueueColourAnswer(std::optional<uint32_t> colour) { colourAnswers_.push_back(colour); }
  void QueueFontAnswer(std::optional<DialogFont> font) { fontAnswers_.push_back(std::move(font)); }
  // Message boxes are shown for real, for the test to answer as a person would.
  bool realMessageBoxes = false;
  // Folder dialogs are the real Qt one, for the test to look at and close.
  bool realFolderDialogs = false;
  // Colour and font dialogs are the real Qt ones, for the test to press their buttons.
  bool realColourAndFontDialogs = false;
  bool ColourDialog(uint32_t& colour) override;
  bool FontDialog(DialogFont& font) override;
  // Called with every message box just before it is answered.
  void SetMessageBoxObserver(std::function<void(QMessageBox&)> observer) {
    observer_ = std::move(observer);
  }

  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial, bool* accepted) override;
  std::string FileDialog(const FileDialogRequest& request) override;
  std::string BrowseForFolder(const std::string& title,
                              const std::string& startFolder = "") override;
  // Every file dialog asked for.
  std::vector<FileDialogRequest> fileDialogRequests;
  // Where each folder dialog was asked to open.
  std::vector<std::string> folderDialogStarts;

 protected:
  void RunMessageBox(QMessageBox& box) override;

 private:
  std::string NextDialogAnswer(const char* what, const std::string& title);

  std::function<void(QMessageBox&)> observer_;
  std::deque<int> answers_;
  std::deque<std::string> dialogAnswers_;
  std::deque<std::optional<uint32_t>> colourAnswers_;
  std::deque<std::optional<DialogFont>> fontAnswers_;
  std::deque<std::pair<std::string, bool>> inputAnswers_;
};

}  // namespace zd::test
