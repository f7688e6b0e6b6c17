/*
 * Tests the on-disk cache of the software-list index. LoadListIndex either reads the cache file,
 * or rebuilds from the list sources and writes the cache back, and it reports which of the two it
 * did. The tests change sources one way at a time and expect only those changes to force a
 * rebuild. They compare an index read back from the file with one built in memory, lookup by
 * lookup. They damage the cache's trailing tables in targeted ways and expect each damage to be
 * caught and the file rewritten identically. Finally, an unwritable cache path must be reported
 * while the index is still returned.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "IdentifyFixtures.h"
#include "TempDir.h"
#include "identify/SoftwareListCache.h"

namespace zd {
namespace {

using test::ReadFile;
using test::TempDir;
using test::TestData;
using test::WriteFile;

// This is the digest of the smw entry in the test snes list: its CRC32, its SHA-1 and a rom size
// of 512 KiB. Every lookup below expects to find it.
RomDataDigest SmwDigest() {
  return test::DigestOf(0xb47f5f20, "46bf36be1c3a2ce9de7581323370bd2d891ad5a1", 524288);
}

// The names are sorted so that comparing them with an expected list does not depend on directory
// iteration order.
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

  // The steps run in order against one shared cache file. Each step applies its change before the
  // load, and rebuilt says whether that load must have reread the sources instead of the cache.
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
         // The time is moved back an hour, so any differing time must count as a change, not only
         // a newer one.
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
         // Seven bytes are cut from the end, inside the last table. The header still looks whole,
         // so only the checks on the tables can catch this.
         std::string bytes = ReadFile(cache);
         WriteFile(cache, bytes.substr(0, bytes.size() - 7));
       },
       true},
      {"the cache read back after a rebuild", [] {}, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // broken.xml must be reported on every load, cache hits included. So problems found while
    // building must survive into later loads that skip the sources.
    LoadedIndex loaded = LoadListIndex(FindListSources(lists.Folder(), ""), cache);
    EXPECT_EQ(loaded.rebuilt, step.rebuilt);
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].file, brokenProblem.file);
    // A lookup must succeed whether the index was just built or read from the cache file.
    std::optional<ListMatch> match = loaded.index.Find(SmwDigest());
    ASSERT_TRUE(match);
    EXPECT_EQ(match->title, "Super Mario World (Europe, Rev. A)");
    EXPECT_EQ(match->serial, "SNSP-MW-FAH, SNSP-MW-FAH-1, SNSP-MW-NOE, SNSP-MW-NOE-1");
    // Written beside and renamed over: nothing else is left in the folder.
    EXPECT_EQ(FolderNames(home.Folder()), std::vector<std::string>{"SoftwareLists.zdIndex"});
  }
}

// Every list of the test data, the same file names in a folder of the test's own.
std::string CopyOfTheTestLists(const TempDir& lists) {
  // The same four lists as the reader tests, copied so the test can change or stamp them without
  // touching the shared test data.
  for (const char* file : {"snes.xml", "nes.xml", "megadriv.xml", "n64.xml"})
    std::filesystem::copy_file(TestData("softwarelists/") + file, lists.File(file));
  return lists.Folder();
}

// What a lookup answers, as one comparable value.
auto Answer(const std::optional<ListMatch>& match) {
  // Every miss maps to one fixed tuple, so two misses compare equal and any differing field of a
  // hit shows in the failure output.
  return match ? std::make_tuple(true, match->list, match->entry, match->title, match->year,
                                 match->publisher, match->serial, match->altTitle, match->badDump,
                                 match->how)
               : std::make_tuple(false, std::string(), std::string(), std::string(), std::string(),
                                 std::string(), std::string(), std::string(), false,
                                 MatchedBy::kSha1);
}

// The digests the index holds, as a rom of each would give them, and one it does not hold.
std::vector<RomDataDigest> DigestsOf(const SoftwareListIndex& index) {
  std::vector<RomDataDigest> digests;
  // Read exposes the raw tables. Each hash row becomes the digest that a file matching it would
  // give.
  for (const IndexHash& hash : index.Read().hashes) {
    RomDataDigest digest;
    digest.crc32 = hash.crc32;
    digest.size = static_cast<int64_t>(hash.size);
    // The SHA-1 is copied only when the row carries one, so rows without it are looked up with the
    // SHA-1 left as a default-made digest has it.
    if (hash.flags & kHashHasSha1) digest.sha1 = hash.sha1;
    digests.push_back(digest);
  }
  digests.push_back(test::DigestOf(0x12345678, std::string(40, 'a'), 1024));
  return digests;
}

TEST(LoadListIndex, TheIndexReadBackFromItsFileAnswersAsTheOneBuilt) {
  TempDir lists, home;
  const std::vector<ListSource> sources = FindListSources(CopyOfTheTestLists(lists), "");
  const std::string cache = home.File("SoftwareLists.zdIndex");
  // ReadListSources builds the index in memory without touching any cache file, and serves as the
  // reference for the two loaded indexes.
  const LoadedIndex built = ReadListSources(sources);
  const std::vector<RomDataDigest> digests = DigestsOf(built.index);
  // More than six digests means the test lists gave at least six hash rows besides the one added
  // miss.
  ASSERT_GT(digests.size(), 6u);
  // The first load must build and write the cache; the second must come from the file just
  // written.
  const LoadedIndex written = LoadListIndex(sources, cache);
  const LoadedIndex readBack = LoadListIndex(sources, cache);
  EXPECT_TRUE(written.rebuilt);
  EXPECT_FALSE(readBack.rebuilt);
  // The index outlives its file being replaced, as another start of the program may do.
  WriteFile(cache + ".new", "other bytes");
  std::filesystem::rename(cache + ".new", cache);
  // Both loaded indexes must match the reference in entry count, in text block and in the answer
  // to every digest, including the miss.
  for (const auto& [name, loaded] :
       {std::pair{"as written", &written}, std::pair{"read back", &readBack}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(loaded->index.Entries().size(), built.index.Entries().size());
    EXPECT_EQ(loaded->index.TextBlock(), built.index.TextBlock());
    for (const RomDataDigest& digest : digests) {
      SCOPED_TRACE(digest.Crc32Hex());
      EXPECT_EQ(Answer(loaded->index.Find(digest)), Answer(built.index.Find(digest)));
    }
  }
}

TEST(LoadListIndex, RebuildsACacheDamagedInsideItsTables) {
  TempDir lists, home;
  const std::vector<ListSource> sources = FindListSources(CopyOfTheTestLists(lists), "");
  const std::string cache = home.File("SoftwareLists.zdIndex");
  // The tables of a freshly written cache are used to locate each table's bytes in the file.
  const SoftwareListIndex::Tables tables = LoadListIndex(sources, cache).index.Read();
  const std::string whole = ReadFile(cache);
  // The tables lie last in the file: the entries, the hashes, the SHA-1 order, each after its
  // count.
  const size_t sha1Order = whole.size() - tables.bySha1.size() * sizeof(uint32_t);
  const size_t hashes = sha1Order - 8 - tables.hashes.size() * sizeof(IndexHash);
  const size_t entries = hashes - 8 - tables.entries.size() * sizeof(IndexEntry);
  // This overwrites the given number of bytes at the given offset with the first bytes of value's
  // in-memory form. The rest of the file is left as written.
  auto withNumber = [&whole](size_t at, uint64_t value, size_t bytes) {
    std::string damaged = whole;
    std::memcpy(damaged.data() + at, &value, bytes);
    return damaged;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case damages one thing in an otherwise valid file: a reference out of range, a count that
  // overruns the file or wraps when multiplied by the row size, extra bytes or no bytes at all, or
  // one changed header byte.
  const Case cases[] = {
      {"an entry's name beyond the texts",
       withNumber(entries + offsetof(IndexEntry, name), tables.texts.size(), 4)},
      {"a hash of an entry that is not there",
       withNumber(hashes + offsetof(IndexHash, entry), tables.entries.size(), 4)},
      {"the SHA-1 order naming a hash that is not there",
       withNumber(sha1Order, tables.hashes.size(), 4)},
      {"a table counted beyond the file's end",
       withNumber(sha1Order - 8, tables.bySha1.size() + 1, 8)},
      {"a table counted to wrap around", withNumber(hashes - 8, ~uint64_t{0} / 2, 8)},
      {"bytes after the last table", whole + "x"},
      {"an empty file", ""},
      {"the lists as an earlier version read them", whole.substr(0, 7) + "1" + whole.substr(8)},
  };
  const RomDataDigest smw = SmwDigest();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each damaged file is written over the cache before loading, so every case starts from that
    // damage alone.
    WriteFile(cache, c.bytes);
    const LoadedIndex rebuilt = LoadListIndex(sources, cache);
    EXPECT_TRUE(rebuilt.rebuilt);
    ASSERT_TRUE(rebuilt.index.Find(smw));
    EXPECT_EQ(rebuilt.index.Find(smw)->title, "Super Mario World (Europe, Rev. A)");
    // After the rebuild, the file must equal the first write byte for byte, so the same sources
    // always give the same cache bytes. The next load must then take the cache as valid.
    EXPECT_EQ(ReadFile(cache), whole);
    EXPECT_FALSE(LoadListIndex(sources, cache).rebuilt);
  }
}

TEST(LoadListIndex, ReportsACacheItCannotWriteAndStillGivesTheIndex) {
  TempDir lists;
  std::filesystem::copy_file(TestData("softwarelists/snes.xml"), lists.File("snes.xml"));
  // The cache path lies in a folder that does not exist, so writing it must fail.
  const std::string cache = lists.File("no such folder/SoftwareLists.zdIndex");
  LoadedIndex loaded = LoadListIndex(FindListSources(lists.Folder(), ""), cache);
  // The write failure is the only problem and is filed under the cache's path. The index built in
  // memory is still returned and answers lookups.
  ASSERT_EQ(loaded.problems.size(), 1u);
  EXPECT_EQ(loaded.problems[0].file, cache);
  EXPECT_TRUE(loaded.index.Find(SmwDigest()));
}

}  // namespace
}  // namespace zd
