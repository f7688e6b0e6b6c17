#pragma once
// The answer a test queued for the next dialog of a kind: a value for OK, nullopt for Cancel.
// A dialog nobody queued an answer for fails the test and counts as cancelled.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace zd::test {

template <typename T>
bool TakeQueuedAnswer(std::deque<std::optional<T>>& answers, const char* what, T& value) {
  if (answers.empty()) {
    ADD_FAILURE() << "a " << what << " nobody answered";
    return false;
  }
  std::optional<T> answer = std::move(answers.front());
  answers.pop_front();
  if (answer) value = std::move(*answer);
  return answer.has_value();
}

}  // namespace zd::test
