/*
 * Tests the help-topic helpers, each with a table of cases whose name SCOPED_TRACE attaches to any
 * failure. The helpers cover parsing the semicolon-separated index text into question and page
 * pairs and reading that index from a folder under a size cap. They also cover matching and
 * filtering questions by typed words, prefix completion, checking that a page resolves to a file
 * inside the help folder, and mapping page numbers and window names to help pages.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "details/modHelpTopics.h"

namespace zd {
namespace {

using test::TempDir;
using test::WriteFile;

// Keeps only the questions, in list order, so a whole parsed list can be checked against an
// expected vector in one comparison.
std::vector<std::string> Questions(const std::vector<HelpTopic>& topics) {
  std::vector<std::string> questions;
  for (const HelpTopic& topic : topics) questions.push_back(topic.question);
  return questions;
}

// The first line is always dropped as a header, even when it looks like a topic. Output is sorted
// by bytes, so "B" comes before "a" and "b". Only the first semicolon splits a line, so
// "Q;a;b.htm" keeps "a;b.htm" as its page.
TEST(ParseTopicIndex, ReadsTopicLinesAfterTheHeader) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> questions;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"header only", "Question;Page\r\n", {}, {}},
      {"empty", "", {}, {}},
      {"header line is never a topic",
       "Skins;skins.htm\r\nSounds;sound.htm\r\n",
       {"Sounds"},
       {"sound.htm"}},
      {"sorted in binary order",
       "h\r\nb;b.htm\r\nB;B.htm\r\na;a.htm\r\n",
       {"B", "a", "b"},
       {"B.htm", "a.htm", "b.htm"}},
      {"line without a semicolon is skipped",
       "h\r\nno page here\r\nSkins;skins.htm#load\r\n",
       {"Skins"},
       {"skins.htm#load"}},
      {"last line without a break counts",
       "h\r\nOne;one.htm\r\nTwo;two.htm",
       {"One", "Two"},
       {"one.htm", "two.htm"}},
      {"bare LF line ends",
       "h\nOne;one.htm\nTwo;two.htm\n",
       {"One", "Two"},
       {"one.htm", "two.htm"}},
      {"page keeps later semicolons", "h\r\nQ;a;b.htm\r\n", {"Q"}, {"a;b.htm"}},
      {"blanks around the page go", "h\r\nQ; q.htm \r\n", {"Q"}, {"q.htm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<HelpTopic> topics = ParseTopicIndex(c.text);
    EXPECT_EQ(Questions(topics), c.questions);
    std::vector<std::string> pages;
    for (const HelpTopic& topic : topics) pages.push_back(topic.page);
    EXPECT_EQ(pages, c.pages);
  }
}

// The file is grown past 70000 bytes, and its final line "Zulu last" has no line break. If a
// 16-bit size or count limit cut the read short, that line would not come last.
TEST(ReadTopicIndex, HasNoSixteenBitLimitButRefusesHugeFiles) {
  TempDir dir;
  std::string big = "header\r\n";
  while (big.size() < 70000)
    big += "How do I do thing " + std::to_string(big.size()) + ";x.htm\r\n";
  big += "Zulu last;z.htm";
  WriteFile(dir.File("questions_index.txt"), big);
  const std::vector<HelpTopic> topics = ReadTopicIndex(dir.Folder());
  ASSERT_FALSE(topics.empty());
  EXPECT_EQ(topics.back().question, "Zulu last");

  // Filler of kTopicIndexMaxBytes characters pushes the file over the cap. The result must then be
  // empty, not cut short, even though a valid topic follows the filler.
  std::string huge = "header\r\n";
  huge += std::string(kTopicIndexMaxBytes, 'x');
  huge += "\r\nQ;q.htm\r\n";
  WriteFile(dir.File("questions_index.txt"), huge);
  EXPECT_TRUE(ReadTopicIndex(dir.Folder()).empty());

  // Once the file is gone, reading gives an empty list rather than an error.
  std::filesystem::remove(dir.File("questions_index.txt"));
  EXPECT_TRUE(ReadTopicIndex(dir.Folder()).empty());
}

// Every whitespace-separated typed word must appear in the question, ignoring case and order.
// Blank input matches anything, and runs of spaces are ignored. "main-window" fails because it is
// one word that the question does not contain.
TEST(TopicMatches, NeedsEveryTypedWordInAnyOrder) {
  struct Case {
    const char* typed;
    bool matches;
  };
  const std::string question = "How do I change the skin of the main window?";
  const Case cases[] = {
      {"", true},          {"   ", true},         {"skin", true},
      {"SKIN main", true}, {"window skin", true}, {"skin sound", false},
      {"themes", false},   {"how  do   i", true}, {"main-window", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(TopicMatches(question, c.typed), c.matches);
  }
}

// FilterTopics returns indices into the sorted list, not copies. So "How..." comes before "Skins"
// and "What...", and "Sounds" drops out. An empty filter yields every index.
TEST(FilterTopics, KeepsListOrder) {
  const std::vector<HelpTopic> topics = ParseTopicIndex(
      "h\r\nHow do I load a skin?;skins.htm#load\r\nSkins;skins.htm\r\nSounds;sounds.htm\r\n"
      "What is a skin file?;skins.htm#file\r\n");
  const std::vector<size_t> shown = FilterTopics(topics, "skin");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(topics[shown[0]].question, "How do I load a skin?");
  EXPECT_EQ(topics[shown[1]].question, "Skins");
  EXPECT_EQ(topics[shown[2]].question, "What is a skin file?");
  EXPECT_EQ(FilterTopics(topics, "").size(), topics.size());
  EXPECT_TRUE(FilterTopics(topics, "nothing").empty());
}

// The result is the index of the first question that starts with the typed text, ignoring case.
// "s" finds "Setup" at 1 before "Skins", "SKINN" finds "skinny" at 3, and empty text finds
// nothing.
TEST(CompleteQuestion, FindsTheFirstQuestionBeginningWithTheText) {
  const std::vector<std::string> questions = {"Archives", "Setup", "Skins", "skinny"};
  struct Case {
    const char* typed;
    std::optional<size_t> found;
  };
  const Case cases[] = {
      {"", std::nullopt}, {"s", 1}, {"sk", 2}, {"SKINN", 3}, {"x", std::nullopt}, {"Arc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CompleteQuestion(questions, c.typed), c.found);
  }
}

// An anchor after '#' is ignored and a backslash counts as a separator. Parent escapes, a symlink
// to a file outside the folder, a directory, an empty name, a bare anchor and an absolute path all
// fail.
TEST(TopicFileExists, OnlyFilesInsideTheHelpFolder) {
  TempDir root;
  const std::string help = root.Folder() + "Help/";
  std::filesystem::create_directories(help + "sub");
  WriteFile(help + "skins.htm", "<p>");
  WriteFile(help + "sub/deep.htm", "<p>");
  WriteFile(root.File("outside.htm"), "<p>");
  std::filesystem::create_symlink(root.File("outside.htm"), help + "link.htm");
  struct Case {
    const char* page;
    bool exists;
  };
  const Case cases[] = {
      {"skins.htm", true},      {"skins.htm#load", true},
      {"sub/deep.htm#a", true}, {"sub\\deep.htm", true},
      {"missing.htm", false},   {"../outside.htm", false},
      {"link.htm", false},      {"", false},
      {"#anchor", false},       {"sub", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(TopicFileExists(help, c.page), c.exists);
  }
  const std::string absolute = root.File("outside.htm");
  EXPECT_FALSE(TopicFileExists(help, absolute));
}

// Only number 1 has its page written here. Every other number, known to HelpPageNumber or not,
// falls back to FileNotFound.htm in the same folder.
TEST(AssistPagePath, FallsBackToFileNotFound) {
  TempDir dir;
  WriteFile(dir.File("setup.htm"), "<p>");
  struct Case {
    int n;
    const char* page;
  };
  const Case cases[] = {{1, "setup.htm"},
                        {0, "FileNotFound.htm"},
                        {5, "FileNotFound.htm"},
                        {-1, "FileNotFound.htm"},
                        {8, "FileNotFound.htm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(AssistPagePath(dir.Folder(), c.n), dir.Folder() + c.page);
  }
}

// Names are matched exactly, including case, so "frmsetup" has no page. "frmQA" is a window name
// that simply has none.
TEST(HelpPageNumber, NamesTheWindowsWithPages) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"frmMain", 0},
      {"frmSetup", 1},
      {"frmAbout", 2},
      {"frmSoundScheme", 5},
      {"frmWizEmuGroup", 7},
      {"frmQA", std::nullopt},
      {"frmsetup", std::nullopt},
  };
  for (const auto& [name, number] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(HelpPageNumber(name), number);
  }
}

}  // namespace
}  // namespace zd
