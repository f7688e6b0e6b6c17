/*
 * Fakes the host's dialogs for tests. Each message, input box, file or folder dialog and colour or
 * font dialog is recorded, and each question is answered from the front of its own queue. An empty
 * queue fails the test through gtest and returns a Cancel-like result instead of blocking. The
 * destructor checks both sides at the end of the test: messages never taken, and answers never
 * used.
 */
#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include "QueuedAnswer.h"

namespace zd::test {

// Messages are checked unless AllowUncheckedMessages was called; leftover queued answers are
// checked in every case.
ScriptedHost::~ScriptedHost() {
  if (!allowUnchecked_) ExpectNoMoreMessages();
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " queued answer(s) never asked for";
}

std::vector<RecordedMessage> ScriptedHost::TakeMessages() {
  std::vector<RecordedMessage> taken;
  taken.swap(messages_);
  return taken;
}

void ScriptedHost::ExpectNoMoreMessages() {
  for (const RecordedMessage& message : messages_)
    ADD_FAILURE() << "unexpected message (style " << message.style << ", title \"" << message.title
                  << "\"): " << message.text;
  messages_.clear();
}

int ScriptedHost::MessageBox(const std::string& text, int style, const std::string& title) {
  messages_.push_back({text, style, title});
  // A plain OK box asks nothing, so it takes no queued answer. Any other button set takes the next
  // one: after Answer(r), a Yes/No box returns r.
  if ((style & kMbButtonMask) == kMbOk) return kIdOk;
  if (answers_.empty()) {
    ADD_FAILURE() << "a question nobody answered: " << text;
    return kIdCancel;
  }
  int result = answers_.front();
  answers_.pop_front();
  return result;
}

std::string ScriptedHost::InputBox(const std::string& prompt, const std::string&,
                                   const std::string& initial, bool* accepted) {
  inputPrompts.push_back(prompt);
  inputInitials.push_back(initial);
  if (inputs_.empty()) {
    ADD_FAILURE() << "an input box nobody answered: " << prompt;
    if (accepted) *accepted = false;
    return initial;
  }
  InputAnswer answer = inputs_.front();
  inputs_.pop_front();
  if (accepted) *accepted = answer.accepted;
  // A cancelled answer returns "" whatever text was queued with it.
  return answer.accepted ? answer.text : "";
}

std::string ScriptedHost::FileDialog(const FileDialogRequest& request) {
  dialogRequests.push_back(request);
  if (dialogs_.empty()) {
    ADD_FAILURE() << "a file dialog nobody answered: " << request.title;
    return "";
  }
  std::string path = dialogs_.front();
  dialogs_.pop_front();
  return path;
}

std::string ScriptedHost::BrowseForFolder(const std::string& title,
                                          const std::string& startFolder) {
  // Folder browsing shares the file dialog queue, so AnswerDialog serves both. The request it
  // records has no filter and false as its last field.
  return FileDialog(FileDialogRequest{title, "", startFolder, false});
}

bool ScriptedHost::ColourDialog(uint32_t& colour) {
  colourDialogStarts.push_back(colour);
  return TakeQueuedAnswer(colours_, "colour dialog", colour);
}

bool ScriptedHost::FontDialog(DialogFont& font) {
  fontDialogStarts.push_back(font);
  return TakeQueuedAnswer(fonts_, "font dialog", font);
}

}  // namespace zd::test
