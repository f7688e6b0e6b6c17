// Names of 10,000 Super Nintendo images, against a baseline that only opens each file and
// reads the six candidate header blocks: the ratio is what the header search costs on top of
// the file access it cannot avoid.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "RatioReporter.h"
#include "browser/SnesHeader.h"
#include "browser/modRomNameRetreival.h"

namespace {

constexpr int kImageCount = 10000;

// Sparse images: the header record is the only data, so 10,000 of them cost little disk.
// They are spread over the four header places and a fifth kind that no candidate accepts.
void WriteImage(const std::string& path, int index) {
  static const int64_t places[] = {0x81C0, 0x7FC0, 0x101C0, 0xFFC0, 0x81C0};
  static const int64_t sizes[] = {0x10200, 0x8000, 0x10200, 0x10000, 0x10200};
  int kind = index % 5;
  std::string record = "BENCH GAME " + std::to_string(index);
  record.resize(21, ' ');
  record += std::string("\x20\x02\x09\x03\x01\x01\x00", 7);
  record += kind == 4 ? std::string("\xFF\xFF\xFF\xFF", 4) : std::string("\x34\x12\xCB\xED", 4);
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (descriptor < 0 || ::ftruncate(descriptor, sizes[kind]) != 0 ||
      ::pwrite(descriptor, record.data(), record.size(), places[kind]) !=
          static_cast<ssize_t>(record.size()))
    std::perror(path.c_str());
  ::close(descriptor);
}

struct ImageFolder {
  ImageFolder() {
    for (int i = 0; i < kImageCount; ++i) {
      paths.push_back((folder / ("game" + std::to_string(i) + ".smc")).string());
      WriteImage(paths.back(), i);
    }
  }
  zd::bench::BenchFolder scratch{"snes-names"};
  const std::filesystem::path& folder = scratch.Path();
  std::vector<std::string> paths;
};

ImageFolder& Images() {
  static ImageFolder images;
  return images;
}

void BM_OpenAndReadCandidates(benchmark::State& state) {
  char block[zd::kSnesRecordSize];
  for (auto _ : state) {
    for (const std::string& path : Images().paths) {
      int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      for (int64_t offset : zd::kSnesCandidateOffsets)
        benchmark::DoNotOptimize(::pread(descriptor, block, sizeof block, offset));
      ::close(descriptor);
    }
  }
}

void BM_GetSnesName(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& path : Images().paths) benchmark::DoNotOptimize(zd::GetSnesName(path));
}

BENCHMARK(BM_OpenAndReadCandidates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetSnesName)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Images();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double baseline = reporter.times["BM_OpenAndReadCandidates"];
  double names = reporter.times["BM_GetSnesName"];
  if (baseline > 0 && names > 0)
    std::printf(
        "names of %d Super Nintendo images: %.2fx the time of opening them and reading "
        "the candidate blocks\n",
        kImageCount, names / baseline);
  benchmark::Shutdown();
  return 0;
}
