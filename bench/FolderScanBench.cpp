// The folder scan of 10,000 and of 100,000 rom files, twice over:
// - a first scan (every name read from its header, every file added to a new database) against
//   a baseline that lists the folder, stats each file, opens it and reads the same header
//   blocks;
// - a second scan (every name from the database) against a baseline that lists the folder and
//   stats each file.
// The ratios are what the scan costs on top of the file access it cannot avoid; the same ratio
// at both sizes shows the cost grows linearly with the files. The baselines work on one core,
// while the scan asks for a large folder's file sizes on two: a second scan may take less time
// than its baseline.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "RatioReporter.h"
#include "browser/SnesHeader.h"
#include "browser/modLoadRoms.h"
#include "browser/modRomImages.h"
#include "emulators/modSetupData.h"

namespace {

constexpr int kFileCounts[] = {10000, 100000};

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

// A program folder whose "Roms" folder holds the files.
struct RomFolder : zd::bench::BenchHome {
  explicit RomFolder(int fileCount) : BenchHome("scan") {
    romFolder = folder.Folder() + "Roms/";
    std::filesystem::create_directories(romFolder);
    const std::vector<Kind> kinds = Kinds();
    for (int i = 0; i < fileCount; ++i) {
      const Kind& kind = kinds[size_t(i) % kinds.size()];
      std::string path = romFolder + "game" + std::to_string(i) + "." + kind.extension;
      int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (descriptor < 0 || ::ftruncate(descriptor, kind.size) != 0 ||
          ::pwrite(descriptor, kind.header.data(), kind.header.size(), kind.headerAt) !=
              static_cast<ssize_t>(kind.header.size()))
        std::perror(path.c_str());
      ::close(descriptor);
    }
  }
  std::string romFolder;
};

size_t ListAndRead(const RomFolder& roms, bool readHeaders);

RomFolder& Roms(int fileCount) {
  static std::map<int, std::unique_ptr<RomFolder>> folders;
  auto& folder = folders[fileCount];
  if (!folder) {
    folder = std::make_unique<RomFolder>(fileCount);
    // Read once before any timing: the first read of a new file sets its access time (a write
    // of its inode), which would fall on whichever of the scan and its baseline came first.
    ListAndRead(*folder, true);
  }
  return *folder;
}

struct Scanner {
  explicit Scanner(int fileCount) : roms(Roms(fileCount)), state(roms.host) {
    state.appDir = roms.state.appDir;
    zd::CompleteBuiltInGroups(state.setup.groups);
  }
  // A scan as at program start: a new list, the database as the folder's file holds it.
  size_t Scan() {
    zd::RomList list(state);
    zd::NoRomListWindow window;
    zd::LoadRoms(state, list, window, roms.romFolder, false);
    return list.rows.size();
  }
  std::string DatabaseFile() {
    zd::clsZdFileDatabase database(state);
    return database.GetDbFilename(roms.romFolder);
  }
  RomFolder& roms;
  zd::AppState state;  // a new one for each scan, as at program start
};

// Lists the folder and stats every file; with `readHeaders`, also opens each file and reads
// the blocks its name reader reads.
size_t ListAndRead(const RomFolder& roms, bool readHeaders) {
  static const std::vector<Kind> kinds = Kinds();
  char buffer[64];
  size_t seen = 0;
  DIR* dir = ::opendir(roms.romFolder.c_str());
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

int FileCount(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_ListStatOpenAndReadHeaders(benchmark::State& state) {
  const RomFolder& roms = Roms(FileCount(state));
  for (auto _ : state) benchmark::DoNotOptimize(ListAndRead(roms, true));
}

void BM_FirstScan(benchmark::State& state) {
  Scanner scanner(FileCount(state));
  const std::string database = scanner.DatabaseFile();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(database);
    state.ResumeTiming();
    benchmark::DoNotOptimize(scanner.Scan());
  }
}

void BM_ListAndStat(benchmark::State& state) {
  const RomFolder& roms = Roms(FileCount(state));
  for (auto _ : state) benchmark::DoNotOptimize(ListAndRead(roms, false));
}

void BM_SecondScan(benchmark::State& state) {
  Scanner scanner(FileCount(state));
  scanner.Scan();  // the database now knows every file
  for (auto _ : state) benchmark::DoNotOptimize(scanner.Scan());
}

void Sizes(benchmark::internal::Benchmark* bench) {
  for (int count : kFileCounts) bench->Arg(count);
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ListStatOpenAndReadHeaders)->Apply(Sizes);
BENCHMARK(BM_FirstScan)->Apply(Sizes);
BENCHMARK(BM_ListAndStat)->Apply(Sizes);
BENCHMARK(BM_SecondScan)->Apply(Sizes);

void PrintRatio(RatioReporter& reporter, const char* scan, const char* baseline, const char* what) {
  for (int count : kFileCounts) {
    const std::string size = "/" + std::to_string(count);
    const double scanTime = reporter.timesByName[scan + size];
    const double baseTime = reporter.timesByName[baseline + size];
    if (scanTime > 0 && baseTime > 0)
      std::printf("%s of %d files: %.2fx the time of %s (%.1f us a file)\n", scan + 3, count,
                  scanTime / baseTime, what, scanTime * 1000.0 / count);
  }
}

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  // Each folder is made on first use, outside the timed loops.
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "BM_FirstScan", "BM_ListStatOpenAndReadHeaders",
             "listing the folder, opening each file and reading its header blocks");
  PrintRatio(reporter, "BM_SecondScan", "BM_ListAndStat",
             "listing the folder and stating each file");
  benchmark::Shutdown();
  return 0;
}
