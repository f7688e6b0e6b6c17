// Identifying 20 plug-ins that answer at once, against starting and waiting for the same 20
// programs directly: the ratio is what the protocol (deleting and reading plugininfo.ini,
// Plugins.ini, the waiting steps) costs on top of the processes themselves. Fixed pauses or
// coarse polling in the wait would show here as a large ratio.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "BenchHome.h"
#include "RatioReporter.h"
#include "browser/FileGroups.h"
#include "platform/modProcess.h"
#include "plugins/modPluginRun.h"
#include "plugins/modReadPlugins.h"

namespace {

constexpr int kPluginCount = 20;

struct Fixture : zd::bench::BenchHome {
  Fixture() : BenchHome("plugin-identify") {
    std::filesystem::create_directories(state.appDir + "Plugins");
    for (int i = 0; i < kPluginCount; ++i) {
      const std::string path = state.appDir + "Plugins/instant" + std::to_string(i);
      std::filesystem::copy_file(ZD_INSTANT_PLUGIN, path);
      ::chmod(path.c_str(), 0755);
      programs.push_back(path);
    }
    groups = zd::BuiltInGroupTable();
  }

  std::vector<std::string> programs;
  std::vector<zd::EmuGroup> groups;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_StartAndWaitDirectly(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state)
    for (const std::string& program : data.programs) {
      const zd::StartedProcess started =
          zd::StartProcess(zd::PluginRequest(data.state, program, "/identify"));
      zd::WaitForProcess(started.pid, std::chrono::milliseconds(10000));
    }
}
BENCHMARK(BM_StartAndWaitDirectly)->Unit(benchmark::kMillisecond);

void BM_ReadPlugins(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) {
    std::vector<zd::Plugin> table = zd::ReadPlugins(data.state, data.groups);
    if (table.size() != kPluginCount) state.SkipWithError("a plug-in was not identified");
    benchmark::DoNotOptimize(table);
  }
}
BENCHMARK(BM_ReadPlugins)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Data();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double baseline = reporter.times["BM_StartAndWaitDirectly"];
  const double identify = reporter.times["BM_ReadPlugins"];
  if (baseline > 0 && identify > 0)
    std::printf(
        "identifying %d plug-ins that answer at once: %.2fx the time of starting and waiting for "
        "the same programs directly\n",
        kPluginCount, identify / baseline);
  benchmark::Shutdown();
  return 0;
}
