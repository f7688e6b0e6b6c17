#pragma once
// A start without the web engine's diagnostics on standard error: its start-up report, its
// complaint about a missing OpenGL context and Chromium's own log lines stay quiet unless the
// user asked for them through the usual variables.
#include <string>

namespace zd {

// Chromium's flags: `userFlags` plus fatal-only logging when they choose no logging of their
// own, plus no GPU when the program has no OpenGL to share with it (the engine would fall back
// to that itself, after a warning).
std::string QuietChromiumFlags(const std::string& userFlags, bool openGlWorks);
// Qt's logging rules: the user's when set, else rules that hide the engine's start-up report.
std::string QuietLoggingRules(const std::string& userRules);

// Sets the logging rules; call before anything in Qt logs, at the start of the program.
void QuietenLoggingBeforeApplication();
// Sets Chromium's flags; call once the application object exists (OpenGL can be tried then)
// and before the first web view.
void QuietenWebEngine();

}  // namespace zd
