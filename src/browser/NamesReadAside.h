#pragma once
// A first scan of a large folder reads the header names of every other file on another core
// while it names the rest itself: opening and reading the files is most of such a scan.
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "browser/FileGroups.h"
#include "browser/modFolderScan.h"
#include "shell/SetupRecords.h"

namespace zd {

class NamesReadAside {
 public:
  // Starts reading the names of the odd-numbered `files` of `folder` (ending in "/"), open as
  // `folderDescriptor`. The files' names must stay as they are until Take has given each
  // odd-numbered file's; `groups` must not change meanwhile. Throws std::system_error when
  // no thread can be started.
  NamesReadAside(const std::vector<FolderFile>& files, int folderDescriptor,
                 const std::string& folder, const std::vector<EmuGroup>& groups);
  // Stops the reading and waits for it.
  ~NamesReadAside();
  NamesReadAside(const NamesReadAside&) = delete;
  NamesReadAside& operator=(const NamesReadAside&) = delete;

  // The name read for file `index`, once it is read. Nothing for the files the scan reads
  // itself: the even-numbered ones, Genesis images (whose reading may ask the user), and a
  // file that could not be read here, whose failure the scan then meets and reports.
  std::optional<std::string> Take(size_t index);

 private:
  void Run();
  std::optional<std::string> ReadOne(const FolderFile& file, FileClassifier& classifier) const;

  const std::vector<FolderFile>& files_;
  const int folderDescriptor_;
  const std::string folder_;
  const std::vector<EmuGroup>& groups_;
  std::vector<std::optional<std::string>> names_;
  std::atomic<size_t> passed_{0};  // files the reading has passed
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace zd
