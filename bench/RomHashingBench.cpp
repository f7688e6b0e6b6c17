// A folder of 10,000 roms hashed as the identifier hashes it (its workers taking each file's
// size and time, its layout, its CRC32 and SHA-1, and the folder's hash cache written at the
// end), against reading each file's bytes once, one after the other. The ratio is what the
// hashing costs on top of the reading it needs.
//
// The figure that counts is the one a user meets: a folder read from the disk, each file's
// pages dropped from the page cache before every timed pass of both. The same from the page
// cache is printed beside it: there only the processor's work is left to weigh.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "RatioReporter.h"
#include "browser/FileGroups.h"
#include "browser/RomFile.h"
#include "identify/RomIdentifier.h"

namespace {

constexpr int kRoms = 10000;
constexpr size_t kRomSize = 64 * 1024;

struct Folder {
  Folder() {
    std::string bytes(kRomSize, '\0');
    for (int rom = 0; rom < kRoms; ++rom) {
      for (size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>((at * 131 + rom * 7 + at / 977) & 0xFF);
      const std::string name = "rom" + std::to_string(rom) + ".sfc";
      paths.push_back((folder / name).string());
      roms.push_back({name, zd::kGroupSnes});
      std::ofstream(paths.back(), std::ios::binary) << bytes;
    }
    ::sync();  // written out, so that their pages can be dropped
  }
  zd::bench::BenchFolder scratch{"rom-hashing"};
  zd::bench::BenchFolder database{"rom-hashing-db"};
  const std::filesystem::path& folder = scratch.Path();
  const std::string hashCache = database.Folder() + "_roms.zdHashes";
  std::vector<std::string> paths;
  std::vector<zd::RomToIdentify> roms;
};

Folder& Roms() {
  static Folder folder;
  return folder;
}

enum class Start { kFromDisk, kFromPageCache };

void ReadEach(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    zd::RomFile file(path);
    benchmark::DoNotOptimize(file.ReadInside(0, file.Size()));
  }
}

// Each file's pages out of the page cache (the file synced first, as only clean pages go), so
// that the next pass reads it from the disk; or in it, read once.
void Prepare(Start start) {
  if (start == Start::kFromPageCache) return ReadEach(Roms().paths);
  for (const std::string& path : Roms().paths) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) continue;
    ::fdatasync(descriptor);
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    ::close(descriptor);
  }
}

// Times `pass` after each preparation, the preparation left out.
template <typename Pass>
void TimePasses(benchmark::State& state, Start start, Pass pass) {
  for (auto _ : state) {
    Prepare(start);
    const auto began = std::chrono::steady_clock::now();
    pass();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
}

void BM_ReadEachOnce(benchmark::State& state, Start start) {
  TimePasses(state, start, [] { ReadEach(Roms().paths); });
}

void BM_HashFolder(benchmark::State& state, Start start) {
  zd::RomIdentifier identifier([](const zd::StopRequested&) { return zd::LoadedIndex{}; });
  TimePasses(state, start, [&] {
    std::filesystem::remove(Roms().hashCache);  // each pass hashes every rom
    identifier.SetFolder(Roms().folder.string() + "/", Roms().roms, Roms().hashCache);
    identifier.WaitUntilIdle();
  });
}

void RegisterBenchmarks() {
  for (const auto& [name, start] :
       {std::pair{"disk", Start::kFromDisk}, std::pair{"cache", Start::kFromPageCache}}) {
    for (const auto& [bench, function] : {std::pair{"BM_ReadEachOnce/", &BM_ReadEachOnce},
                                          std::pair{"BM_HashFolder/", &BM_HashFolder}})
      benchmark::RegisterBenchmark((bench + std::string(name)).c_str(), function, start)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  RegisterBenchmarks();
  Roms();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto time = [&](const char* name) { return reporter.timesByName[name]; };
  const double readDisk = time("BM_ReadEachOnce/disk/iterations:1/manual_time");
  const double hashDisk = time("BM_HashFolder/disk/iterations:1/manual_time");
  const double readCache = time("BM_ReadEachOnce/cache/iterations:1/manual_time");
  const double hashCache = time("BM_HashFolder/cache/iterations:1/manual_time");
  if (readDisk > 0 && hashDisk > 0)
    std::printf(
        "hashing %d roms of %zu KiB read from the disk: %.2fx the time of reading each "
        "once (%.0f ms against %.0f ms)\n",
        kRoms, kRomSize / 1024, hashDisk / readDisk, hashDisk, readDisk);
  if (readCache > 0 && hashCache > 0)
    std::printf(
        "hashing %d roms of %zu KiB from the page cache: %.2fx the time of reading each "
        "once (%.0f ms against %.0f ms)\n",
        kRoms, kRomSize / 1024, hashCache / readCache, hashCache, readCache);
  benchmark::Shutdown();
  return 0;
}
