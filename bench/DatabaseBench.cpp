// Saving and loading a folder database of 10,000 records, against the file access a safe save
// cannot avoid: writing the same bytes to a temporary file, syncing it, renaming it over the old
// one and reading it back. The ratio is what the record encoding costs on top of that; a first
// search after a load reads the records' names, and the search index is made at the second,
// which the folder scan benches count.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchHome.h"
#include "PlainSafeWrite.h"
#include "RatioReporter.h"
#include "browser/clsZdFileDatabase.h"
#include "browser/modDatabaseFile.h"

namespace {

constexpr int kRecordCount = 10000;

struct Fixture : zd::bench::BenchHome {
  Fixture() : BenchHome("database"), db(state) {
    db.SetPath("/home/ann/roms/snes/");
    for (int i = 0; i < kRecordCount; ++i) {
      zd::ItemRecord item;
      item.RomName = "Bench Game " + std::to_string(i);
      item.FileName = "bench-game-" + std::to_string(i) + ".smc";
      item.IconPath = "n19";
      item.SmallIconPath = "n19";
      item.IconNum = 19;
      item.GroupNum = 6;
      item.EmuNum = -1;
      if (i % 10 == 0) item.ScreenShotPath = "/home/ann/pics/" + item.FileName + ".png";
      db.AddItem(item);
    }
    bytes = zd::EncodeDatabaseFile(db.Path(), db.Items()).Bytes();
    // Beside the database file: a new file's place on the disk depends on its folder's, and
    // the file system finds room for it faster in some folders than in others.
    const std::string databaseFile = db.GetDbFilename(db.Path());
    const std::string databaseFolder = databaseFile.substr(0, databaseFile.rfind('/') + 1);
    std::filesystem::create_directories(databaseFolder);
    plainPath = databaseFolder + "plain.zddata";
  }

  zd::clsZdFileDatabase db;
  std::string bytes;
  std::string plainPath;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_WriteSyncRenameAndRead(benchmark::State& state) {
  Fixture& data = Data();
  std::string back(data.bytes.size(), '\0');
  for (auto _ : state) {
    WriteSafely(data.plainPath, data.bytes);
    const int in = ::open(data.plainPath.c_str(), O_RDONLY | O_CLOEXEC);
    benchmark::DoNotOptimize(::read(in, back.data(), back.size()));
    ::close(in);
  }
}

void BM_DatabaseSaveAndLoad(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) {
    data.db.Save();
    data.db.Load();
    benchmark::DoNotOptimize(data.db.numItems());
  }
  if (data.db.numItems() != kRecordCount) state.SkipWithError("records were lost");
}

// The same with one search after the load, which makes the search index.
void BM_DatabaseSaveLoadAndSearch(benchmark::State& state) {
  Fixture& data = Data();
  const std::string last = "bench-game-" + std::to_string(kRecordCount - 1) + ".smc";
  for (auto _ : state) {
    data.db.Save();
    data.db.Load();
    benchmark::DoNotOptimize(data.db.FindItem(last));
  }
  if (data.db.FindItem(last) != kRecordCount - 1) state.SkipWithError("the search went wrong");
}

BENCHMARK(BM_WriteSyncRenameAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseSaveAndLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseSaveLoadAndSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Data();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double baseline = reporter.times["BM_WriteSyncRenameAndRead"];
  const struct {
    const char* benchmark;
    const char* what;
  } figures[] = {{"BM_DatabaseSaveAndLoad", "saving and loading"},
                 {"BM_DatabaseSaveLoadAndSearch", "saving, loading and searching once"}};
  for (const auto& figure : figures) {
    const double database = reporter.times[figure.benchmark];
    if (baseline > 0 && database > 0)
      std::printf(
          "%s a database of %d records (%zu bytes): %.2fx the time of writing the same bytes "
          "to a temporary file, syncing, renaming and reading them back\n",
          figure.what, kRecordCount, Data().bytes.size(), database / baseline);
  }
  benchmark::Shutdown();
  return 0;
}
