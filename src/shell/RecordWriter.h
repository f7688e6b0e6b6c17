#pragma once
// Builds a little-endian record file in memory, field by field, and writes it in one go so
// that the file it replaces is never left half-written.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "shell/RecordVariant.h"
#include "shell/ShortCopy.h"
#include "shell/modReplaceFile.h"

namespace zd {

class RecordWriter {
 public:
  size_t Position() const { return written_; }
  // Makes room for `total` bytes at once, so that a long file is not copied as it grows.
  void Reserve(size_t total) {
    if (total > roomSize_) Grow(total - written_);
  }
  // What was written.
  std::string Bytes() const {
    return written_ ? std::string(room_.get(), written_) : std::string();
  }

  // Bytes as they stand (header texts).
  void WriteBytes(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
  }
  void WriteGap(size_t count) {
    if (count > 0) std::memset(Room(count), 0, count);
  }
  // Zero bytes up to `offset`; throws when the data already went past it.
  void PadTo(size_t offset);
  void WriteInt16(int16_t value) { WriteUInt16(static_cast<uint16_t>(value)); }
  void WriteUInt16(uint16_t value) { StartRun(2).WriteUInt16(value); }
  void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
  void WriteUInt32(uint32_t value) { StartRun(4).WriteUInt32(value); }
  // -1 for true, 0 for false.
  void WriteFlag(bool value) { WriteInt16(value ? -1 : 0); }
  // A 16-bit length and the UTF-8 bytes; a text over 65,535 bytes is cut at a character.
  void WriteText(std::string_view text) {
    if (text.size() > 0xFFFF) text = CutText(text);
    StartRun(2 + text.size()).WriteText(text);
  }
  void WriteVariant(const RecordVariant& value);

  // A run of fields whose whole length is known: the room is made once and the fields are
  // filled in with no check each, as many short fields of many records are. Its texts must
  // be at most 65,535 bytes long, and together the fields must take what StartRun was given.
  class Run {
   public:
    explicit Run(char* at) : at_(at) {}
    void WriteUInt16(uint16_t value) {
      if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap16(value);
      std::memcpy(at_, &value, 2);
      at_ += 2;
    }
    void WriteInt16(int16_t value) { WriteUInt16(static_cast<uint16_t>(value)); }
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    void WriteGap(size_t count) {
      std::memset(at_, 0, count);
      at_ += count;
    }
    void WriteUInt32(uint32_t value) {
      for (int i = 0; i < 4; ++i) at_[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
      at_ += 4;
    }
    void WriteText(std::string_view text) {
      WriteUInt16(static_cast<uint16_t>(text.size()));
      if (!text.empty() && !CopyShortText<false>(text.data(), text.size(), at_))
        std::memcpy(at_, text.data(), text.size());
      at_ += text.size();
    }

   private:
    char* at_;
  };
  Run StartRun(size_t length) { return Run(Room(length)); }

  // Overwrites bytes already written (counts known only at the end).
  void PutInt16At(size_t offset, int16_t value);
  void PutInt32At(size_t offset, int32_t value);

  // Writes the bytes to a temporary file beside `path` and renames it over `path`; `sync` as
  // ReplaceFileAtomically takes it.
  void SaveTo(const std::string& path, FileSync sync = FileSync::kToDisk) const;

 private:
  static std::string_view CutText(std::string_view text);
  // The next `count` bytes of the file, to be filled in; fields are many and short, so this
  // is a pointer step while the room lasts.
  char* Room(size_t count) {
    if (count > roomSize_ - written_) Grow(count);
    char* at = room_.get() + written_;
    written_ += count;
    return at;
  }
  // Room for `count` more bytes than are written.
  void Grow(size_t count);

  std::unique_ptr<char[]> room_;  // the first written_ bytes are the file
  size_t roomSize_ = 0;
  size_t written_ = 0;
};

}  // namespace zd
