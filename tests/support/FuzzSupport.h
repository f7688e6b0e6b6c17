#pragma once
// Shared pieces of the fuzz targets (tests/*/fuzz/): rule checks that stop the run, a scratch
// file for readers that take a path, and samples a target builds in code.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace zd::fuzz {

inline std::string Bytes(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Stops the run, naming the reader's rule that the input broke.
inline void Require(bool holds, const char* rule) {
  if (holds) return;
  std::fprintf(stderr, "broken rule: %s\n", rule);
  std::abort();
}

// A folder of this process's own, removed at exit. It lies in memory (/dev/shm) where there
// is such a place: the readers write files safely, and syncing each to a disk would slow a run
// down to a few inputs a second.
class ScratchFolder {
 public:
  ScratchFolder() : path_((Base() / ("zd-fuzz-" + std::to_string(::getpid()))).string() + "/") {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  // Writes `bytes` as the file `name` of the folder and gives its path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    std::string file = path_ + name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static std::filesystem::path Base() {
    std::error_code ignored;
    if (::access("/dev/shm", W_OK) == 0 && std::filesystem::is_directory("/dev/shm", ignored))
      return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }
  std::string path_;
};

inline const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

// Puts samples built in code into the corpus folder the runner names in ZD_FUZZ_SEED_DIR.
// Called from LLVMFuzzerInitialize, which runs before libFuzzer reads its corpus.
inline void WriteSeeds(const std::vector<std::string>& seeds) {
  const char* folder = std::getenv("ZD_FUZZ_SEED_DIR");
  if (!folder || !*folder) return;
  for (size_t i = 0; i < seeds.size(); ++i)
    std::ofstream(std::string(folder) + "/built-" + std::to_string(i), std::ios::binary)
        .write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
}

}  // namespace zd::fuzz
