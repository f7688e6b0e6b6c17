#include "shell/modPrivateProfile.h"

#include <cerrno>
#include <string_view>
#include <vector>

#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

struct ProfileLine {
  TextLine line;
  bool isSection = false;
  bool isKey = false;
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed
};

// The section name a line's content (trimmed) gives when it is a section line.
std::optional<std::string_view> SectionNameOf(std::string_view content) {
  if (content.empty() || content[0] != '[') return std::nullopt;
  size_t close = content.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(content.substr(1, close - 1));
}

ProfileLine Classify(std::string_view text, const TextLine& line) {
  ProfileLine parsed;
  parsed.line = line;
  std::string_view content = TrimBlanks(text.substr(line.start, line.end - line.start));
  if (content.empty() || content[0] == ';') return parsed;
  if (std::optional<std::string_view> section = SectionNameOf(content)) {
    parsed.isSection = true;
    parsed.name = *section;
    return parsed;
  }
  size_t equals = content.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.isKey = true;
  parsed.name = TrimBlanks(content.substr(0, equals));
  parsed.value = TrimBlanks(content.substr(equals + 1));
  return parsed;
}

std::vector<ProfileLine> Parse(const std::string& text) {
  std::vector<ProfileLine> parsed;
  for (const TextLine& line : SplitLines(text)) parsed.push_back(Classify(text, line));
  return parsed;
}

// Index of the first section line of that name, or lines.size().
size_t FindSection(const std::vector<ProfileLine>& lines, const std::string& section) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].isSection && EqualsNoCase(lines[i].name, section)) return i;
  return lines.size();
}

// Index of the line that ends the section begun at `header`: the next section line or the end.
size_t SectionEnd(const std::vector<ProfileLine>& lines, size_t header) {
  size_t i = header + 1;
  while (i < lines.size() && !lines[i].isSection) ++i;
  return i;
}

size_t FindKey(const std::vector<ProfileLine>& lines, size_t header, const std::string& key) {
  size_t end = SectionEnd(lines, header);
  for (size_t i = header + 1; i < end; ++i)
    if (lines[i].isKey && EqualsNoCase(lines[i].name, key)) return i;
  return end;
}

bool EndsWithBlankLine(const std::string& text) {
  return text.ends_with("\n\n") || text.ends_with("\n\r\n") || text.ends_with("\r\r");
}

}  // namespace

std::optional<std::string> ProfileLookup(const std::string& text, const std::string& section,
                                         const std::string& key) {
  std::vector<ProfileLine> lines = Parse(text);
  size_t header = FindSection(lines, section);
  if (header == lines.size()) return std::nullopt;
  size_t found = FindKey(lines, header, key);
  if (found == SectionEnd(lines, header)) return std::nullopt;
  return lines[found].value;
}

std::optional<std::string> ProfileSectionName(std::string_view line) {
  std::optional<std::string_view> name = SectionNameOf(TrimBlanks(line));
  if (!name) return std::nullopt;
  return std::string(*name);
}

std::string ProfileStore(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& value) {
  return ProfileStore(text, section, key, value, LineBreakOf(text));
}

std::string ProfileStore(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& value,
                         const std::string& lineBreak) {
  // A line break inside the value would end its line and start foreign ones.
  const std::string stored = value.substr(0, value.find_first_of("\r\n"));
  std::vector<ProfileLine> lines = Parse(text);
  size_t header = FindSection(lines, section);

  if (header == lines.size()) {
    std::string result = text;
    if (!result.empty() && !IsLineBreakChar(result.back())) result += lineBreak;
    if (!result.empty() && !EndsWithBlankLine(result)) result += lineBreak;
    return result + "[" + section + "]" + lineBreak + key + "=" + stored + lineBreak;
  }

  // The section's end is found once: a long section must not be walked again per line.
  const size_t end = SectionEnd(lines, header);
  size_t found = FindKey(lines, header, key);
  if (found < end) {
    const TextLine& line = lines[found].line;
    return text.substr(0, line.start) + lines[found].name + "=" + stored + text.substr(line.end);
  }

  // A new key goes after the section's last line that is not blank.
  size_t last = header;
  for (size_t i = header + 1; i < end; ++i)
    if (!TrimBlanks(std::string_view(text).substr(lines[i].line.start,
                                                  lines[i].line.end - lines[i].line.start))
             .empty())
      last = i;
  const TextLine& after = lines[last].line;
  std::string insert = key + "=" + stored + lineBreak;
  if (!after.HasBreak()) insert = lineBreak + insert;
  return text.substr(0, after.next) + insert + text.substr(after.next);
}

std::string ProfileRemoveSection(const std::string& text, const std::string& section) {
  std::vector<ProfileLine> lines = Parse(text);
  size_t header = FindSection(lines, section);
  if (header == lines.size()) return text;
  size_t end = SectionEnd(lines, header);
  size_t first = header;
  // The last section takes the blank lines in front of it along, which a store put there to
  // set it apart; a section in the middle leaves them between its neighbours.
  auto blank = [&](size_t i) {
    const TextLine& line = lines[i].line;
    return TrimBlanks(std::string_view(text).substr(line.start, line.end - line.start)).empty();
  };
  if (end == lines.size())
    while (first > 0 && blank(first - 1)) --first;
  size_t from = lines[first].line.start;
  size_t to = end < lines.size() ? lines[end].line.start : text.size();
  return text.substr(0, from) + text.substr(to);
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& path) {
  return LookupPrivateProfileString(section, key, path).value_or("");
}

std::optional<std::string> LookupPrivateProfileString(const std::string& section,
                                                      const std::string& key,
                                                      const std::string& path) {
  try {
    std::string text =
        DecodeFileTextKeepingCodePage(ReadSettingsFileIfPresent(path).value_or("")).text;
    return ProfileLookup(text, section, key);
  } catch (const ZdError&) {
    return std::nullopt;
  }
}

int WritePrivateProfileString(const std::string& section, const std::string& key,
                              const std::string& value, const std::string& path) {
  try {
    // Only a missing file starts empty; one that cannot be read must not be overwritten.
    FileText file = DecodeFileTextKeepingCodePage(ReadSettingsFileIfPresent(path).value_or(""));
    std::string updated = ProfileStore(file.text, section, key, value);
    ReplaceFileAtomically(path, EncodeFileText(updated, file.windows1252));
    return 0;
  } catch (const ZdError& error) {
    return error.SystemCode() != 0 ? error.SystemCode() : EIO;
  }
}

}  // namespace zd
