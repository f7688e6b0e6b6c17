/*
 * Escapes text for HTML one character at a time and copies all other characters unchanged. The
 * output is reserved at the input's size, as most text needs no entities.
 */
#include "shell/modHtmlText.h"

namespace zd {

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '%':
        out += "&#37;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace zd
