// A folder of 10,000 roms hashed as the identifier hashes them (each file's size and time, its
// layout, its CRC32 and SHA-1), against reading each file's bytes once: the ratio is what the
// hashing costs on top of the reading it needs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "RatioReporter.h"
#include "browser/RomFile.h"
#include "identify/RomHashCache.h"
#include "identify/RomIdentity.h"
#include "shell/SetupRecords.h"

namespace {

constexpr int kRoms = 10000;
constexpr size_t kRomSize = 64 * 1024;

struct Folder {
  Folder() {
    std::string bytes(kRomSize, '\0');
    for (int rom = 0; rom < kRoms; ++rom) {
      for (size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>((at * 131 + rom * 7 + at / 977) & 0xFF);
      paths.push_back((folder / ("rom" + std::to_string(rom) + ".sfc")).string());
      std::ofstream(paths.back(), std::ios::binary) << bytes;
    }
  }
  zd::bench::BenchFolder scratch{"rom-hashing"};
  const std::filesystem::path& folder = scratch.Path();
  std::vector<std::string> paths;
};

Folder& Roms() {
  static Folder folder;
  return folder;
}

void BM_ReadEachOnce(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& path : Roms().paths) {
      zd::RomFile file(path);
      benchmark::DoNotOptimize(file.ReadInside(0, file.Size()));
    }
}

void BM_HashEach(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& path : Roms().paths) {
      benchmark::DoNotOptimize(zd::StampOf(path));
      benchmark::DoNotOptimize(zd::HashRom(zd::kGroupSnes, path));
    }
}

BENCHMARK(BM_ReadEachOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashEach)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Roms();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double read = reporter.times["BM_ReadEachOnce"];
  const double hash = reporter.times["BM_HashEach"];
  if (read > 0 && hash > 0)
    std::printf("hashing %d roms of %zu KiB: %.2fx the time of reading each once\n", kRoms,
                kRomSize / 1024, hash / read);
  benchmark::Shutdown();
  return 0;
}
