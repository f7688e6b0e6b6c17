/*
 * Implements the byte sources that the archive readers draw from. ReadExact checks bounds once for
 * any source, and MemoryByteSource copies from a view whose bytes it does not own. FileByteSource
 * serves reads from one cached window of the file and refills it with pread whenever a read falls
 * outside it. The window is mutable state that every const Read may change.
 */
#include "archives/ArchiveSource.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "shell/ZdError.h"
#include "shell/modRegularFile.h"

namespace zd {

namespace {
// Headers are small and mostly far apart: a small window keeps a walk over a large archive
// from reading much of its data.
constexpr size_t kWindowSize = 8 * 1024;
}  // namespace

bool ByteSource::ReadExact(uint64_t offset, size_t count, std::string& out) const {
  // The check avoids overflow: with Size 100, offset 90 and count 20, the test 20 > 10 fails the
  // read without computing offset + count.
  if (offset > Size() || count > Size() - offset) return false;
  out.resize(count);
  return Read(offset, out.data(), count) == count;
}

size_t MemoryByteSource::Read(uint64_t offset, char* out, size_t count) const {
  if (offset >= bytes_.size()) return 0;
  const size_t available = std::min<uint64_t>(count, bytes_.size() - offset);
  std::memcpy(out, bytes_.data() + offset, available);
  return available;
}

FileByteSource::FileByteSource(const std::string& path) : path_(path) {
  RegularFile file = OpenRegularFile(path);
  descriptor_ = file.descriptor;
  size_ = static_cast<uint64_t>(file.size);
}

FileByteSource::~FileByteSource() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void FileByteSource::FillWindow(uint64_t offset) const {
  window_.resize(kWindowSize);
  size_t filled = 0;
  while (filled < kWindowSize) {
    // Loops over short reads and retries on EINTR. End of file stops the loop early, so a window
    // near the end of the file is shorter.
    const ssize_t got = ::pread(descriptor_, window_.data() + filled, kWindowSize - filled,
                                static_cast<off_t>(offset + filled));
    if (got < 0) {
      if (errno == EINTR) continue;
      window_.clear();
      throw ZdError::FromErrno(errno, path_);
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  window_.resize(filled);
  windowOffset_ = offset;
}

size_t FileByteSource::Read(uint64_t offset, char* out, size_t count) const {
  size_t copied = 0;
  while (copied < count && offset + copied < size_) {
    const uint64_t at = offset + copied;
    // Reads are bounded by the size taken at open. A position outside the window refills it from
    // there, and a copy that crosses the window's end continues from a new window.
    if (at < windowOffset_ || at >= windowOffset_ + window_.size()) {
      FillWindow(at);
      if (window_.empty()) break;  // the file shrank while we read it
    }
    const size_t inWindow = static_cast<size_t>(at - windowOffset_);
    const size_t take = std::min(count - copied, window_.size() - inWindow);
    std::memcpy(out + copied, window_.data() + inWindow, take);
    copied += take;
  }
  return copied;
}

uint16_t LittleEndian16(std::string_view bytes, size_t offset) {
  // Bytes 0x34 0x12 give 0x1234; the wider reads are built from this one, low half first.
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

uint32_t LittleEndian32(std::string_view bytes, size_t offset) {
  return static_cast<uint32_t>(LittleEndian16(bytes, offset)) |
         static_cast<uint32_t>(LittleEndian16(bytes, offset + 2)) << 16;
}

uint64_t LittleEndian64(std::string_view bytes, size_t offset) {
  return static_cast<uint64_t>(LittleEndian32(bytes, offset)) |
         static_cast<uint64_t>(LittleEndian32(bytes, offset + 4)) << 32;
}

}  // namespace zd
