// The checksum status of an 8 MiB Super Nintendo image and of a 4 MiB interleaved (smd)
// Genesis image, each against reading the same file once from start to end: the ratio is what
// the summing (and the smd layout's de-interleaving) costs on top of the read it needs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFolder.h"
#include "RatioReporter.h"
#include "browser/GenesisLayout.h"
#include "browser/RomChecksums.h"
#include "browser/RomFile.h"

namespace {

std::string Patterned(size_t size) {
  std::string bytes(size, '\0');
  for (size_t at = 0; at < size; ++at) bytes[at] = static_cast<char>((at * 131 + at / 977) & 0xFF);
  return bytes;
}

struct Images {
  Images() {
    snes = folder.Folder() + "big.sfc";
    smd = folder.Folder() + "big.smd";
    std::ofstream(snes, std::ios::binary) << Patterned(8u << 20);
    std::ofstream(smd, std::ios::binary) << Patterned((4u << 20) + 512);
  }
  zd::bench::BenchFolder folder{"checksum"};
  std::string snes;
  std::string smd;
};

Images& Files() {
  static Images images;
  return images;
}

// One read of the whole file into memory, as the cheapest way to touch every byte.
void ReadOnce(const std::string& path) {
  zd::RomFile file(path);
  benchmark::DoNotOptimize(file.ReadInside(0, file.Size()));
}

void BM_ReadSnesOnce(benchmark::State& state) {
  for (auto _ : state) ReadOnce(Files().snes);
}

void BM_SnesChecksumStatus(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(zd::SnesChecksumStatus(zd::RomFile(Files().snes), 0x1234));
}

void BM_ReadSmdOnce(benchmark::State& state) {
  for (auto _ : state) ReadOnce(Files().smd);
}

void BM_SmdChecksumStatus(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        zd::GenesisChecksumStatus(zd::RomFile(Files().smd), zd::GenesisLayout::kSmd, 0x1234));
}

BENCHMARK(BM_ReadSnesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnesChecksumStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSmdOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmdChecksumStatus)->Unit(benchmark::kMillisecond);

void PrintRatio(RatioReporter& reporter, const char* what, const char* baseline,
                const char* measured) {
  const double base = reporter.times[baseline];
  const double cost = reporter.times[measured];
  if (base > 0 && cost > 0)
    std::printf("%s: %.2fx the time of reading the file once\n", what, cost / base);
}

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Files();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "checksum status of an 8 MiB Super Nintendo image", "BM_ReadSnesOnce",
             "BM_SnesChecksumStatus");
  PrintRatio(reporter, "checksum status of a 4 MiB smd image", "BM_ReadSmdOnce",
             "BM_SmdChecksumStatus");
  benchmark::Shutdown();
  return 0;
}
