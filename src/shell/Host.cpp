/*
 * Hosts without a person: every message box gets its default answer, and the console host first
 * prints the message to standard error.
 */
#include "shell/Host.h"

#include <iostream>
#include <string_view>

#include "shell/TextEncoding.h"

namespace zd {

int SilentHost::MessageBox(const std::string&, int style, const std::string&) {
  // Only the button bits count: 4|32 = 36 masks to 4 and answers Yes.
  switch (style & kMbButtonMask) {
    case kMbYesNo:
    case kMbYesNoCancel:
      return kIdYes;
    default:
      return kIdOk;
  }
}

int ConsoleHost::MessageBox(const std::string& text, int style, const std::string& title) {
  // Message texts carry names from files; line by line, they reach the terminal escaped.
  std::string shown;
  size_t start = 0;
  // A trailing newline still yields a last empty line: "a\n" gives "a" and "".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    shown += (start == 0 ? "" : "\n") + EscapeControlCharacters(line);
    start = end + 1;
  }
  std::cerr << EscapeControlCharacters(title) << ": " << shown << "\n";
  return SilentHost::MessageBox(text, style, title);
}

}  // namespace zd
