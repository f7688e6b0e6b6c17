/*
 * Reads and rewrites one key in two text formats: flat "key = value" lines, and option files of
 * "[section]" headers followed by "-key value" lines. Every call splits the text into lines, finds
 * the section by its header, and finds the key by a case-insensitive prefix after leading blanks.
 * It then returns or splices text around the matched offsets. Writers keep the rest of the text
 * byte for byte, either replacing from the key to the line's end or inserting a new line with the
 * file's own line break.
 */
#include "shell/modConfigStyles.h"

#include <string_view>
#include <vector>

#include "shell/TextLines.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

struct Match {
  TextLine line;
  size_t at = 0;        // where the key (or the option's "-") begins
  size_t afterKey = 0;  // just past the key
};

size_t SkipBlanks(std::string_view text, size_t from, size_t end) {
  while (from < end && (text[from] == ' ' || text[from] == '\t')) ++from;
  return from;
}

// The first line in [from, to) that begins with `prefix` followed by something `accepts`.
template <typename Accept>
std::optional<Match> FindLineStartingWith(std::string_view text, const std::vector<TextLine>& lines,
                                          size_t from, size_t to, const std::string& prefix,
                                          Accept accepts) {
  for (const TextLine& line : lines) {
    if (line.start < from || line.start >= to) continue;
    // Leading spaces and tabs are skipped, and the prefix test ignores case, so "  VOLUME=3"
    // matches the key "volume".
    size_t at = SkipBlanks(text, line.start, line.end);
    std::string_view content = text.substr(at, line.end - at);
    if (!StartsWithNoCase(content, prefix)) continue;
    if (!accepts(content.substr(prefix.size()))) continue;
    return Match{line, at, at + prefix.size()};
  }
  return std::nullopt;
}

std::optional<Match> FindFlatKey(std::string_view text, const std::vector<TextLine>& lines,
                                 const std::string& key) {
  // After blanks, the key must be followed by "=" or nothing, so the key "Vol" does not match
  // "Volume = 3".
  return FindLineStartingWith(text, lines, 0, text.size(), key, [](std::string_view rest) {
    rest = TrimBlanks(rest);
    return rest.empty() || rest[0] == '=';
  });
}

struct Section {
  size_t start = 0;  // first character after the section's own line
  size_t end = 0;    // start of the next section line, or the text's size
};

std::optional<Section> FindSection(std::string_view text, const std::vector<TextLine>& lines,
                                   const std::string& name) {
  // An empty section name covers the whole text, so writing and removing with no section search
  // everywhere.
  if (name.empty()) return Section{0, text.size()};
  // Anything may follow the closing bracket on the header line. The section runs from the line
  // after the header to the next line that starts with "[".
  auto header = FindLineStartingWith(text, lines, 0, text.size(), "[" + name + "]",
                                     [](std::string_view) { return true; });
  if (!header) return std::nullopt;
  Section section{header->line.next, text.size()};
  auto next = FindLineStartingWith(text, lines, section.start, text.size(), "[",
                                   [](std::string_view) { return true; });
  if (next) section.end = next->line.start;
  return section;
}

std::optional<Match> FindOption(std::string_view text, const std::vector<TextLine>& lines,
                                const Section& section, const std::string& key) {
  return FindLineStartingWith(
      text, lines, section.start, section.end, "-" + key,
      [](std::string_view rest) { return rest.empty() || rest[0] == ' ' || rest[0] == '\t'; });
}

// The text with the matched line's content from the key on replaced by `line`.
std::string ReplaceFromKey(const std::string& text, const Match& match, const std::string& line) {
  // Indentation before the key and the line's own break are kept.
  return text.substr(0, match.at) + line + text.substr(match.line.end);
}

// The text with `line` added after position `at`, on a line of its own.
std::string InsertLine(const std::string& text, size_t at, const std::string& line,
                       const std::string& lineBreak) {
  std::string before = text.substr(0, at);
  // When the last line has no break, one is added first so the new line never joins it.
  if (!before.empty() && !IsLineBreakChar(before.back())) before += lineBreak;
  return before + line + lineBreak + text.substr(at);
}

