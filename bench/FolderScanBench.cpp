// The folder scan of 10,000 rom files, twice over:
// - a first scan (every name read from its header, every file added to a new database) against
//   a baseline that lists the folder, stats each file, opens it and reads the same header
//   blocks;
// - a second scan (every name from the database) against a baseline that lists the folder and
//   stats each file.
// The ratios are what the scan costs on top of the file access it cannot avoid.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "browser/SnesHeader.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "emulators/modSetupData.h"

namespace {

constexpr int kFileCount = 10000;

// Header blocks a name reader reads, by kind of file.
struct Block {
  int64_t offset;
  size_t length;
};

struct Kind {
  const char* extension;
  int64_t size;
  std::vector<Block> reads;  // what the baseline reads
  int64_t headerAt;
  std::string header;
};

// Sparse files: only the header bytes are written, so 10,000 of them cost little disk.
std::vector<Kind> Kinds() {
  std::vector<Block> snesReads;
  for (int64_t offset : zd::kSnesCandidateOffsets) snesReads.push_back({offset, 32});
  return {
      {"smc", 0x8000, snesReads, 0x7FC0, zd::SnesRecordBytes({.title = "BENCH SNES GAME"})},
      {"bin",
       0x8000,
       {{0x150, 48}},
       0x100,
       zd::GenesisBin("BENCH GENESIS", "BENCH", 0x200).substr(0x100)},
      {"gb", 0x8000, {{308, 15}}, 308, "BENCH GAMEBOY"},
      {"nes", 0x6010, {}, 0, "NES\x1A"},
  };
}

struct RomFolder {
  RomFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zdbench-scan-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::perror("mkdtemp");
    home = pattern + "/";
    folder = home + "Roms/";
    std::filesystem::create_directories(folder);
    const std::vector<Kind> kinds = Kinds();
    for (int i = 0; i < kFileCount; ++i) {
      const Kind& kind = kinds[size_t(i) % kinds.size()];
      std::string path = folder + "game" + std::to_string(i) + "." + kind.extension;
      int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (descriptor < 0 || ::ftruncate(descriptor, kind.size) != 0 ||
          ::pwrite(descriptor, kind.header.data(), kind.header.size(), kind.headerAt) !=
              static_cast<ssize_t>(kind.header.size()))
        std::perror(path.c_str());
      ::close(descriptor);
    }
  }
  ~RomFolder() { std::filesystem::remove_all(home); }
  std::string home;
  std::string folder;
};

RomFolder& Roms() {
  static RomFolder roms;
  return roms;
}

struct Scanner {
  Scanner() : state(host) {
    state.appDir = Roms().home;
    zd::CompleteBuiltInGroups(state.setup.groups);
  }
  // A scan as at program start: a new list, the database as the folder's file holds it.
  size_t Scan() {
    zd::RomList list(state);
    zd::NoRomListWindow window;
    zd::LoadRoms(state, list, window, Roms().folder, false);
    return list.rows.size();
  }
  std::string DatabaseFile() {
    zd::clsZdFileDatabase database(state);
    return database.GetDbFilename(Roms().folder);
  }
  zd::SilentHost host;
  zd::AppState state;
};

// Lists the folder and stats every file; with `readHeaders`, also opens each file and reads
// the blocks its name reader reads.
size_t ListAndRead(bool readHeaders) {
  static const std::vector<Kind> kinds = Kinds();
  char buffer[64];
  size_t seen = 0;
  DIR* dir = ::opendir(Roms().folder.c_str());
  const int folder = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    struct stat info {};
    if (::fstatat(folder, entry->d_name, &info, 0) != 0) continue;
    ++seen;
    if (!readHeaders) continue;
    const std::string name = entry->d_name;
    for (const Kind& kind : kinds) {
      if (kind.reads.empty() || !name.ends_with(std::string(".") + kind.extension)) continue;
      int descriptor = ::openat(folder, entry->d_name, O_RDONLY | O_CLOEXEC);
      for (const Block& block : kind.reads)
        benchmark::DoNotOptimize(::pread(descriptor, buffer, block.length, block.offset));
      ::close(descriptor);
    }
  }
  ::closedir(dir);
  return seen;
}

void BM_ListStatOpenAndReadHeaders(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ListAndRead(true));
}

void BM_FirstScan(benchmark::State& state) {
  Scanner scanner;
  const std::string database = scanner.DatabaseFile();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(database);
    state.ResumeTiming();
    benchmark::DoNotOptimize(scanner.Scan());
  }
}

void BM_ListAndStat(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ListAndRead(false));
}

void BM_SecondScan(benchmark::State& state) {
  Scanner scanner;
  scanner.Scan();  // the database now knows every file
  for (auto _ : state) benchmark::DoNotOptimize(scanner.Scan());
}

BENCHMARK(BM_ListStatOpenAndReadHeaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAndStat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondScan)->Unit(benchmark::kMillisecond);

void PrintRatio(RatioReporter& reporter, const char* scan, const char* baseline, const char* what) {
  const double scanTime = reporter.times[scan];
  const double baseTime = reporter.times[baseline];
  if (scanTime > 0 && baseTime > 0)
    std::printf("%s of %d files: %.2fx the time of %s\n", scan + 3, kFileCount, scanTime / baseTime,
                what);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Roms();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_FirstScan", "BM_ListStatOpenAndReadHeaders",
             "listing the folder, opening each file and reading its header blocks");
  PrintRatio(reporter, "BM_SecondScan", "BM_ListAndStat",
             "listing the folder and stating each file");
  benchmark::Shutdown();
  return 0;
}
