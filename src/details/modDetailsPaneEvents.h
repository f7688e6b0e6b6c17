#pragma once
// What the main window does with the events of its details pane.
#include <string>

#include "shell/Host.h"

namespace zd {

// The browser's status text (the address of a link under the pointer): a non-empty text goes
// to the status line, an empty one leaves the line as it is.
void HandleDetailsStatusText(Host& host, const std::string& text);

}  // namespace zd
