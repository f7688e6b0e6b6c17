#pragma once
// The Host of the real front end: message boxes, input boxes, file and folder dialogs, the
// timed message window and the status line, as Qt windows.
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/Host.h"

class QAbstractButton;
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
  // The colours of the message boxes, questions, input boxes and file, folder, colour and font
  // dialogs (the skin's); unset, they keep the desktop's.
  void SetDialogPalette(std::function<QPalette()> source) { dialogPalette_ = std::move(source); }
  // The status line (frmMain's lblStatus).
  void SetStatusLabel(QLabel* label);
  // What the status line says when nothing else is said: at once when it is idle, else once
  // the last status has stood for kStatusStandsMs.
  void SetRestingStatus(const std::string& text);
  // What the status line comes back to once a message has stood its time.
  std::string RestingStatus() const { return restingStatus_.toStdString(); }
  static constexpr int kStatusStandsMs = 3000;
  // Where pages and sound events go until the details pane and the sound engine take them.
  void SetPageViewer(std::function<void(const std::string&)> viewer) {
    pageViewer_ = std::move(viewer);
  }
  void SetSoundPlayer(std::function<void(int)> player) { soundPlayer_ = std::move(player); }
  // Where a timed notice gets its picture when it opens (the skin's); none gives the plain look.
  void SetTimedMessagePicture(std::function<QImage()> source) {
    timedMessagePicture_ = std::move(source);
  }

  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial, bool* accepted) override;
  std::string FileDialog(const FileDialogRequest& request) override;
  std::string BrowseForFolder(const std::string& title, const std::string& startFolder) override;
  void ShowTimedMessage(const std::string& text) override;
  void ShowTimedNotice(const std::string& text) override;
  void SetStatus(const std::string& text) override;
  void SetEndStatus(const std::string& text) override;
  void DoEvents() override;
  void SetBusy(bool busy) override;
  // Esc while the busy pointer shows, or the program was told to end (EndAllQuestions).
  bool StopRequested() override { return stopRequested_ || questionsEnded_; }
  void PlaySoundEvent(int event) override;
  void ShowPage(const std::string& address) override;
  // The desktop's opener: the browser for web addresses, the file's own program for files.
  void OpenWithShell(const std::string& address) override;
  void SetMainWindowEnabled(bool enabled) override;
  bool ColourDialog(uint32_t& colour) override;
  bool FontDialog(DialogFont& font) override;

  // The timed message window while it is open, else null.
  frmTimedMessage* TimedMessageWindow() const;
  // The program was told to end: open message boxes close and no new one is shown (each
  // gets the answer of its default button), so that nothing keeps the program waiting.
  void EndAllQuestions();

 protected:
  // Lets the person answer a message box that is ready to show; its pressed button is read
  // afterwards.
  virtual void RunMessageBox(QMessageBox& box);

 private:
  class EscapeWatcher;

  // Shows `text` in the timed message window, opening it when none is open.
  QPointer<frmTimedMessage> OpenTimedMessage(const std::string& text);
  // Gives a dialog about to open the dialog colours.
  void Dress(QWidget& dialog) const;

  QWidget* owner_ = nullptr;
  // Watches for Esc while the busy pointer shows.
  std::unique_ptr<EscapeWatcher> escapeWatcher_;
  bool stopRequested_ = false;
  QPointer<QLabel> statusLabel_;
  QString restingStatus_;
  int statusCount_ = 0;  // status texts set so far; a later one keeps the line a while longer
  bool statusStanding_ = false;
  std::function<void(const std::string&)> pageViewer_;
  std::function<void(int)> soundPlayer_;
  std::function<QImage()> timedMessagePicture_;
  std::function<QPalette()> dialogPalette_;
  QPointer<frmTimedMessage> timedMessage_;
  int busyDepth_ = 0;
  bool questionsEnded_ = false;
};

// Message box buttons and icon of a style value, and the result value of a pressed button.
void ApplyMessageBoxStyle(QMessageBox& box, int style);
int MessageBoxResult(QMessageBox& box);
// Lets events run until `window` closes, hides or goes, or `timeoutMs` passes (-1: no limit);
// returns whether it closed. It wakes on the window's own events, not by looking now and then.
bool WaitUntilWindowCloses(QWidget* window, int timeoutMs = -1);
// The button of `box` that gives `result`; null when the box has none.
QAbstractButton* MessageBoxButton(QMessageBox& box, int result);

}  // namespace zd
