// Setting a key that a long section lacks, in a settings file of one 40,000-line section,
// against one plain read and one plain write of the same file: the ratio is what finding the
// section's end and building the new text cost on top of the file access itself.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "PlainFileCopy.h"
#include "RatioReporter.h"
#include "shell/modPrivateProfile.h"

namespace {

constexpr int kLineCount = 40000;

struct Fixture {
  Fixture() {
    text = "[Long]\r\n";
    for (int i = 0; i < kLineCount; ++i)
      text += "Key" + std::to_string(i) + "=value number " + std::to_string(i) + "\r\n";
    profilePath = folder.string() + "/long.ini";
    plainPath = folder.string() + "/plain.ini";
    for (const std::string& path : {profilePath, plainPath}) {
      FILE* out = std::fopen(path.c_str(), "wb");
      std::fwrite(text.data(), 1, text.size(), out);
      std::fclose(out);
    }
  }

  zd::bench::BenchFolder scratch{"profile-write"};
  const std::filesystem::path& folder = scratch.Path();
  std::string text;
  std::string profilePath;
  std::string plainPath;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_PlainReadAndWrite(benchmark::State& state) {
  Fixture& data = Data();
  std::string back(data.text.size(), '\0');
  for (auto _ : state) benchmark::DoNotOptimize(ReadAndWriteBack(data.plainPath, back));
}

void BM_NewKeyInLongSection(benchmark::State& state) {
  Fixture& data = Data();
  int added = 0;
  for (auto _ : state) {
    int failure = zd::WritePrivateProfileString("Long", "Added" + std::to_string(added++), "1",
                                                data.profilePath);
    if (failure != 0) state.SkipWithError("the write failed");
  }
}

BENCHMARK(BM_PlainReadAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewKeyInLongSection)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Data();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double baseline = reporter.times["BM_PlainReadAndWrite"];
  double store = reporter.times["BM_NewKeyInLongSection"];
  if (baseline > 0 && store > 0)
    std::printf(
        "setting a new key in a section of %d lines (%zu bytes): %.2fx the time of one plain "
        "read and one plain write of the file\n",
        kLineCount, Data().text.size(), store / baseline);
  benchmark::Shutdown();
  return 0;
}
