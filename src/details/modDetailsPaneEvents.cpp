/*
 * Forwards the details browser's hover text to the host's status line.
 */
#include "details/modDetailsPaneEvents.h"

namespace zd {

void HandleDetailsStatusText(Host& host, const std::string& text) {
  if (!text.empty()) host.SetStatus(text);
}

}  // namespace zd
