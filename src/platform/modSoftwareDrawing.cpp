/*
 * Picks the Qt drawing variables from an environment lookup it is given, so the choice can be
 * checked apart from the process, then sets them here.
 */
#include "platform/modSoftwareDrawing.h"

#include <cstdlib>

namespace zd {

namespace {

constexpr const char* kQuickBackend = "QT_QUICK_BACKEND";
constexpr const char* kXcbOpenGl = "QT_XCB_GL_INTEGRATION";

}  // namespace

std::vector<std::pair<std::string, std::string>> SoftwareDrawingVariables(
    const std::function<std::string(const char*)>& environment) {
  // An unset variable reads as empty, so only a non-empty value of either one stops both.
  if (!environment(kQuickBackend).empty() || !environment(kXcbOpenGl).empty()) return {};
  return {{kQuickBackend, "software"}, {kXcbOpenGl, "none"}};
}

void PreferSoftwareDrawing() {
  const auto variables = SoftwareDrawingVariables([](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  });
  for (const auto& [name, value] : variables) ::setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace zd
