// The keyboard plug-in's " /launch" copying both joypads of a rom into a 300-line snes9x.ini,
// against the same program answering --version: the ratio is what reading the run's data,
// keeping Snes9X's keys and rewriting both files cost on top of starting the process. A
// launch that rewrote the file once per key would show here as a large ratio; each of the two
// rewrites (configurations.ini, snes9x.ini) is flushed to the disk, which is most of the cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchFolder.h"
#include "RatioReporter.h"
#include "keyplug/KeyDefinition.h"

extern char** environ;

namespace {

std::string Section(const std::string& name, int base) {
  std::string text = "[" + name + "]\r\n";
  for (int i = 0; i < zd::keyplug::kControlCount; ++i)
    text += std::string(zd::keyplug::kControlNames[i]) + "=" + std::to_string(base + i) + "\r\n";
  return text;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

struct Fixture {
  Fixture() {
    std::filesystem::create_directories(folder / "home" / "Plugins");
    std::filesystem::create_directories(folder / "snes9x");
    // A Snes9X configuration of 300 lines: its own settings around the two joypads.
    snes9x = Section("keyboard1", 16) + Section("keyboard2", 30) + "[Settings]\r\n";
    for (int line = 0; line < 300 - 35; ++line)
      snes9x += "Option" + std::to_string(line) + "=" + std::to_string(line * 7) + "\r\n";
    configurations = Section("mario.smckeyboard1", 44) + Section("mario.smckeyboard2", 60);
    Write(folder / "home" / "Plugins" / "PluginData.ini",
          "[Plugin ID]\r\nID=Zephyrdeck Plugin Data\r\n[Configuration]\r\nCfgPath=" +
              (folder / "snes9x").string() + "/\r\nRomName=mario.smc\r\nMode=2\r\n");
    ::setenv("ZEPHYRDECK_HOME", (folder / "home").c_str(), 1);
    ResetFiles();
  }

  void ResetFiles() const {
    Write(folder / "snes9x" / "snes9x.ini", snes9x);
    Write(folder / "home" / "Plugins" / "configurations.ini", configurations);
  }

  zd::bench::BenchFolder scratch{"keyplug-launch"};
  const std::filesystem::path& folder = scratch.Path();
  std::string snes9x;
  std::string configurations;
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

bool RunPlugin(const char* argument) {
  char program[] = ZD_KEYPLUG_PATH;
  std::string word = argument;
  char* argv[] = {program, word.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return failed == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void BM_Version(benchmark::State& state) {
  for (auto _ : state)
    if (!RunPlugin("--version")) state.SkipWithError("--version failed");
}
BENCHMARK(BM_Version)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaunchBothJoypads(benchmark::State& state) {
  const Fixture& data = Data();
  for (auto _ : state) {
    state.PauseTiming();
    data.ResetFiles();
    state.ResumeTiming();
    if (!RunPlugin("/launch")) state.SkipWithError("/launch failed");
  }
}
BENCHMARK(BM_LaunchBothJoypads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Data();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double baseline = reporter.times["BM_Version"];
  const double launch = reporter.times["BM_LaunchBothJoypads"];
  if (baseline > 0 && launch > 0)
    std::printf(
        "/launch copying both joypads into a 300-line snes9x.ini: %.2fx the time of the same "
        "program answering --version\n",
        launch / baseline);
  benchmark::Shutdown();
  return 0;
}
