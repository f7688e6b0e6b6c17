/*
 * Turns the Help folder's topic index into sorted (question, page) pairs and answers the question
 * box's queries by case-insensitive word filtering and first-prefix completion. ReadTopicIndex
 * reads at most one byte past kTopicIndexMaxBytes so that an oversize file can be detected, then
 * decodes the bytes and hands the text to ParseTopicIndex. Page checks go through SplitTopicPage,
 * which drops the anchor, and IsFileInside, which canonicalises both the folder and the target. A
 * target counts only when it is a regular file whose path begins with the folder's components. The
 * window help table's positions are the page numbers that HelpPageNumber returns and
 * AssistPagePath accepts.
 */
#include "details/modHelpTopics.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

namespace fs = std::filesystem;

// Splits on spaces and tabs only, and runs of blanks give no empty words, so "  a\tb " yields
// {"a", "b"}. An all-blank text yields no words, which makes TopicMatches accept every question.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// The regular file `relative` names inside `folder`, never a path that leads out of it
// (an absolute page, "..", or a link pointing elsewhere).
bool IsFileInside(const std::string& folder, const std::string& relative) {
  if (relative.empty() || relative.front() == '/') return false;
  std::error_code error;
  // weakly_canonical resolves ".." and existing links, so "docs/../../x" or a link pointing out of
  // the folder lands outside base and fails the prefix test below.
  const fs::path base = fs::weakly_canonical(fs::path(folder), error);
  if (error) return false;
  const fs::path target = fs::weakly_canonical(base / relative, error);
  if (error || !fs::is_regular_file(target, error)) return false;
  // The comparison is by path components, not characters, so a folder "/h/help" does not count
  // "/h/helpfiles/x" as inside it.
  const auto [baseEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin());
  return baseEnd == base.end();
}

}  // namespace

std::vector<HelpTopic> ParseTopicIndex(std::string_view text) {
  std::vector<HelpTopic> topics;
  const std::vector<TextLine> lines = SplitLines(text);
  // Starts at 1 to skip the header line. Only the first ";" splits, so a page may itself hold ";".
  // The page is trimmed of blanks, but the question is not.
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = text.substr(lines[i].start, lines[i].end - lines[i].start);
    const size_t semicolon = line.find(';');
    if (semicolon == std::string_view::npos) continue;
    topics.push_back({std::string(line.substr(0, semicolon)),
                      std::string(TrimBlanks(line.substr(semicolon + 1)))});
  }
  // The comparison is bytewise, so "Zip" sorts before "arcade". The stable sort keeps file order
  // among equal questions.
  std::stable_sort(topics.begin(), topics.end(),
                   [](const HelpTopic& a, const HelpTopic& b) { return a.question < b.question; });
  return topics;
}

std::vector<HelpTopic> ReadTopicIndex(const std::string& helpFolder) {
  std::ifstream file(helpFolder + kTopicIndexFile, std::ios::binary);
  if (!file) return {};
  // A file of exactly kTopicIndexMaxBytes fits. A gcount of the limit plus one proves the file is
  // larger, and it yields no topics.
  std::string bytes(kTopicIndexMaxBytes + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  if (bytes.size() > kTopicIndexMaxBytes) return {};
  return ParseTopicIndex(DecodeFileText(bytes));
}

bool TopicMatches(std::string_view question, std::string_view typed) {
  for (std::string_view word : Words(typed))
    if (FindNoCase(question, word) == std::string_view::npos) return false;
  return true;
}

std::vector<size_t> FilterTopics(const std::vector<HelpTopic>& topics, std::string_view typed) {
  std::vector<size_t> shown;
  for (size_t i = 0; i < topics.size(); ++i)
    if (TopicMatches(topics[i].question, typed)) shown.push_back(i);
  return shown;
}

std::optional<size_t> CompleteQuestion(const std::vector<std::string>& questions,
                                       std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  // Returns the first match in list order: with "Add" typed and questions {"Adding a group", "Add
  // rom"}, index 0 wins.
  for (size_t i = 0; i < questions.size(); ++i)
    if (StartsWithNoCase(questions[i], typed)) return i;
  return std::nullopt;
}

TopicAddress SplitTopicPage(std::string_view page) {
  const size_t hash = page.find('#');
  // Only the first "#" splits, so "main.htm#a#b" gives file "main.htm" and anchor "a#b".
  if (hash == std::string_view::npos) return {std::string(page), ""};
  return {std::string(page.substr(0, hash)), std::string(page.substr(hash + 1))};
}

bool TopicFileExists(const std::string& helpFolder, std::string_view page) {
  std::string file = SplitTopicPage(page).file;
  // Backslashes become "/" before the containment check, so "sub\page.htm" is checked as page.htm
  // under sub.
  std::replace(file.begin(), file.end(), '\\', '/');
  return IsFileInside(helpFolder, file);
}

const std::vector<WindowHelpPage>& WindowHelpPages() {
  // A window's position here is its page number: frmMain is 0, frmSetup 1 and so on, and inserting
  // an entry shifts every later number.
  static const std::vector<WindowHelpPage> pages = {
      {"frmMain", "main.htm"},           {"frmSetup", "setup.htm"},
      {"frmAbout", "about.htm"},         {"frmDebug", "debug.htm"},
      {"frmObjProp", "objprop.htm"},     {"frmSoundScheme", "soundscheme.htm"},
      {"frmWizArcade", "arcadewiz.htm"}, {"frmWizEmuGroup", "groupwiz.htm"},
  };
  return pages;
}

std::optional<int> HelpPageNumber(std::string_view windowName) {
  const auto& pages = WindowHelpPages();
  for (size_t n = 0; n < pages.size(); ++n)
    if (windowName == pages[n].windowName) return static_cast<int>(n);
  return std::nullopt;
}

std::string AssistPagePath(const std::string& helpFolder, int n) {
  const auto& pages = WindowHelpPages();
  // A negative or too-large n, or a page file missing from the folder, falls back to the not-found
  // page. The result is a plain concatenation, so helpFolder is expected to end with "/".
  if (n >= 0 && static_cast<size_t>(n) < pages.size() && IsFileInside(helpFolder, pages[n].page))
    return helpFolder + pages[n].page;
  return helpFolder + kFileNotFoundPage;
}

}  // namespace zd
