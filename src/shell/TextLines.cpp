/*
 * Splits settings text into lines by offsets, chooses the line break a rewrite uses, and trims
 * blanks; the option and flat-file readers and writers work on these offsets.
 */
#include "shell/TextLines.h"

namespace zd {

std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      // A last line without a break ends at the text's size. A text ending in a break yields no
      // empty last line, and an empty text yields no lines.
      lines.push_back({start, text.size(), text.size()});
      break;
    }
    size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    lines.push_back({start, end, next});
    start = next;
  }
  return lines;
}

std::string LineBreakOf(std::string_view text) {
  size_t lf = text.find('\n');
  // Only a bare LF selects LF. A text with no LF at all, even one using bare CRs, gets CR LF.
  if (lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r')) return "\n";
  return "\r\n";
}

std::string_view TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string_view TrimSpacesView(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimSpaces(std::string_view text) { return std::string(TrimSpacesView(text)); }

bool IsLineBreakChar(char c) { return c == '\r' || c == '\n'; }

std::string EndWithOneLineBreak(std::string text, const std::string& lineBreak) {
  while (!text.empty() && IsLineBreakChar(text.back())) text.pop_back();
  return text + lineBreak;
}

}  // namespace zd
