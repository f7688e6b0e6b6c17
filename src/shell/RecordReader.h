#pragma once
// Reads the little-endian record files (databases, setup data, sound schemes, caches):
// numbers, texts as a 16-bit length plus bytes, variants and zero gaps at fixed offsets.
// Reading past the end throws ZdError 62 ("Input past end of file"), so a cut file never
// yields made-up values.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shell/RecordVariant.h"

namespace zd {

// A record file holds something this program cannot read.
inline constexpr int kErrInvalidFileFormat = 321;

class RecordReader {
 public:
  explicit RecordReader(std::string bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}
  // Reads the file as the records ask for its bytes, never further: a huge file whose header
  // is wrong costs one small read. Throws ZdError when it cannot be opened.
  static RecordReader FromFile(const std::string& path);

  size_t Size() const { return size_; }
  size_t Position() const { return position_; }
  size_t Remaining() const { return position_ < size_ ? size_ - position_ : 0; }
  // Moves to an offset; an offset past the end is allowed, the next read then fails.
  void Seek(size_t offset) { position_ = offset; }
  void SkipGap(size_t count) { position_ += count; }

  // Bytes as they stand (header texts).
  std::string ReadBytes(size_t count);
  int16_t ReadInt16();
  uint16_t ReadUInt16();
  int32_t ReadInt32();
  uint32_t ReadUInt32();
  // A 16-bit flag: any non-zero value is true.
  bool ReadFlag() { return ReadInt16() != 0; }
  // A 16-bit length and that many bytes, as UTF-8 (Windows-1252 bytes are converted).
  std::string ReadText();
  // The same into `out`, which keeps its room: reading many records into the same ones
  // allocates nothing anew.
  void ReadTextInto(std::string& out);
  // Throws ZdError for a type code it does not know, since its length is unknown.
  RecordVariant ReadVariant();

  // Reads at an offset without moving.
  int16_t Int16At(size_t offset);
  int32_t Int32At(size_t offset);

 private:
  class FileSource;
  // The next `count` bytes; the bytes already held are handed out without a call.
  std::string_view Take(size_t count) {
    if (position_ <= bytes_.size() && count <= bytes_.size() - position_) {
      std::string_view piece(bytes_.data() + position_, count);
      position_ += count;
      return piece;
    }
    return TakeMore(count);
  }
  // Take when the held bytes do not reach: reads on from the file, or throws past its end.
  std::string_view TakeMore(size_t count);
  // Reads from the file until `end` bytes are held or the file ends.
  void Fill(size_t end);

  std::string bytes_;
  size_t size_ = 0;
  size_t position_ = 0;
  std::shared_ptr<FileSource> file_;
};

// Whether a header text matches, ignoring letter case.
bool HeaderMatches(std::string_view bytes, std::string_view header);

}  // namespace zd
