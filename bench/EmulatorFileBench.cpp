// A launch's 200 entries written into an emulator's INI file of 600 KB, against reading and
// writing that file once with plain file calls: the ratio is what applying the entries costs
// on top of the one read and the one replacement the launch makes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "PlainFileCopy.h"
#include "RatioReporter.h"
#include "launch/modEmulatorFileWrites.h"

namespace {

constexpr int kEntryCount = 200;
constexpr size_t kFileBytes = 600 * 1024;

struct Fixture : zd::bench::BenchHome {
  Fixture() : BenchHome("emulator-file") {
    for (int section = 0; text.size() < kFileBytes; ++section) {
      text += "[Section" + std::to_string(section) + "]\r\n";
      for (int key = 0; key < 40; ++key)
        text += "Key" + std::to_string(key) + "=value " + std::to_string(section * key) + "\r\n";
      text += "\r\n";
    }
    // Entries spread over the file: most change a key, some add one.
    for (int i = 0; i < kEntryCount; ++i)
      entries.push_back({"field", "Section" + std::to_string(i * 7 % 300),
                         "Key" + std::to_string(i % 45), std::to_string(i)});
    path = folder.Folder() + "emu.ini";
  }

  void Reset() const {
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }

  std::string text;
  std::vector<zd::EmulatorFileEntry> entries;
  std::string path;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_PlainReadAndWrite(benchmark::State& state) {
  Fixture& data = Data();
  std::string back(data.text.size(), '\0');
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndWriteBack(data.path, back));
}

void BM_LaunchEntries(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) {
    state.PauseTiming();
    data.Reset();
    state.ResumeTiming();
    zd::WriteEmulatorFile(data.state, data.path, 0, data.entries);
  }
}

BENCHMARK(BM_PlainReadAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchEntries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Data().Reset();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double baseline = reporter.times["BM_PlainReadAndWrite"];
  double entries = reporter.times["BM_LaunchEntries"];
  if (baseline > 0 && entries > 0)
    std::printf(
        "writing %d entries into an INI file of %zu bytes: %.2fx the time of reading and "
        "writing the file once with plain file calls\n",
        kEntryCount, Data().text.size(), entries / baseline);
  benchmark::Shutdown();
  return 0;
}
