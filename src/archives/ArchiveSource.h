#pragma once
// Random access to an archive's bytes for the directory readers: a whole file in memory (tests,
// fuzzing) or an open file read through a small window, so that listing a large archive reads
// only its headers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zd {

// A list holds at most this many names: its bounds are 16-bit signed values.
inline constexpr size_t kMaxArchiveNames = 32767;

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Copies up to `count` bytes from `offset` into `out` and returns how many there were.
  virtual size_t Read(uint64_t offset, char* out, size_t count) const = 0;

  // The `count` bytes at `offset`, or false when the file ends before them.
  bool ReadExact(uint64_t offset, size_t count, std::string& out) const;
};

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
  uint64_t Size() const override { return bytes_.size(); }
  size_t Read(uint64_t offset, char* out, size_t count) const override;

 private:
  std::string_view bytes_;
};

// Opens the file for reading; a file that cannot be opened or read throws ZdError.
class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(const std::string& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  uint64_t Size() const override { return size_; }
  size_t Read(uint64_t offset, char* out, size_t count) const override;

 private:
  void FillWindow(uint64_t offset) const;

  std::string path_;
  int descriptor_ = -1;
  uint64_t size_ = 0;
  mutable std::string window_;
  mutable uint64_t windowOffset_ = 0;
};

// Little-endian fields of a header held in memory; the caller has checked the length.
uint16_t LittleEndian16(std::string_view bytes, size_t offset);
uint32_t LittleEndian32(std::string_view bytes, size_t offset);
uint64_t LittleEndian64(std::string_view bytes, size_t offset);

}  // namespace zd
