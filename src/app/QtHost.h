#pragma once
// The Host of the real front end: message boxes, input boxes, file and folder dialogs, the
// timed message window and the status line, as Qt windows. Tests use the same windows on
// the offscreen platform with QueueAnswer standing in for the person.
#include <QImage>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shell/Host.h"

class QLabel;
class QMessageBox;
class QWidget;

namespace zd {

class frmTimedMessage;

class QtHost : public Host {
 public:
  QtHost();
  ~QtHost() override;

  // The window dialogs belong to (the main window once it exists).
  void SetOwnerWindow(QWidget* owner) { owner_ = owner; }
  QWidget* OwnerWindow() const { return owner_; }
  // The status line (frmMain's lblStatus).
  void SetStatusLabel(QLabel* label);
  // Where pages and sound events go until the details pane and the sound engine take them.
  void SetPageViewer(std::function<void(const std::string&)> viewer) {
    pageViewer_ = std::move(viewer);
  }
  void SetSoundPlayer(std::function<void(int)> player) { soundPlayer_ = std::move(player); }
  // Where a timed notice gets its picture when it opens (the skin's); none gives the plain look.
  void SetTimedMessagePicture(std::function<QImage()> source) {
    timedMessagePicture_ = std::move(source);
  }

  // Stand-ins for the person: the next message box is answered by pressing the button of
  // `result`; the next file or folder dialog returns `path`.
  void QueueAnswer(int result) { answers_.push_back(result); }
  void QueueDialogAnswer(std::string path) { dialogAnswers_.push_back(std::move(path)); }
  // Called with every message box just before it shows (tests look at it there).
  void SetMessageBoxObserver(std::function<void(QMessageBox&)> observer) {
    observer_ = std::move(observer);
  }

  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial, bool* accepted) override;
  std::string FileDialog(const FileDialogRequest& request) override;
  std::string BrowseForFolder(const std::string& title) override;
  void ShowTimedMessage(const std::string& text) override;
  void SetStatus(const std::string& text) override;
  void DoEvents() override;
  void SetBusy(bool busy) override;
  void PlaySoundEvent(int event) override;
  void ShowPage(const std::string& address) override;
  // The desktop's opener: the browser for web addresses, the file's own program for files.
  void OpenWithShell(const std::string& address) override;

  // The timed message window while it is open, else null.
  frmTimedMessage* TimedMessageWindow() const;

 private:
  QWidget* owner_ = nullptr;
  QPointer<QLabel> statusLabel_;
  std::function<void(const std::string&)> pageViewer_;
  std::function<void(int)> soundPlayer_;
  std::function<QImage()> timedMessagePicture_;
  std::function<void(QMessageBox&)> observer_;
  std::deque<int> answers_;
  std::deque<std::string> dialogAnswers_;
  QPointer<frmTimedMessage> timedMessage_;
  int busyDepth_ = 0;
};

// Message box buttons and icon of a style value, and the result value of a pressed button.
void ApplyMessageBoxStyle(QMessageBox& box, int style);
int MessageBoxResult(QMessageBox& box);

}  // namespace zd
