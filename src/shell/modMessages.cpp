/*
 * Builds the text of message boxes and error reports and hands them to the host from AppState,
 * which shows them and plays the sounds. Each report function ends in ShowMessage with text from
 * ReportText: a heading, then the location, the number and the description on CRLF lines.
 * ToZdError turns any caught exception into the ZdError these reports read, and RunStep in the
 * header joins the two.
 */
#include "shell/modMessages.h"

#include <cctype>
#include <cstring>
#include <new>

namespace zd {

namespace {

std::string UpperFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::string ReportText(const std::string& heading, const std::string& location, int number,
                       const std::string& description) {
  const std::string crlf = "\r\n";
  std::string text;
  text += heading + crlf;
  text += crlf;
  text += "Details:" + crlf;
  // An empty location prints as "Not specified", so the line is never left blank.
  text += "Function: " + (location.empty() ? std::string("Not specified") : location) + crlf;
  text += crlf;
  text += "Error Number: " + std::to_string(number) + crlf;
  text += crlf;
  text += "Error Description:" + crlf;
  text += description + crlf;
  return text;
}

}  // namespace

std::string StandardTitle(const std::string& exeName) {
  std::string name = exeName;
  size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  // dot > 0 keeps whole a name that only starts with a dot: "/opt/zd/ZEPHYR.BIN" gives "Zephyr",
  // while ".zd" stays ".zd".
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return UpperFirst(name);
}

int ShowMessage(AppState& state, const std::string& prompt, int style, std::string& title) {
  if (title.empty()) title = StandardTitle(state.exeName);
  title = UpperFirst(title);
  return state.GetHost().MessageBox(prompt, style, title);
}

int ShowMessage(AppState& state, const std::string& prompt, int style, const std::string& title) {
  // The title is written back into a copy, so a caller's constant title is not changed.
  std::string used = title;
  return ShowMessage(state, prompt, style, used);
}

void ReportError(AppState& state, const std::string& location, const ZdError& error) {
  // No error sound plays while shutting down; the report itself still appears.
  if (!state.shuttingDown) state.GetHost().PlaySoundEvent(kSoundEventError);
  ReportErrorWithoutSound(state, location, error);
}

void ReportErrorWithoutSound(AppState& state, const std::string& location, const ZdError& error) {
  ShowMessage(state,
              ReportText("An error has occured in Zephyrdeck", location, error.Number(),
                         error.Description()),
              kMbOk | kMbCritical);
}

void ShowTimedMessage(AppState& state, const std::string& text) {
  state.GetHost().PlaySoundEvent(kSoundEventNotice);
  state.GetHost().ShowTimedMessage(text);
}

void ShowTimedNotice(AppState& state, const std::string& text) {
  state.GetHost().PlaySoundEvent(kSoundEventNotice);
  state.GetHost().ShowTimedNotice(text);
}

void ReportApiError(AppState& state, const std::string& location, int code) {
  state.GetHost().PlaySoundEvent(kSoundEventError);
  ShowMessage(state,
              ReportText("Windows reported an error in calling the API:", location, code,
                         GetApiErrorText(code)),
              kMbOk | kMbCritical);
}

void ReportStartFailure(AppState& state, const std::string& location, const std::string& program,
                        int code) {
  ReportError(state, location, ZdError::FromErrno(code, program));
}

std::string GetApiErrorText(int code) {
  std::string text = std::strerror(code);
  // glibc names codes it does not know "Unknown error N": those have no system text.
  if (text.rfind("Unknown error", 0) == 0) return "";
  return text;
}

ZdError ToZdError(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ZdError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return ZdError(7, "Out of memory");
  } catch (const std::exception& other) {
    return ZdError(51, std::string("Internal error: ") + other.what());
  } catch (...) {
    return ZdError(51, "Internal error");
  }
}

}  // namespace zd
