#include <gtest/gtest.h>

#include <filesystem>

#include "IdentifyFixtures.h"
#include "TempDir.h"
#include "identify/SoftwareListCache.h"

namespace zd {
namespace {

using test::ReadFile;
using test::TempDir;
using test::TestData;
using test::WriteFile;

RomDataDigest SmwDigest() {
  return test::DigestOf(0xb47f5f20, "46bf36be1c3a2ce9de7581323370bd2d891ad5a1", 524288);
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder))
    names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LoadListIndex, ServesFromTheCacheUntilASourceChanges) {
  TempDir lists, home;
  std::filesystem::copy_file(TestData("softwarelists/snes.xml"), lists.File("snes.xml"));
  WriteFile(lists.File("broken.xml"), "<softwarelist name=\"x\">");
  const std::string cache = home.File("SoftwareLists.zdIndex");
  const ListProblem brokenProblem{lists.File("broken.xml"),
                                  "line 1: no element found; the file is passed over"};

  struct Step {
    const char* name;
    std::function<void()> change;
    bool rebuilt;
  };
  const Step steps[] = {
      {"first load", [] {}, true},
      {"nothing changed", [] {}, false},
      {"a source's time changed",
       [&] {
         auto time = std::filesystem::last_write_time(lists.File("snes.xml"));
         std::filesystem::last_write_time(lists.File("snes.xml"), time - std::chrono::hours(1));
       },
       true},
      {"nothing changed again", [] {}, false},
      {"a source's size changed",
       [&] { WriteFile(lists.File("broken.xml"), "<softwarelist name=\"x\">\n"); }, true},
      {"a source more", [&] { WriteFile(lists.File("other.xml"), "<softwarelist name=\"y\"/>"); },
       true},
      {"a source less", [&] { std::filesystem::remove(lists.File("other.xml")); }, true},
      {"the cache damaged", [&] { WriteFile(cache, ReadFile(cache).substr(0, 100)); }, true},
      {"the cache cut in its tables",
       [&] {
         std::string bytes = ReadFile(cache);
         WriteFile(cache, bytes.substr(0, bytes.size() - 7));
       },
       true},
      {"the cache read back after a rebuild", [] {}, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    LoadedIndex loaded = LoadListIndex(FindListSources(lists.Folder(), ""), cache);
    EXPECT_EQ(loaded.rebuilt, step.rebuilt);
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].file, brokenProblem.file);
    std::optional<ListMatch> match = loaded.index.Find(SmwDigest());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->title, "Super Mario World (Europe, Rev. A)");
    EXPECT_EQ(match->serial, "SNSP-MW-FAH, SNSP-MW-FAH-1, SNSP-MW-NOE, SNSP-MW-NOE-1");
    // Written beside and renamed over: nothing else is left in the folder.
    EXPECT_EQ(FolderNames(home.Folder()), std::vector<std::string>{"SoftwareLists.zdIndex"});
  }
}

TEST(LoadListIndex, ReportsACacheItCannotWriteAndStillGivesTheIndex) {
  TempDir lists;
  std::filesystem::copy_file(TestData("softwarelists/snes.xml"), lists.File("snes.xml"));
  const std::string cache = lists.File("no such folder/SoftwareLists.zdIndex");
  LoadedIndex loaded = LoadListIndex(FindListSources(lists.Folder(), ""), cache);
  ASSERT_EQ(loaded.problems.size(), 1u);
  EXPECT_EQ(loaded.problems[0].file, cache);
  EXPECT_TRUE(loaded.index.Find(SmwDigest()));
}

}  // namespace
}  // namespace zd
