// The play history's costs:
// - recording a launch (its start and its end, two writes to the store) in a store that
//   already holds 10,000 roms: the goal is 5 ms at most;
// - opening "Recently played" with 10,000 roms in it against listing a folder of 10,000 roms
//   with every name from its database (the folder scan's second visit): the goal is 1.5 times
//   its time at most.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "RatioReporter.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "emulators/modSetupData.h"
#include "history/HistoryStore.h"
#include "history/modPlaces.h"

namespace {

constexpr int kRomCount = 10000;

// A folder of sparse Super Nintendo roms, the store holding a launch of each, and the folder's
// database knowing every name.
struct Fixture {
  Fixture() : state(host) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zdbench-history-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::perror("mkdtemp");
    home = pattern + "/";
    folder = home + "Roms/";
    std::filesystem::create_directories(folder);
    state.appDir = home;
    zd::CompleteBuiltInGroups(state.setup.groups);
    const std::string header = zd::SnesRecordBytes({.title = "BENCH SNES GAME"});
    store = std::make_unique<zd::HistoryStore>(home + zd::kHistoryFileName);
    for (int i = 0; i < kRomCount; ++i) {
      const std::string path = folder + "game" + std::to_string(i) + ".smc";
      const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (descriptor < 0 || ::ftruncate(descriptor, 0x8000) != 0 ||
          ::pwrite(descriptor, header.data(), header.size(), 0x7FC0) !=
              static_cast<ssize_t>(header.size()))
        std::perror(path.c_str());
      ::close(descriptor);
      store->RecordLaunch(Launch(path, i));
    }
    // The folder's second visit: every name is in the database by now.
    Scan();
  }
  ~Fixture() {
    store.reset();
    std::filesystem::remove_all(home);
  }
  // A launch of rom `i`; its identity made up (the bench times the store, not the hash).
  zd::LaunchRecord Launch(const std::string& path, int i) {
    zd::LaunchRecord launch;
    launch.ticket = zd::NewLaunchTicket();
    char sha1[41];
    std::snprintf(sha1, sizeof sha1, "%040d", i);
    launch.identity = {0x8000, sha1};
    launch.path = path;
    launch.file = *zd::StampOf(path);
    launch.name = "Bench Snes Game " + std::to_string(i);
    launch.group = 6;
    launch.groupName = "Super Nintendo Entertainment System";
    launch.emulator = "Snes9X";
    launch.started = 1700000000 + i;
    launch.secondsPlayed = 60 * (i % 90);
    launch.exitStatus = 0;
    return launch;
  }
  size_t Scan() {
    zd::RomList list(state);
    zd::NoRomListWindow window;
    zd::LoadRoms(state, list, window, folder, false);
    return list.rows.size();
  }

  zd::SilentHost host;
  zd::AppState state;
  std::string home;
  std::string folder;
  std::unique_ptr<zd::HistoryStore> store;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_RecordLaunch(benchmark::State& state) {
  Fixture& data = Data();
  int next = 0;
  for (auto _ : state) {
    zd::LaunchRecord launch =
        data.Launch(data.folder + "game" + std::to_string(next) + ".smc", next);
    launch.secondsPlayed.reset();
    launch.exitStatus.reset();
    benchmark::DoNotOptimize(data.store->RecordLaunch(launch));  // the start
    launch.secondsPlayed = 1800;
    launch.exitStatus = 0;
    benchmark::DoNotOptimize(data.store->RecordLaunch(launch));  // the end
    next = (next + 1) % kRomCount;
  }
}

void BM_ListFolderFromDatabase(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) benchmark::DoNotOptimize(data.Scan());
}

void BM_OpenRecentlyPlayed(benchmark::State& state) {
  Fixture& data = Data();
  size_t rows = 0;
  for (auto _ : state) {
    rows = zd::PlaceRows(data.state.setup.groups, *data.store, zd::kPlaceRecentlyPlayed).size();
    benchmark::DoNotOptimize(rows);
  }
  if (rows != kRomCount) state.SkipWithError("the place lost roms");
}

BENCHMARK(BM_RecordLaunch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFolderFromDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRecentlyPlayed)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Data();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double record = reporter.times["BM_RecordLaunch"];
  const double folder = reporter.times["BM_ListFolderFromDatabase"];
  const double place = reporter.times["BM_OpenRecentlyPlayed"];
  if (record > 0)
    std::printf(
        "recording a launch (its start and its end) in a store of %d roms: %.2f ms "
        "(goal: 5 ms at most)\n",
        kRomCount, record);
  if (folder > 0 && place > 0)
    std::printf(
        "opening \"Recently played\" with %d roms: %.2fx the time of listing a folder "
        "of as many roms from its database (goal: 1.5x at most)\n",
        kRomCount, place / folder);
  benchmark::Shutdown();
  return 0;
}
