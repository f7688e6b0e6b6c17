/*
 * Tests RomIdentifier on real files. DAT lists written by DatOf are read through a loader that the
 * identifier calls, a folder of roms is set, and after WaitUntilIdle each rom's digest and list
 * match are checked through Known. A hash cache file kept beside the folder's data lets a later
 * identifier reuse the digests of files whose size and modification time have not changed. The
 * tests check that reuse both by the file contents and by the page cache. Other tests check the
 * order of the callbacks, the priority given to a selected rom, hashing on several workers,
 * stopping the list loading when the identifier is destroyed, and a truncated cache being read as
 * empty.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <future>

#include "IdentifyFixtures.h"
#include "TempDir.h"
#include "browser/FileGroups.h"
#include "identify/RomIdentifier.h"

namespace zd {
namespace {

using test::Crc32Of;
using test::Patterned;
using test::Sha1Of;
using test::TempDir;
using test::WriteFile;

// A DAT that lists `roms` (name, data) as games of a list named "Test".
std::string DatOf(const std::vector<std::pair<std::string, std::string>>& roms) {
  // Each game's description is its name plus " (World)", which the tests later expect as the
  // match's title. Its rom entry carries the data's size, CRC32 and SHA-1.
  std::string dat = "<datafile><header><name>Test</name></header>\n";
  for (const auto& [name, data] : roms)
    dat += "<game name=\"" + name + "\"><description>" + name +
           " (World)</description><rom name=\"" + name + "\" size=\"" +
           std::to_string(data.size()) + "\" crc=\"" + Crc32Of(data) + "\" sha1=\"" + Sha1Of(data) +
           "\"/></game>\n";
  return dat + "</datafile>\n";
}

// The loader ignores the stop request and reads every list in datFolder each time it is called.
RomIdentifier::IndexLoader LoaderOf(const std::string& datFolder) {
  return
      [datFolder](const StopRequested&) { return ReadListSources(FindListSources("", datFolder)); };
}

// Each name gets the group that the built-in table assigns from the name alone.
std::vector<RomToIdentify> RomsNamed(const std::vector<std::string>& names) {
  std::vector<RomToIdentify> roms;
  for (const std::string& name : names)
    roms.push_back({name, ClassifyFile(BuiltInGroupTable(), name).group});
  return roms;
}

// beta.smc has 512 zero bytes before beta's data, yet it still matches beta. gamma is hashed but
// matches no list entry, and gone.sfc, which was never written, stays unknown.
TEST(RomIdentifier, KnowsTheFolderShownAndHashesOnlyWhatChangedWhenItIsReadAgain) {
  TempDir roms, lists, db;
  const std::string alpha = Patterned(std::string(0x8000, '\0'), 0, 1);
  const std::string beta = Patterned(std::string(0x8000, '\0'), 0, 2);
  const std::string gamma = Patterned(std::string(0x8000, '\0'), 0, 3);
  WriteFile(lists.File("test.dat"), DatOf({{"alpha", alpha}, {"beta", beta}}));
  WriteFile(roms.File("alpha.sfc"), alpha);
  WriteFile(roms.File("beta.smc"), std::string(512, '\0') + beta);
  WriteFile(roms.File("gamma.sfc"), gamma);
  const std::vector<std::string> names = {"alpha.sfc", "beta.smc", "gamma.sfc", "gone.sfc"};
  // The cache path is the data file's path with its extension replaced.
  const std::string cache = RomHashCache::PathBeside(db.File("_roms.zddata"));
  EXPECT_EQ(cache, db.File("_roms.zdHashes"));
  {
    RomIdentifier identifier(LoaderOf(lists.Folder()));
    identifier.SetFolder(roms.Folder(), RomsNamed(names), cache);
    identifier.WaitUntilIdle();
    ASSERT_TRUE(identifier.Known("alpha.sfc"));
    EXPECT_EQ(identifier.Known("alpha.sfc")->match->title, "alpha (World)");
    ASSERT_TRUE(identifier.Known("beta.smc"));
    EXPECT_EQ(identifier.Known("beta.smc")->match->entry, "beta");
    ASSERT_TRUE(identifier.Known("gamma.sfc"));
    EXPECT_FALSE(identifier.Known("gamma.sfc")->match);
    EXPECT_EQ(identifier.Known("gamma.sfc")->digest.Sha1Hex(), Sha1Of(gamma));
    EXPECT_FALSE(identifier.Known("gone.sfc"));
  }
  // The first identifier has been destroyed by this point, and its hashes are on disk.
  ASSERT_TRUE(std::filesystem::exists(cache));

  // alpha gets other bytes but keeps its size and time: the kept hashes stand for it, which
  // shows it was not read again. gamma gets another time and is read again.
  auto alphaTime = std::filesystem::last_write_time(roms.File("alpha.sfc"));
  // alpha now holds gamma's bytes, of the same 0x8000 size, and its modification time is restored.
  WriteFile(roms.File("alpha.sfc"), gamma);
  std::filesystem::last_write_time(roms.File("alpha.sfc"), alphaTime);
  WriteFile(roms.File("gamma.sfc"), beta);
  // gamma gets beta's bytes and a time 5 seconds later, so its stamp differs from the kept one.
  std::filesystem::last_write_time(roms.File("gamma.sfc"), alphaTime + std::chrono::seconds(5));

  RomIdentifier again(LoaderOf(lists.Folder()));
  again.SetFolder(roms.Folder(), RomsNamed(names), cache);
  again.WaitUntilIdle();
  ASSERT_TRUE(again.Known("alpha.sfc"));
  // This is still alpha's digest, so the kept hash was used without reading the new bytes.
  EXPECT_EQ(again.Known("alpha.sfc")->digest.Sha1Hex(), Sha1Of(alpha));
  ASSERT_TRUE(again.Known("gamma.sfc"));
  EXPECT_EQ(again.Known("gamma.sfc")->digest.Sha1Hex(), Sha1Of(beta));
  EXPECT_EQ(again.Known("gamma.sfc")->match->entry, "beta");
}

// Whether any page of the file is in the page cache.
bool AnyPageCached(const std::string& path) {
  const size_t size = std::filesystem::file_size(path);
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, 0);
  ::close(descriptor);
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((size + page - 1) / page);
  const bool asked = map != MAP_FAILED && ::mincore(map, size, resident.data()) == 0;
  if (map != MAP_FAILED) ::munmap(map, size);
  return !asked ||
         std::any_of(resident.begin(), resident.end(), [](unsigned char p) { return p & 1; });
}

// Flushes written data first so the pages are no longer dirty, then asks the kernel to drop them.
// A length of 0 covers the whole file.
void DropCachedPages(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ::fdatasync(descriptor);
  ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
  ::close(descriptor);
}

TEST(RomIdentifier, AFolderReadAgainReadsNoByteOfTheRomsWhoseHashesAreKept) {
  TempDir roms, lists, db;
  std::vector<std::string> names;
  for (int i = 0; i < 16; ++i) {
    names.push_back("rom" + std::to_string(i) + ".sfc");
    WriteFile(roms.File(names.back()), Patterned(std::string(0x10000, '\0'), 0, i));
  }
  const std::string cache = RomHashCache::PathBeside(db.File("_roms.zddata"));
  {
    RomIdentifier identifier(LoaderOf(lists.Folder()));
    identifier.SetFolder(roms.Folder(), RomsNamed(names), cache);
    identifier.WaitUntilIdle();
  }
  for (const std::string& name : names) DropCachedPages(roms.File(name));
  // If the pages could not be dropped, an unread file would look read and the test could show
  // nothing.
  if (AnyPageCached(roms.File(names.back())))
    GTEST_SKIP() << "the page cache of this file system keeps the pages";

  RomIdentifier again(LoaderOf(lists.Folder()));
  again.SetFolder(roms.Folder(), RomsNamed(names), cache);
  again.WaitUntilIdle();
  // A read asked of the system reaches the page cache a moment later: look for a while.
  std::vector<std::string> read;
  const auto lookUntil = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  // Polls every 20 ms for up to a second and stops at the first cached page.
  while (read.empty() && std::chrono::steady_clock::now() < lookUntil) {
    for (const std::string& name : names)
      if (AnyPageCached(roms.File(name))) read.push_back(name);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(read, std::vector<std::string>{});
  // Every rom is still known, from the cache alone.
  for (const std::string& name : names) EXPECT_TRUE(again.Known(name)) << name;
}

// The loader blocks until release, so the folder and the priority are both in place before any rom
// is hashed. rom3 is reported first, the rest follow in folder order, and then the folder is
// reported done.
TEST(RomIdentifier, TheSelectedRomGoesAheadOfTheOthers) {
  TempDir roms, lists;
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) {
    names.push_back("rom" + std::to_string(i) + ".sfc");
    WriteFile(roms.File(names.back()), Patterned(std::string(1024, '\0'), 0, i));
  }
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  RomIdentifier identifier([&, released](const StopRequested&) {
    released.wait();  // the index is still loading while the user selects a rom
    return ReadListSources({});
  });
  std::mutex mutex;
  std::vector<std::string> order;
  // Callbacks may come from worker threads, so the order vector is guarded by the mutex.
  identifier.SetOnKnown([&](const std::string& folder, const std::string& name) {
    EXPECT_EQ(folder, roms.Folder());
    std::lock_guard lock(mutex);
    order.push_back(name);
  });
  identifier.SetOnFolderDone([&](const std::string& folder) {
    EXPECT_EQ(folder, roms.Folder());
    std::lock_guard lock(mutex);
    order.push_back("folder done");
  });
  identifier.SetFolder(roms.Folder(), RomsNamed(names), "");
  identifier.Prioritise("rom3.sfc");
  release.set_value();
  identifier.WaitUntilIdle();
  std::lock_guard lock(mutex);
  EXPECT_EQ(order, (std::vector<std::string>{"rom3.sfc", "rom0.sfc", "rom1.sfc", "rom2.sfc",
                                             "rom4.sfc", "folder done"}));
}

// rom0 is 2 MiB against 32 KiB for each of the others. Its callback waits up to 30 s for rom1 to
// become known, which needs another worker to keep hashing meanwhile. The callbacks still arrive
// in folder order.
TEST(RomIdentifier, HashesOnSeveralWorkersAndTellsTheRomsInTheFoldersOrder) {
  TempDir roms, lists;
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) {
    names.push_back("rom" + std::to_string(i) + ".sfc");
    // The first is the largest, so the others are hashed while it is.
    WriteFile(roms.File(names.back()),
              Patterned(std::string(i == 0 ? 0x200000 : 0x8000, '\0'), 0, i));
  }
  RomIdentifier identifier(LoaderOf(lists.Folder()));
  std::mutex mutex;
  std::vector<std::string> order;
  bool othersKnownMeanwhile = false;
  identifier.SetOnKnown([&](const std::string&, const std::string& name) {
    if (name == "rom0.sfc") {
      // While the first is being told, another worker goes on with the next roms.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!identifier.Known("rom1.sfc") && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      othersKnownMeanwhile = identifier.Known("rom1.sfc").has_value();
    }
    std::lock_guard lock(mutex);
    order.push_back(name);
  });
  identifier.SetOnFolderDone([&](const std::string&) {
    std::lock_guard lock(mutex);
    order.push_back("folder done");
  });
  identifier.SetFolder(roms.Folder(), RomsNamed(names), "");
  identifier.WaitUntilIdle();
  EXPECT_TRUE(othersKnownMeanwhile);
  std::vector<std::string> expected = names;
  expected.push_back("folder done");
  std::lock_guard lock(mutex);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(identifier.Known("rom0.sfc")->digest.size, 0x200000);
}

// The loader spins in the stop check passed to ReadListSources until stop() turns true, which
// happens when the identifier is destroyed at the end of the block. The result then reports
// stopped with no entries.
TEST(RomIdentifier, ItsEndStopsTheReadingOfTheLists) {
  TempDir lists, roms;
  for (int i = 0; i < 3; ++i)
    WriteFile(lists.File("list" + std::to_string(i) + ".xml"), "<softwarelist name=\"x\"/>");
  WriteFile(roms.File("a.sfc"), "data");
  std::promise<void> started;
  std::promise<LoadedIndex> result;
  {
    RomIdentifier identifier([&](const StopRequested& stop) {
      started.set_value();
      // The reading goes on until the identifier's end asks it to stop.
      LoadedIndex loaded = ReadListSources(FindListSources(lists.Folder(), ""), [&] {
        while (!stop()) std::this_thread::yield();
        return true;
      });
      result.set_value(loaded);
      return loaded;
    });
    identifier.SetFolder(roms.Folder(), RomsNamed({"a.sfc"}), "");
    // Waits until loading has begun, so that the destructor interrupts it rather than preventing
    // it.
    started.get_future().wait();
  }
  LoadedIndex loaded = result.get_future().get();
  EXPECT_TRUE(loaded.stopped);
  EXPECT_TRUE(loaded.index.Entries().empty());
}

// The loader reads through a cache file, and each folder has its own hashes file. The problem
// found in broken.dat is still reported after every folder finishes. The third step shows the
// first folder's hashes reused after switching back to it.
TEST(RomIdentifier, HasTheIndexAndTheHashesAgainForEachFolderAfterTheLastOneIsDone) {
  TempDir lists, first, second, home;
  const std::string alpha = Patterned(std::string(0x8000, '\0'), 0, 1);
  const std::string beta = Patterned(std::string(0x8000, '\0'), 0, 2);
  WriteFile(lists.File("test.dat"), DatOf({{"alpha", alpha}, {"beta", beta}}));
  WriteFile(lists.File("broken.dat"), "<datafile>");
  WriteFile(first.File("alpha.sfc"), alpha);
  WriteFile(second.File("beta.sfc"), beta);
  const std::string cache = home.File("SoftwareLists.zdIndex");
  // Read from its cache file, as the program does; the first load writes it.
  RomIdentifier identifier([&](const StopRequested& stop) {
    return LoadListIndex(FindListSources("", lists.Folder()), cache, stop);
  });
  struct Step {
    const TempDir& folder;
    const char* rom;
    const char* title;
    std::function<void()> before;
  };
  const Step steps[] = {
      {first, "alpha.sfc", "alpha (World)", [] {}},
      {second, "beta.sfc", "beta (World)", [] {}},
      // Other bytes of the same size and time: the hashes kept for the folder stand for them.
      {first, "alpha.sfc", "alpha (World)",
       [&] {
         const auto time = std::filesystem::last_write_time(first.File("alpha.sfc"));
         WriteFile(first.File("alpha.sfc"), beta);
         std::filesystem::last_write_time(first.File("alpha.sfc"), time);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.folder.Folder() + step.rom);
    step.before();
    identifier.SetFolder(step.folder.Folder(), RomsNamed({step.rom}),
                         step.folder.File("hashes.zdHashes"));
    identifier.WaitUntilIdle();
    const std::optional<RomIdentification> known = identifier.Known(step.rom);
    ASSERT_TRUE(known && known->match);
    EXPECT_EQ(known->match->title, step.title);
    // The lists' problems stay told while no folder needs the index.
    const std::vector<ListProblem> problems = identifier.IndexProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, lists.File("broken.dat"));
  }
}

// The identifier is destroyed while its single worker is inside the first rom's callback. The
// cache saved by then holds alpha's digest and nothing for beta.
TEST(RomIdentifier, ItsEndKeepsTheHashesOfTheRomsDoneSoFar) {
  TempDir lists, roms, db;
  const std::string alpha = Patterned(std::string(0x8000, '\0'), 0, 1);
  WriteFile(lists.File("test.dat"), DatOf({{"alpha", alpha}}));
  WriteFile(roms.File("alpha.sfc"), alpha);
  WriteFile(roms.File("beta.sfc"), Patterned(std::string(0x8000, '\0'), 0, 2));
  const std::string cache = db.File("_roms.zdHashes");
  StopRequested stopRequested;
  std::promise<void> firstKnown;
  // One worker, so that no other goes on with the second rom meanwhile.
  auto identifier = std::make_unique<RomIdentifier>(
      [&](const StopRequested& stop) {
        stopRequested = stop;
        return ReadListSources(FindListSources("", lists.Folder()));
      },
      1);
  bool told = false;
  identifier->SetOnKnown([&](const std::string&, const std::string&) {
    // Only the first call acts.
    if (std::exchange(told, true)) return;
    firstKnown.set_value();
    // The program ends while the first rom is told: the second is never gone through.
    while (!stopRequested()) std::this_thread::yield();
  });
  identifier->SetFolder(roms.Folder(), RomsNamed({"alpha.sfc", "beta.sfc"}), cache);
  firstKnown.get_future().wait();
  identifier.reset();

  RomHashCache kept;
  kept.Load(cache);
  const std::optional<FileStamp> alphaStamp = StampOf(roms.File("alpha.sfc"));
  ASSERT_TRUE(alphaStamp);
  ASSERT_TRUE(kept.Find("alpha.sfc", *alphaStamp));
  EXPECT_EQ(kept.Find("alpha.sfc", *alphaStamp)->Sha1Hex(), Sha1Of(alpha));
  EXPECT_FALSE(kept.Find("beta.sfc", *StampOf(roms.File("beta.sfc"))));
}

// A lookup needs the exact name and stamp, here size 10 and time 20. After the file's last byte is
// dropped, Load leaves no entries, so the entry found before is gone.
TEST(RomHashCache, ADamagedCacheIsTakenAsEmpty) {
  TempDir dir;
  RomHashCache cache;
  cache.Put("a.sfc", {10, 20}, test::DigestOf(1, std::string(40, 'a'), 10));
  cache.Save(dir.File("x.zdHashes"));
  std::string bytes = test::ReadFile(dir.File("x.zdHashes"));
  RomHashCache read;
  read.Load(dir.File("x.zdHashes"));
  EXPECT_TRUE(read.Find("a.sfc", {10, 20}));
  // The same name with time 21 instead of 20 misses.
  EXPECT_FALSE(read.Find("a.sfc", {10, 21}));
  WriteFile(dir.File("x.zdHashes"), bytes.substr(0, bytes.size() - 1));
  read.Load(dir.File("x.zdHashes"));
  EXPECT_FALSE(read.Find("a.sfc", {10, 20}));
}

}  // namespace
}  // namespace zd