// Just past the last line in [section.start, section.end) that is not blank; the section's
// start when it holds none.
size_t EndOfLastFilledLine(std::string_view text, const std::vector<TextLine>& lines,
                           const Section& section) {
  size_t at = section.start;
  for (const TextLine& line : lines) {
    if (line.start < section.start || line.start >= section.end) continue;
    // Inserting after the last non-blank line keeps the blank lines before the next section below
    // the new option: in "-a 1\n\n[B]" the option goes right after "-a 1\n".
    if (!TrimBlanks(text.substr(line.start, line.end - line.start)).empty()) at = line.next;
  }
  return at;
}

}  // namespace

std::string FlatFileRead(const std::string& text, const std::string& key) {
  auto match = FindFlatKey(text, SplitLines(text), key);
  if (!match) return "";
  std::string_view rest =
      TrimBlanks(std::string_view(text).substr(match->afterKey, match->line.end - match->afterKey));
  if (rest.empty()) return "";
  // Here rest starts with "=", so "  Volume =  7 " reads as "7", while a key with no "=" reads as
  // "".
  return std::string(TrimBlanks(rest.substr(1)));
}

std::string FlatFileWrite(const std::string& text, const std::string& key,
                          const std::string& value) {
  const std::string line = key + " = " + value;
  auto match = FindFlatKey(text, SplitLines(text), key);
  if (match) return ReplaceFromKey(text, *match, line);
  return InsertLine(text, text.size(), line, LineBreakOf(text));
}

std::string OptionFileRead(const std::string& text, const std::string& section,
                           const std::string& key) {
  if (section.empty()) return "";
  std::vector<TextLine> lines = SplitLines(text);
  auto found = FindSection(text, lines, section);
  if (!found) return "";
  auto match = FindOption(text, lines, *found, key);
  if (!match) return "";
  std::string_view value =
      TrimBlanks(std::string_view(text).substr(match->afterKey, match->line.end - match->afterKey));
  // An option with no value is a flag and reads as "True".
  return value.empty() ? "True" : std::string(value);
}

std::string OptionFileWrite(const std::string& text, const std::string& section,
                            const std::string& key, const std::string& value) {
  const std::string lineBreak = LineBreakOf(text);
  const std::string line = "-" + key + " " + value;
  std::vector<TextLine> lines = SplitLines(text);
  auto found = FindSection(text, lines, section);
  if (!found) {
    std::string before = text;
    // Up to two breaks are added until the text ends in an empty line, so a new section sits one
    // blank line below the last text: "x\n" becomes "x\n\n".
    for (int i = 0; i < 2 && !before.ends_with(lineBreak + lineBreak); ++i) before += lineBreak;
    before += "[" + section + "]" + lineBreak;
    return before + line + lineBreak;
  }
  auto match = FindOption(text, lines, *found, key);
  if (match) return ReplaceFromKey(text, *match, line);
  return InsertLine(text, EndOfLastFilledLine(text, lines, *found), line, lineBreak);
}

std::optional<std::string> OptionFileRemove(const std::string& text, const std::string& section,
                                            const std::string& key) {
  const std::string lineBreak = LineBreakOf(text);
  std::vector<TextLine> lines = SplitLines(text);
  auto found = FindSection(text, lines, section);
  if (!found) return std::nullopt;
  auto match = FindOption(text, lines, *found, key);
  // A missing section gives nullopt, and the caller writes nothing. A missing key gives the text
  // back with one more break.
  if (!match) return text + lineBreak;

  size_t next = match->line.next;
  while (next < text.size() && IsLineBreakChar(text[next])) ++next;
  size_t before = match->line.start;
  while (before > 0 && IsLineBreakChar(text[before - 1])) --before;
  // An option on the first line leaves no text before it, so no break is put in front.
  if (before == 0) return text.substr(next);
  return text.substr(0, before) + lineBreak + text.substr(next);
}

}  // namespace zd
