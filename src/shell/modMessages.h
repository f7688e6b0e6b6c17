#pragma once
// Message boxes and error reports, the end of every reporting chain.
#include <exception>
#include <initializer_list>
#include <string>

#include "shell/AppState.h"
#include "shell/SoundEvents.h"
#include "shell/ZdError.h"

namespace zd {

// The executable's name without extension, lower case with the first letter upper case.
std::string StandardTitle(const std::string& exeName);

// A message box. An empty title becomes the standard title and every title starts with an
// upper-case letter; `title` receives the title used.
int ShowMessage(AppState& state, const std::string& prompt, int style, std::string& title);
int ShowMessage(AppState& state, const std::string& prompt, int style = kMbOk,
                const std::string& title = "");

// The error report for a failed step at `location` ("frmMain.LoadRoms").
void ReportError(AppState& state, const std::string& location, const ZdError& error);
// The same report without the error sound (the sound engine's own failures).
void ReportErrorWithoutSound(AppState& state, const std::string& location, const ZdError& error);
// The error report for a failed system call; `code` is the errno value.
void ReportApiError(AppState& state, const std::string& location, int code);
// The error report for a program that could not be started (`code` is the errno value): it
// names the program and the system's reason ("Exec format error" for a text file).
void ReportStartFailure(AppState& state, const std::string& location, const std::string& program,
                        int code);
// A short notice that closes by itself, with the notice sound; returns when it has closed.
void ShowTimedMessage(AppState& state, const std::string& text);
// The timed message shown while the caller goes on; it closes by itself.
void ShowTimedNotice(AppState& state, const std::string& text);
// The system's description of an errno value, "" when it has none.
std::string GetApiErrorText(int code);

// Debug lines go nowhere: the program is built without its debugging list.
inline void DebugLog(const std::string&) {}

// Turns any exception into the program's error value.
ZdError ToZdError(const std::exception_ptr& failure);

// Runs one step of a routine that reports and goes on: a failure is reported under
// `location` (unless its number is one of `silent`) and false is returned.
template <typename Step>
bool RunStep(AppState& state, const std::string& location, Step&& step,
             std::initializer_list<int> silent = {}) {
  try {
    step();
    return true;
  } catch (...) {
    ZdError error = ToZdError(std::current_exception());
    for (int number : silent)
      if (number == error.Number()) return false;
    ReportError(state, location, error);
    return false;
  }
}

}  // namespace zd
