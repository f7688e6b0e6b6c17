// The help pages, the topic index and the credits that ship in the program's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "DataFolders.h"
#include "TempDir.h"
#include "details/modHelpTopics.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(ZD_SOURCE_DATA_DIR) + "/";
const std::string kHelp = kData + "Help/";

// The ids of a page's elements.
std::set<std::string> Anchors(const std::string& page) {
  std::set<std::string> ids;
  const std::string text = test::ReadFile(page);
  static const std::regex id(R"re(\bid="([^"]+)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator();
       ++it)
    ids.insert((*it)[1]);
  return ids;
}

// Whether `target` ("page.htm#anchor", relative to `folder`) names an existing page and, when
// it has one, an existing anchor of it.
void ExpectTarget(const std::string& folder, const std::string& target) {
  SCOPED_TRACE(target);
  const TopicAddress address = SplitTopicPage(target);
  const std::string file = folder + address.file;
  ASSERT_TRUE(fs::is_regular_file(file)) << file;
  if (!address.anchor.empty()) {
    EXPECT_TRUE(Anchors(file).count(address.anchor));
  }
}

TEST(HelpPagesData, EveryWindowHasItsPage) {
  for (const WindowHelpPage& page : WindowHelpPages()) {
    SCOPED_TRACE(page.windowName);
    EXPECT_TRUE(fs::is_regular_file(kHelp + page.page));
  }
  for (const char* page : {"FileNotFound.htm", "readme.htm", "licenses.htm"})
    EXPECT_TRUE(fs::is_regular_file(kHelp + page)) << page;
}

TEST(HelpPagesData, IndexHasFortyTopicsThatAllLeadSomewhere) {
  const std::vector<HelpTopic> topics = ReadTopicIndex(kHelp);
  EXPECT_GE(topics.size(), 40u);
  const std::string raw = test::ReadFile(kHelp + kTopicIndexFile);
  EXPECT_TRUE(raw.ends_with("\r\n")) << "every topic line ends with CR LF";
  for (const HelpTopic& topic : topics) {
    SCOPED_TRACE(topic.question);
    EXPECT_TRUE(TopicFileExists(kHelp, topic.page));
    ExpectTarget(kHelp, topic.page);
  }
}

TEST(HelpPagesData, EveryLocalLinkOfTheHelpPagesExists) {
  static const std::regex link(R"re(\b(?:href|src)="([^"]+)")re");
  for (const auto& entry : fs::directory_iterator(kHelp)) {
    if (entry.path().extension() != ".htm") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string text = test::ReadFile(entry.path().string());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link);
         it != std::sregex_iterator(); ++it) {
      std::string target = (*it)[1];
      if (target.find("://") != std::string::npos || target.starts_with("mailto:")) continue;
      if (target.starts_with("#")) target = entry.path().filename().string() + target;
      ExpectTarget(kHelp, target);
    }
  }
}

#ifndef ZD_LINKED_LIBRARIES
// A build of the core alone (the sanitized one) has no front end whose libraries to check.
#define ZD_LINKED_LIBRARIES ""
#endif

TEST(HelpPagesData, CreditsNameEveryLinkedLibrary) {
  if (std::string_view(ZD_LINKED_LIBRARIES).empty()) GTEST_SKIP() << "no front end in this build";
  const std::string credits = test::ReadFile(kData + "Credits.txt");
  // What each library the front end links must be credited as; a library missing from this
  // table fails too, so a new dependency cannot slip in without its credit.
  const std::map<std::string, std::vector<std::string>> names = {
      {"Qt6::Widgets", {"Qt 6", "LGPL-3.0"}},
      {"Qt6::Network", {"Qt Network"}},
      {"Qt6::Svg", {"Qt SVG"}},
      {"Qt6::WebEngineWidgets", {"Qt WebEngine", "Chromium"}},
      {"PkgConfig::SDL2_MIXER", {"SDL2_mixer", "SDL2", "zlib licence", "libvorbisfile"}},
      {"PkgConfig::SDL2", {"SDL2", "zlib licence"}},
      {"PkgConfig::LIBARCHIVE", {"libarchive", "BSD-2-Clause"}},
      {"PkgConfig::NETTLE", {"Nettle", "LGPL-3.0"}},
      {"libxcb", {"libxcb", "MIT licence"}},
      {"PkgConfig::SQLITE3", {"SQLite", "public domain"}},
      {"EXPAT::EXPAT", {"Expat", "MIT licence"}},
      {"ZLIB::ZLIB", {"zlib (", "zlib licence"}},
      {"PkgConfig::LIBDEFLATE", {"libdeflate", "MIT licence"}},
  };
  std::stringstream linked(ZD_LINKED_LIBRARIES);
  std::string library;
  int checked = 0;
  while (std::getline(linked, library, ',')) {
    // Our own libraries and CMake's scope markers are no dependencies.
    if (library.empty() || library.starts_with("zd") || library.starts_with("$<") ||
        library.starts_with("::@"))
      continue;
    // A library given by its file: "/usr/lib/.../libxcb.so" is "libxcb".
    if (library.starts_with("/")) {
      library = fs::path(library).filename().string();
      library = library.substr(0, library.find('.'));
    }
    SCOPED_TRACE(library);
    auto found = names.find(library);
    ASSERT_NE(found, names.end()) << "no credit known for this library";
    for (const std::string& name : found->second)
      EXPECT_NE(credits.find(name), std::string::npos) << name;
    ++checked;
  }
  EXPECT_GE(checked, 4);
  for (const char* text :
       {"GPL-3.0.txt", "LGPL-3.0.txt", "LGPL-2.1.txt", "Zlib.txt", "BSD-3-Clause.txt",
        "BSD-2-Clause-libarchive.txt", "MIT-libxcb.txt", "MIT-expat.txt", "MIT-libdeflate.txt"})
    EXPECT_TRUE(fs::is_regular_file(kHelp + "licenses/" + text)) << text;
}

}  // namespace
}  // namespace zd
