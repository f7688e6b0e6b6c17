/*
 * Maps a whole regular file read-only and private, hands it out through a shared_ptr to const, and
 * unmaps it in the destructor; the descriptor is closed as soon as the mapping exists.
 */
#include "identify/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zd {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  void* data = MAP_FAILED;
  // Empty or non-regular files are never mapped, so data stays MAP_FAILED and Open gives nullptr.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
    data = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);  // the mapping stays without it
  if (data == MAP_FAILED) return nullptr;
  return std::shared_ptr<const MappedFile>(
      new MappedFile(static_cast<const char*>(data), static_cast<size_t>(status.st_size)));
}

MappedFile::~MappedFile() { ::munmap(const_cast<char*>(data_), size_); }

void MappedFile::ReleaseReadPages() const {
  ::madvise(const_cast<char*>(data_), size_, MADV_DONTNEED);
}

}  // namespace zd
