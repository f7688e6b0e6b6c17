#pragma once
// The steps of a loader that reports and goes on, such as filling the rom list: each step
// runs through RunStep under the loader's one location, and a status step shows its text on
// the status bar and lets the windows catch up before the work goes on.
#include <string>
#include <utility>

#include "shell/AppState.h"
#include "shell/Host.h"
#include "shell/modMessages.h"

namespace zd {

class StatusSteps {
 public:
  StatusSteps(AppState& state, std::string location)
      : state_(state), location_(std::move(location)) {}

  // Runs `work`; a failure is reported and false returned.
  template <typename Work>
  bool operator()(Work&& work) const {
    return RunStep(state_, location_, std::forward<Work>(work));
  }

  // Shows `text` on the status bar and lets the windows draw it.
  void Status(const std::string& text) const {
    (*this)([&] {
      Host& host = state_.GetHost();
      host.SetStatus(text);
      host.DoEvents();
    });
  }
  // The loader's last word, which gives way to the status line's resting text.
  void EndStatus(const std::string& text) const {
    (*this)([&] {
      Host& host = state_.GetHost();
      host.SetEndStatus(text);
      host.DoEvents();
    });
  }

 private:
  AppState& state_;
  std::string location_;
};

}  // namespace zd
