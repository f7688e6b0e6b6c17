#pragma once
// A rom file opened for reading blocks at fixed offsets. Bytes outside the file (past its
// end, or in front of its start) read as zero bytes, so a short or damaged image gives
// blank fields instead of an error.
#include <cstdint>
#include <string>

namespace zd {

class RomFile {
 public:
  // Throws ZdError when the file cannot be opened.
  explicit RomFile(const std::string& path);
  // Opens `name` in the folder open as `folderDescriptor`, which a folder read has just found
  // to be a regular file of `size` bytes: no path is walked and nothing is asked again.
  // `path` names it in messages.
  RomFile(int folderDescriptor, const std::string& name, std::string path, int64_t size);
  ~RomFile();
  RomFile(const RomFile&) = delete;
  RomFile& operator=(const RomFile&) = delete;

  int64_t Size() const { return size_; }
  // `length` bytes from `offset`; throws ZdError when the file cannot be read.
  std::string ReadAt(int64_t offset, int64_t length) const;
  // The part of that block that lies inside the file (empty when none does).
  std::string ReadInside(int64_t offset, int64_t length) const;
  // The part of that block inside the file into `into`, which holds `length` bytes; gives how
  // many were read (fewer where the file ends or shrank meanwhile).
  size_t ReadInsideTo(int64_t offset, char* into, size_t length) const;

 private:
  std::string path_;
  int descriptor_ = -1;
  int64_t size_ = 0;
};

}  // namespace zd
