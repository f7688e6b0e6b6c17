#pragma once
// The benches' scratch space: a new folder under the system's temporary folder, removed with
// all it holds when the bench is done, and a program folder in one whose host shows nothing.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace zd::bench {

class BenchFolder {
 public:
  // Named "zdbench-<purpose>-" and six random characters, so that a folder a bench left
  // behind says which bench it was.
  explicit BenchFolder(const std::string& purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zdbench-" + purpose + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = pattern;
    folder_ = pattern + "/";
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // With a trailing slash, as the program keeps folders.
  const std::string& Folder() const { return folder_; }

 private:
  std::filesystem::path path_;
  std::string folder_;
};

}  // namespace zd::bench
