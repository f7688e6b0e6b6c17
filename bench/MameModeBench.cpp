// Entering Mame mode without asking Mame: the installed Mame's whole "-listfull" listing
// parsed, matched against a folder of 10,000 rom sets, the Mame data file updated and the
// cache written. The baseline is the file access this cannot avoid: reading the listing's
// bytes, one pass over the folder, and writing the same number of bytes safely (temporary
// file, sync, rename). The ratio is what parsing, matching and the records cost on top.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "BenchHome.h"
#include "PlainSafeWrite.h"
#include "RatioReporter.h"
#include "arcade/modMameCache.h"
#include "arcade/modMameListing.h"
#include "arcade/modMameMode.h"
#include "arcade/modMameRomFolders.h"
#include "arcade/modMameRun.h"
#include "browser/clsZdFileDatabase.h"
#include "shell/modReplaceFile.h"

namespace {

constexpr size_t kRomSetCount = 10000;

struct Fixture : zd::bench::BenchHome {
  Fixture() : BenchHome("mame-mode") {
    std::filesystem::create_directories(folder.Folder() + "roms");
    std::filesystem::create_directories(folder.Folder() + "home");
    ::setenv("HOME", (folder.Folder() + "home").c_str(), 1);
    zd::MameRun run;
    run.program = "/usr/games/mame";
    run.argument = "-listfull";
    run.outputFile = folder.Folder() + "mameroms.txt";
    run.errorFile = folder.Folder() + "mameroms.err";
    zd::RunMame(run);
    listingFile = run.outputFile;
    listing = zd::ReadFileBytes(listingFile);
    rows = 0;
    for (char c : listing) rows += c == '\n';
    // Every third game has its set, as a zip, until there are 10,000.
    const zd::MameGameList games = zd::ParseMameListing(listing);
    for (size_t i = 0; i < games.size() && sets < kRomSetCount; i += 3, ++sets)
      std::fclose(std::fopen(
          (folder.Folder() + "roms/" + std::string(games[i].name) + ".zip").c_str(), "w"));
    dataFile = folder.Folder() + "Mame.zdData";
    cacheFile = folder.Folder() + "Mame.zdCache";
  }

  std::string listingFile;
  std::string listing;
  std::string dataFile;
  std::string cacheFile;
  size_t rows = 0;
  size_t sets = 0;
  size_t cacheBytes = 0;
  size_t dataBytes = 0;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_ReadListingAndFolder(benchmark::State& state) {
  Fixture& data = Data();
  const std::string cacheBytes(data.cacheBytes, 'x');
  const std::string dataBytes(data.dataBytes, 'x');
  for (auto _ : state) {
    std::string bytes = zd::ReadFileBytes(data.listingFile);
    benchmark::DoNotOptimize(bytes.data());
    size_t entries = 0;
    DIR* directory = ::opendir((data.folder.Folder() + "roms").c_str());
    while (::readdir(directory) != nullptr) ++entries;
    ::closedir(directory);
    benchmark::DoNotOptimize(entries);
    WriteSafely(data.folder.Folder() + "plain-cache.bin", cacheBytes);
    WriteSafely(data.folder.Folder() + "plain-data.bin", dataBytes);
  }
}

// What entering Mame mode does once the game list is at hand; the number of games listed.
size_t EnterMameMode(Fixture& data) {
  const zd::MameGameList games = zd::ParseMameListing(zd::ReadFileBytes(data.listingFile));
  // The cache is written while the entry goes on, as the program writes it.
  std::future<void> cacheWritten = zd::WriteMameCacheAside(data.cacheFile, games, {});
  const std::vector<size_t> matched =
      zd::MatchMameGames(games, zd::RomSetNames({data.folder.Folder() + "roms/"}));
  zd::clsZdFileDatabase database(data.state);
  database.Load(data.dataFile);
  const std::vector<zd::RomListRow> rows = zd::AddMameRows(database, games, matched);
  benchmark::DoNotOptimize(rows.data());
  database.Save(data.dataFile);
  cacheWritten.get();
  return matched.size();
}

void BM_MameModeList(benchmark::State& state) {
  Fixture& data = Data();
  size_t listed = 0;
  for (auto _ : state) listed = EnterMameMode(data);
  if (listed != data.sets) state.SkipWithError("not every rom set was matched");
}

BENCHMARK(BM_ReadListingAndFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MameModeList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Fixture& data = Data();  // made before timing starts
  // A first entry makes the data file, so that every timed one updates it; the baseline
  // writes as many bytes as an entry does.
  EnterMameMode(data);
  data.cacheBytes = std::filesystem::file_size(data.cacheFile);
  data.dataBytes = std::filesystem::file_size(data.dataFile);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double baseline = reporter.times["BM_ReadListingAndFolder"];
  const double mame = reporter.times["BM_MameModeList"];
  if (baseline > 0 && mame > 0)
    std::printf(
        "Mame mode from a listing of %zu rows against %zu rom sets: %.2fx the time of reading "
        "the listing, reading the folder once and writing the same bytes safely\n",
        data.rows, data.sets, mame / baseline);
  benchmark::Shutdown();
  return 0;
}
