/*
 * Builds quiet defaults for Qt's logging rules and Chromium's flags from the current environment
 * variables, keeping whatever the user set there. The rules go to QLoggingCategory before the
 * application exists. The flags are written back into the environment, overwriting it, once the
 * shared OpenGL context can be checked.
 */
#include "app/modQuietStart.h"

#include <QLoggingCategory>
#include <QOpenGLContext>
#include <cstdlib>

namespace zd {

namespace {

constexpr const char* kChromiumFlags = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr const char* kLoggingRules = "QT_LOGGING_RULES";

// A plain substring match: "--log-level=0" counts as naming "--log-level".
bool HasAny(const std::string& flags, std::initializer_list<const char*> switches) {
  for (const char* name : switches)
    if (flags.find(name) != std::string::npos) return true;
  return false;
}

void Append(std::string& flags, const char* flag) {
  if (!flags.empty()) flags += ' ';
  flags += flag;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string QuietChromiumFlags(const std::string& userFlags, bool openGlWorks) {
  std::string flags = userFlags;
  // Example: empty flags without OpenGL give "--log-level=3 --disable-gpu", and "--use-gl=egl"
  // without OpenGL gives "--use-gl=egl --log-level=3".
  if (!HasAny(userFlags, {"--enable-logging", "--log-level", "--v=", "--vmodule"}))
    Append(flags, "--log-level=3");
  if (!openGlWorks && !HasAny(userFlags, {"--disable-gpu", "--use-gl"}))
    Append(flags, "--disable-gpu");
  return flags;
}

std::string QuietLoggingRules(const std::string& userRules) {
  // Non-empty user rules replace the defaults whole rather than being merged with them.
  if (!userRules.empty()) return userRules;
  return "qt.webenginecontext.debug=false\nqt.webenginecontext.info=false";
}

void QuietenLoggingBeforeApplication() {
  // Rules set here rank below the user's QT_LOGGING_RULES and QT_LOGGING_CONF.
  QLoggingCategory::setFilterRules(
      QString::fromStdString(QuietLoggingRules(Environment(kLoggingRules))));
}

void QuietenWebEngine() {
  // The engine shares the application's global context (Qt::AA_ShareOpenGLContexts).
  const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
  const bool openGlWorks = shared && shared->isValid();
  setenv(kChromiumFlags, QuietChromiumFlags(Environment(kChromiumFlags), openGlWorks).c_str(), 1);
}

}  // namespace zd
