#include "browser/RomFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "shell/ZdError.h"
#include "shell/modRegularFile.h"

namespace zd {

RomFile::RomFile(const std::string& path) : path_(path) {
  RegularFile file = OpenRegularFile(path);
  descriptor_ = file.descriptor;
  size_ = file.size;
}

RomFile::RomFile(int folderDescriptor, const std::string& name, std::string path, int64_t size)
    : path_(std::move(path)), size_(size) {
  // O_NONBLOCK: should a named pipe have taken the file's place, opening it does not wait.
  descriptor_ = ::openat(folderDescriptor, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor_ < 0) throw ZdError::FromErrno(errno, path_);
}

RomFile::~RomFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::string RomFile::ReadInside(int64_t offset, int64_t length) const {
  int64_t first = std::max<int64_t>(offset, 0);
  int64_t end = std::min<int64_t>(offset + std::max<int64_t>(length, 0), size_);
  if (end <= first) return {};
  std::string bytes(static_cast<size_t>(end - first), '\0');
  ReadInsideTo(first, bytes.data(),
               bytes.size());  // the file shrank meanwhile: the rest stays zero
  return bytes;
}

size_t RomFile::ReadInsideTo(int64_t offset, char* into, size_t length) const {
  if (offset < 0 || offset >= size_) return 0;
  length = std::min<size_t>(length, static_cast<size_t>(size_ - offset));
  size_t done = 0;
  while (done < length) {
    ssize_t got = ::pread(descriptor_, into + done, length - done,
                          static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw ZdError::FromErrno(errno, path_);
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

std::string RomFile::ReadAt(int64_t offset, int64_t length) const {
  if (length <= 0) return {};
  // A block inside the file, as nearly every header is, needs no zero bytes around it.
  if (offset >= 0 && length <= size_ - offset) {
    std::string inside = ReadInside(offset, length);
    inside.resize(static_cast<size_t>(length), '\0');  // the file shrank meanwhile
    return inside;
  }
  std::string bytes(static_cast<size_t>(length), '\0');
  std::string inside = ReadInside(offset, length);
  if (!inside.empty())
    bytes.replace(static_cast<size_t>(std::max<int64_t>(-offset, 0)), inside.size(), inside);
  return bytes;
}

}  // namespace zd
