#pragma once
// The help contents' topics: the topic index file read into (question, page) pairs, the
// word filter of the question box and its type-ahead completion, and where a topic or a
// window's help page lives in the Help folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

struct HelpTopic {
  std::string question;
  std::string page;  // relative to the Help folder, optionally "#anchor"
};

// The index is read up to this many bytes; anything longer is not an index.
inline constexpr size_t kTopicIndexMaxBytes = 1024 * 1024;
inline constexpr const char* kTopicIndexFile = "questions_index.txt";
inline constexpr const char* kFileNotFoundPage = "FileNotFound.htm";

// The topics of an index text: the first line is a header; every further line holding a ";"
// is a topic (question before the first ";", page after it). A last line without a line break
// counts too. Sorted by question in binary character order.
std::vector<HelpTopic> ParseTopicIndex(std::string_view text);
// The index file of `helpFolder`; missing, unreadable or too big gives no topics.
std::vector<HelpTopic> ReadTopicIndex(const std::string& helpFolder);

// Whether `question` holds every blank-separated word of `typed`, in any order, ignoring
// case. An empty text matches everything.
bool TopicMatches(std::string_view question, std::string_view typed);
// The indexes of the topics that match `typed`, in list order.
std::vector<size_t> FilterTopics(const std::vector<HelpTopic>& topics, std::string_view typed);
// The first of `questions` that begins with `typed` (ignoring case); none for an empty text.
std::optional<size_t> CompleteQuestion(const std::vector<std::string>& questions,
                                       std::string_view typed);

// A topic's page split into the file (relative to the Help folder) and the anchor.
struct TopicAddress {
  std::string file;
  std::string anchor;
};
TopicAddress SplitTopicPage(std::string_view page);
// Whether the page's file lies inside the Help folder and exists there.
bool TopicFileExists(const std::string& helpFolder, std::string_view page);

// The help pages of the windows, by number (the main window 0, the setup dialog 1 ...).
struct WindowHelpPage {
  const char* windowName;
  const char* page;
};
const std::vector<WindowHelpPage>& WindowHelpPages();
// The number of a window by its object name; none for a window without a page.
std::optional<int> HelpPageNumber(std::string_view windowName);
// The page file shown for page number `n`: its own when it exists, else FileNotFound.htm.
std::string AssistPagePath(const std::string& helpFolder, int n);

}  // namespace zd
