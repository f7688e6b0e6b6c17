/*
 * Turns the program's pipe-separated filter text into the toolkit's form. The text is split at "|"
 * into description and pattern pairs, and each pair's patterns are split at ";", trimmed and
 * joined with spaces. The pairs are then joined with ";;".
 */
#include "shell/modDialogFilter.h"

#include <cctype>
#include <vector>

#include "shell/TextLines.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

// Every separator yields a part, empty ones included, so "a|b|" gives "a", "b" and "". The loop
// runs while start <= size so that the empty part after a trailing separator is still added.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool IsProgramPattern(const std::string& pattern) {
  const std::string lower = LowerForCompare(pattern);
  return lower == "*.exe" || lower == "*.com" || lower == "*.bat";
}

}  // namespace

std::string ConvertDialogFilter(const std::string& filter) {
  std::vector<std::string> parts = Split(filter, '|');
  std::string result;
  // Parts are taken two at a time, and a lone last part, such as the empty one after a trailing
  // "|", is dropped because i + 1 must still be in range.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string description = TrimSpaces(parts[i]);
    if (description.empty() && parts[i + 1].empty()) continue;
    // A description that ends in "(...)" already shows its patterns: the real ones replace it.
    if (!description.empty() && description.back() == ')') {
      size_t open = description.rfind('(');
      if (open != std::string::npos) description = TrimSpaces(description.substr(0, open));
    }
    std::string patterns;
    bool program = false;
    for (const std::string& raw : Split(parts[i + 1], ';')) {
      std::string pattern = TrimSpaces(raw);
      if (pattern.empty()) continue;
      if (pattern == "*.*") pattern = "*";
      program = program || IsProgramPattern(pattern);
      if (!patterns.empty()) patterns += ' ';
      patterns += pattern;
    }
    // A program entry also accepts files without extension: "*.exe" becomes "*.exe *".
    if (program) patterns += " *";
    if (patterns.empty()) patterns = "*";
    if (!result.empty()) result += ";;";
    // With no description the patterns stand in for it: "|*.txt" gives "*.txt (*.txt)".
    result += (description.empty() ? patterns : description) + " (" + patterns + ")";
  }
  return result;
}

}  // namespace zd
