// Discovery of the shipped programs and of RetroArch's cores on a machine with 500 programs on
// PATH (ten folders of fifty) and 200 cores with their .info files, against a stat of every
// path discovery could take for a hit: each rule's name in every PATH and program folder,
// /snap/bin and the Flatpak exports, each file of the AppImage folders, each core and each of
// the seven places its .info may be. The ratio is what the rules, the listing and the .info reading
// cost on top of the look-ups no search avoids.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "DataFolders.h"
#include "RatioReporter.h"
#include "platform/LibretroCores.h"
#include "platform/ProgramDiscovery.h"
#include "platform/modProgramSearch.h"

namespace {

constexpr int kPathFolders = 10;
constexpr int kProgramsPerFolder = 50;
constexpr int kCores = 200;

void Executable(const std::string& path) {
  std::ofstream(path) << "#!/bin/sh\n";
  ::chmod(path.c_str(), 0755);
}

struct Machine {
  Machine() {
    roots = {tree + "sys", tree + "home"};
    std::string path;
    for (int folder = 0; folder < kPathFolders; ++folder) {
      const std::string name = tree + "path" + std::to_string(folder);
      std::filesystem::create_directories(name);
      for (int program = 0; program < kProgramsPerFolder; ++program)
        Executable(name + "/program" + std::to_string(folder * kProgramsPerFolder + program));
      path += (path.empty() ? "" : ":") + name;
    }
    // Two of the shipped programs are in the last folder of PATH, RetroArch is an AppImage.
    Executable(tree + "path9/fceux");
    Executable(tree + "path9/mednafen");
    std::filesystem::create_directories(tree + "home/Applications");
    Executable(tree + "home/Applications/RetroArch-Linux-x86_64.AppImage");
    const std::string cores = tree + "sys/usr/lib/x86_64-linux-gnu/libretro/";
    const std::string infos = tree + "sys/usr/share/libretro/info/";
    std::filesystem::create_directories(cores);
    std::filesystem::create_directories(infos);
    for (int core = 0; core < kCores; ++core) {
      const std::string name = "core" + std::to_string(core) + "_libretro";
      std::ofstream(cores + name + ".so") << "core";
      std::ofstream(infos + name + ".info")
          << "# Software Information\ndisplay_name = \"System " << core
          << " (Core)\"\nauthors = \"Someone\"\nsupported_extensions = \"ext" << core
          << "|bin\"\ncorename = \"Core\"\nlicense = \"GPLv2\"\nsystemname = \"System\"\n"
             "savestate = \"true\"\n";
    }
    ::setenv("PATH", path.c_str(), 1);
    ::setenv("ZEPHYRDECK_PROGRAM_FOLDERS", (tree + "games").c_str(), 1);
    rules = zd::ReadProgramRules(std::string(ZD_SOURCE_DATA_DIR) + "/Data/ProgramRules.ini");
  }
  zd::bench::BenchFolder scratch{"discovery"};
  const std::string& tree = scratch.Folder();
  zd::DiscoveryRoots roots;
  zd::ProgramRules rules;
};

Machine& TheMachine() {
  static Machine machine;
  return machine;
}

// The places a core's .info may be besides its own folder, as discovery looks.
std::vector<std::string> InfoFolders(const zd::DiscoveryRoots& roots) {
  return {roots.Home(".config/retroarch/info/"),
          roots.Home(".var/app/org.libretro.RetroArch/config/retroarch/info/"),
          roots.Home("snap/retroarch/current/.config/retroarch/info/"),
          roots.System("/usr/share/libretro/info/"),
          roots.System("/usr/lib/x86_64-linux-gnu/libretro/info/"),
          roots.System("/usr/lib/libretro/info/")};
}

bool Stat(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0;
}

void BM_StatEveryCandidate(benchmark::State& state) {
  const Machine& machine = TheMachine();
  for (auto _ : state) {
    size_t hits = 0;
    for (const zd::ProgramRule& rule : machine.rules.programs)
      for (const zd::ProgramRuleStep& step : rule.steps) {
        if (step.key == zd::kRuleKeyPath)
          for (const std::string& folder : zd::SystemProgramFolders())
            hits += Stat(folder + step.value);
        else if (step.key == zd::kRuleKeySnap)
          hits += Stat(machine.roots.System("/snap/bin/" + step.value));
        else if (step.key == zd::kRuleKeyAppImage || step.key == zd::kRuleKeyFile) {
          const std::string path = step.value.starts_with("~/")
                                       ? machine.roots.Home(step.value.substr(2))
                                       : machine.roots.System(step.value);
          const std::string folder = path.substr(0, path.rfind('/') + 1);
          for (const std::string& name : zd::FolderNames(folder)) hits += Stat(folder + name);
        } else {
          hits += Stat(machine.roots.System("/var/lib/flatpak/exports/bin/" + step.value));
          hits += Stat(machine.roots.Home(".local/share/flatpak/exports/bin/" + step.value));
        }
      }
    for (const std::string& folder : zd::LibretroCoreFolders(machine.roots))
      for (const std::string& name : zd::FolderNames(folder)) {
        hits += Stat(folder + name);
        const std::string info = name.substr(0, name.size() - 3) + ".info";
        hits += Stat(folder + info);
        for (const std::string& infoFolder : InfoFolders(machine.roots))
          hits += Stat(infoFolder + info);
      }
    benchmark::DoNotOptimize(hits);
  }
}

void BM_Discover(benchmark::State& state) {
  const Machine& machine = TheMachine();
  for (auto _ : state) {
    size_t found = 0;
    for (const zd::DiscoveredProgram& one :
         zd::DiscoverPrograms(machine.rules.programs, machine.roots))
      found += one.Found();
    const std::vector<zd::LibretroCore> cores = zd::FindLibretroCores(machine.roots);
    if (found != 3 || cores.size() != kCores)
      state.SkipWithError("the machine's programs and cores were not all found");
    benchmark::DoNotOptimize(cores);
  }
}

BENCHMARK(BM_StatEveryCandidate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Discover)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  TheMachine();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double discover = reporter.times["BM_Discover"];
  const double stat = reporter.times["BM_StatEveryCandidate"];
  if (discover > 0 && stat > 0)
    std::printf("Discovery of %d programs on PATH and %d cores: %.2fx a stat of every candidate\n",
                kPathFolders * kProgramsPerFolder, kCores, discover / stat);
  benchmark::Shutdown();
  return 0;
}
