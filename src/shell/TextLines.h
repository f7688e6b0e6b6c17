#pragma once
// Lines of a settings text as the readers see them: a line ends at CR LF, LF or CR.
#include <string>
#include <string_view>
#include <vector>

namespace zd {

struct TextLine {
  size_t start = 0;  // first character
  size_t end = 0;    // just past the last character, in front of the line break
  size_t next = 0;   // start of the next line (the text's size for the last line)
  bool HasBreak() const { return next > end; }
};

std::vector<TextLine> SplitLines(std::string_view text);
// The line break a rewrite should use: the file's own when its first line ends in a bare LF,
// else CR LF.
std::string LineBreakOf(std::string_view text);
// Spaces and tabs removed from both ends.
std::string_view TrimBlanks(std::string_view text);
// Spaces (only) removed from both ends.
std::string_view TrimSpacesView(std::string_view text);
std::string TrimSpaces(std::string_view text);
bool IsLineBreakChar(char c);
// Every CR and LF at the end removed, then exactly one `lineBreak` added.
std::string EndWithOneLineBreak(std::string text, const std::string& lineBreak);

}  // namespace zd
