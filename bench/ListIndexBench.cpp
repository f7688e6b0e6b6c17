// The index of every installed software list (Debian's mame-data) built by the list reader,
// against reading the same bytes through expat alone, with no handler: the ratio is what the
// index itself costs. Then the index loaded back from its cache, whose time is printed as it
// is (milliseconds; the goal is 50 ms).
#include <benchmark/benchmark.h>
#include <expat.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "BenchFolder.h"
#include "RatioReporter.h"
#include "identify/SoftwareListCache.h"

namespace {

const char* ListFolder() {
  const char* folder = std::getenv("ZD_BENCH_LIST_FOLDER");
  return folder ? folder : "/usr/share/games/mame/hash/";
}

struct Sources {
  Sources() : lists(zd::FindListSources(ListFolder(), "")) {
    cache = (folder / "SoftwareLists.zdIndex").string();
    zd::LoadListIndex(lists, cache);  // the cache the load benchmark reads back
  }
  std::vector<zd::ListSource> lists;
  zd::bench::BenchFolder scratch{"list-index"};
  const std::filesystem::path& folder = scratch.Path();
  std::string cache;
};

Sources& Lists() {
  static Sources sources;
  return sources;
}

// Each file through a parser with no handler, in the blocks the list reader reads.
void ParseOnly(const std::string& path) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  for (;;) {
    void* buffer = XML_GetBuffer(parser, 1 << 20);
    ssize_t got = ::read(file, buffer, 1 << 20);
    if (got < 0 || XML_ParseBuffer(parser, static_cast<int>(got), got == 0) != XML_STATUS_OK ||
        got == 0)
      break;
  }
  ::close(file);
  XML_ParserFree(parser);
}

void BM_ExpatAlone(benchmark::State& state) {
  for (auto _ : state)
    for (const zd::ListSource& source : Lists().lists) ParseOnly(source.path);
}

void BM_BuildIndex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zd::ReadListSources(Lists().lists));
}

void BM_LoadCachedIndex(benchmark::State& state) {
  for (auto _ : state) {
    // The sources are listed again, as every load does to see whether one changed.
    zd::LoadedIndex loaded =
        zd::LoadListIndex(zd::FindListSources(ListFolder(), ""), Lists().cache);
    if (loaded.rebuilt) state.SkipWithError("the cache was not used");
    benchmark::DoNotOptimize(loaded);
  }
}

BENCHMARK(BM_ExpatAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadCachedIndex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  if (Lists().lists.empty()) {
    std::fprintf(stderr, "no software lists in %s (install mame-data)\n", ListFolder());
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double expat = reporter.times["BM_ExpatAlone"];
  const double build = reporter.times["BM_BuildIndex"];
  if (expat > 0 && build > 0)
    std::printf("index of %zu lists: %.2fx the time of reading them through expat alone\n",
                Lists().lists.size(), build / expat);
  std::printf("cached index loaded in %.1f ms\n", reporter.times["BM_LoadCachedIndex"]);
  benchmark::Shutdown();
  return 0;
}
