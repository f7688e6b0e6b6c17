#pragma once
// A Host for tests: records every message, status text, sound event and page, and answers
// questions from a queue. A question nobody queued an answer for fails the test, and so does
// a message that the test never looked at (see ExpectNoMoreMessages / the destructor).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/Host.h"

namespace zd::test {

struct RecordedMessage {
  std::string text;
  int style = 0;
  std::string title;
};

class ScriptedHost : public Host {
 public:
  ~ScriptedHost() override;

  // Queues the answer to the next message box that asks a question (Yes/No, OK/Cancel ...).
  void Answer(int result) { answers_.push_back(result); }
  // Queues the answer to the next input box; `accepted` false stands for Cancel.
  void AnswerInput(std::string text, bool accepted = true) {
    inputs_.push_back({std::move(text), accepted});
  }
  // Queues the path the next file or folder dialog returns ("" for Cancel).
  void AnswerDialog(std::string path) { dialogs_.push_back(std::move(path)); }

  // Queues the answer of the next colour or font dialog (nullopt for Cancel).
  void AnswerColour(std::optional<uint32_t> colour) { colours_.push_back(colour); }
  void AnswerFont(std::optional<DialogFont> font) { fonts_.push_back(std::move(font)); }

  // Hands over the messages shown so far and forgets them.
  std::vector<RecordedMessage> TakeMessages();
  // Fails the test when messages were shown that it has not taken.
  void ExpectNoMoreMessages();
  // Leaves messages alone at destruction (for tests that only look at some).
  void AllowUncheckedMessages() { allowUnchecked_ = true; }

  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial, bool* accepted) override;
  std::string FileDialog(const FileDialogRequest& request) override;
  std::string BrowseForFolder(const std::string& title, const std::string& startFolder) override;
  void ShowTimedMessage(const std::string& text) override { timedMessages.push_back(text); }
  void SetStatus(const std::string& text) override { statusTexts.push_back(text); }
  void DoEvents() override { ++doEventsCalls; }
  // Stands for Esc: the work under way is asked to stop once `stopWhen` says so.
  bool StopRequested() override { return stopWhen && stopWhen(); }
  void SetBusy(bool busy) override { busyChanges.push_back(busy); }
  void PlaySoundEvent(int event) override { soundEvents.push_back(event); }
  void ShowPage(const std::string& address) override { pages.push_back(address); }
  void OpenWithShell(const std::string& address) override { openedAddresses.push_back(address); }
  void SetMainWindowEnabled(bool enabled) override { mainWindowEnabled.push_back(enabled); }
  bool ColourDialog(uint32_t& colour) override;
  bool FontDialog(DialogFont& font) override;

  std::vector<std::string> timedMessages;
  std::vector<std::string> statusTexts;
  std::vector<bool> busyChanges;
  std::vector<int> soundEvents;
  std::vector<std::string> pages;
  std::vector<std::string> openedAddresses;
  std::vector<std::string> inputPrompts;
  std::vector<std::string> inputInitials;  // the proposed answer of each input box
  std::vector<FileDialogRequest> dialogRequests;
  std::vector<bool> mainWindowEnabled;
  // The colour and font each dialog was opened with.
  std::vector<uint32_t> colourDialogStarts;
  std::vector<DialogFont> fontDialogStarts;
  int doEventsCalls = 0;
  std::function<bool()> stopWhen;

 private:
  struct InputAnswer {
    std::string text;
    bool accepted;
  };
  std::vector<RecordedMessage> messages_;
  std::deque<int> answers_;
  std::deque<InputAnswer> inputs_;
  std::deque<std::string> dialogs_;
  std::deque<std::optional<uint32_t>> colours_;
  std::deque<std::optional<DialogFont>> fonts_;
  bool allowUnchecked_ = false;
};

}  // namespace zd::test
