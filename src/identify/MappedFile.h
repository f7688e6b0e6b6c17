#pragma once
// A file mapped read-only into memory: its bytes are read from the system's file cache as they
// are touched, and count against the process only while they are in use. The program's caches
// are replaced by renaming, so a mapping keeps the file it was made of.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zd {

class MappedFile {
 public:
  // The whole file; nullptr when it cannot be opened or mapped, or is empty.
  static std::shared_ptr<const MappedFile> Open(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view Bytes() const { return {data_, size_}; }
  // Lets go of the pages read so far (after a check that went through all of them): they are
  // read again from the file cache when next touched.
  void ReleaseReadPages() const;

 private:
  MappedFile(const char* data, size_t size) : data_(data), size_(size) {}
  const char* data_;
  size_t size_;
};

}  // namespace zd
