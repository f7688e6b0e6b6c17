#include "shell/Host.h"

#include <iostream>

namespace zd {

int SilentHost::MessageBox(const std::string&, int style, const std::string&) {
  switch (style & kMbButtonMask) {
    case kMbYesNo:
    case kMbYesNoCancel:
      return kIdYes;
    default:
      return kIdOk;
  }
}

int ConsoleHost::MessageBox(const std::string& text, int style, const std::string& title) {
  std::cerr << title << ": " << text << "\n";
  return SilentHost::MessageBox(text, style, title);
}

}  // namespace zd
