// Unpacking a 64 MiB ZIP of 2,000 members through the program's own extraction (names checked,
// folders entered without following links, each file written under a temporary name and
// renamed, limits watched) against libarchive's plain archive_read_extract of the same archive
// into an empty folder. The ratio is what the safety costs.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "BenchHome.h"
#include "RatioReporter.h"
#include "archives/modUnArchive.h"

namespace {

constexpr int kMembers = 2000;
constexpr size_t kMemberSize = 32 * 1024;  // 2,000 of them: 64 MiB, stored as they are

// The archive in a program folder of its own, the unpacking's destination beside it.
struct BenchArchive : zd::bench::BenchHome {
  BenchArchive() : BenchHome("extract") {
    zip = folder.Folder() + "bench.zip";
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_options(a, "zip:compression=store");
    archive_write_open_filename(a, zip.c_str());
    std::mt19937 random(7);
    std::string data(kMemberSize, '\0');
    for (int i = 0; i < kMembers; ++i) {
      for (char& c : data) c = static_cast<char>(random());
      archive_entry* entry = archive_entry_new();
      const std::string name =
          "set" + std::to_string(i / 100) + "/game" + std::to_string(i) + ".bin";
      archive_entry_set_pathname(entry, name.c_str());
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_perm(entry, 0644);
      archive_entry_set_size(entry, static_cast<la_int64_t>(data.size()));
      archive_write_header(a, entry);
      archive_write_data(a, data.data(), data.size());
      archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
  }
  std::string Destination() const { return folder.Folder() + "out/"; }
  std::string zip;
};

BenchArchive& Archive() {
  static BenchArchive archive;
  return archive;
}

void Empty(const std::string& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

void BM_PlainLibarchiveExtract(benchmark::State& state) {
  const BenchArchive& bench = Archive();
  for (auto _ : state) {
    state.PauseTiming();
    Empty(bench.Destination());
    state.ResumeTiming();
    archive* a = archive_read_new();
    archive_read_support_format_all(a);
    archive_read_open_filename(a, bench.zip.c_str(), 64 * 1024);
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
      const std::string path = bench.Destination() + archive_entry_pathname(entry);
      archive_entry_set_pathname(entry, path.c_str());
      archive_read_extract(a, entry, ARCHIVE_EXTRACT_PERM);
    }
    archive_read_free(a);
  }
}

void BM_UnpackArchive(benchmark::State& state) {
  BenchArchive& bench = Archive();
  for (auto _ : state) {
    state.PauseTiming();
    Empty(bench.Destination());
    state.ResumeTiming();
    const zd::ExtractionReport report =
        zd::UnpackArchive(bench.state, bench.zip, bench.Destination());
    if (report.written.size() != static_cast<size_t>(kMembers))
      state.SkipWithError("not all written");
  }
}

BENCHMARK(BM_PlainLibarchiveExtract)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackArchive)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeForRatios(&argc, argv);
  Archive();  // made before timing starts
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.times["BM_UnpackArchive"];
  const double plain = reporter.times["BM_PlainLibarchiveExtract"];
  if (ours > 0 && plain > 0)
    std::printf("UnpackArchive of %d members (64 MiB): %.2fx the time of archive_read_extract\n",
                kMembers, ours / plain);
  benchmark::Shutdown();
  return 0;
}
