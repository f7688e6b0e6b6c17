// Auto's folder walk: ten program names looked for in one walk of a tree of 20,000 folders,
// against one plain walk of the same tree (std::filesystem listing every entry). Most names
// are nowhere, so both walks see the whole tree; the ratio is what the search costs on top of
// the walk it cannot avoid.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "RatioReporter.h"
#include "platform/modProgramSearch.h"

namespace {

constexpr int kTopFolders = 20;
constexpr int kMiddleFolders = 20;
constexpr int kLeafFolders = 49;  // 20 + 20 * 20 + 20 * 20 * 49 = 20,020 folders
constexpr int kFilesPerLeaf = 3;

const std::vector<std::string> kNames = {"mednafen", "mupen64plus", "fceux", "snes9x", "zsnes",
                                         "dosbox",   "mame",        "gngeo", "Stella", "hatari"};

struct ProgramTree {
  ProgramTree() {
    for (int top = 0; top < kTopFolders; ++top)
      for (int middle = 0; middle < kMiddleFolders; ++middle)
        for (int leaf = 0; leaf < kLeafFolders; ++leaf) {
          const std::string folder = root + "top" + std::to_string(top) + "/middle" +
                                     std::to_string(middle) + "/leaf" + std::to_string(leaf) + "/";
          std::filesystem::create_directories(folder);
          for (int file = 0; file < kFilesPerLeaf; ++file)
            std::ofstream(folder + "data" + std::to_string(file) + ".bin");
        }
    // Two of the names are there, deep in the last part of the walk.
    for (const char* program : {"top19/middle19/leaf48/mednafen", "top18/middle3/leaf7/STELLA"}) {
      std::ofstream(root + program) << "#!/bin/sh\n";
      ::chmod((root + program).c_str(), 0755);
    }
  }
  zd::bench::BenchFolder scratch{"search"};
  const std::string& root = scratch.Folder();
};

ProgramTree& Tree() {
  static ProgramTree tree;
  return tree;
}

void BM_PlainWalk(benchmark::State& state) {
  for (auto _ : state) {
    size_t entries = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(
             Tree().root, std::filesystem::directory_options::skip_permission_denied);
         it != std::filesystem::recursive_directory_iterator(); ++it)
      ++entries;
    benchmark::DoNotOptimize(entries);
  }
}

void BM_SearchTenNames(benchmark::State& state) {
  for (auto _ : state) {
    const auto found = zd::SearchTreeForPrograms(Tree().root, kNames);
    if (found.size() != 2) state.SkipWithError("the two programs were not found");
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTenNames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Tree();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double search = reporter.times["BM_SearchTenNames"];
  const double walk = reporter.times["BM_PlainWalk"];
  if (search > 0 && walk > 0)
    std::printf("Auto's search for %zu names: %.2fx the time of one plain walk of the tree\n",
                kNames.size(), search / walk);
  benchmark::Shutdown();
  return 0;
}
