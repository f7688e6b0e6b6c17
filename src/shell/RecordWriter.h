#pragma once
// Builds a little-endian record file in memory, field by field, and writes it in one go so
// that the file it replaces is never left half-written.
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/RecordVariant.h"
#include "shell/modReplaceFile.h"

namespace zd {

class RecordWriter {
 public:
  size_t Position() const { return bytes_.size(); }
  // Makes room for `total` bytes at once, so that a long file is not copied as it grows.
  void Reserve(size_t total) { bytes_.reserve(total); }
  const std::string& Bytes() const { return bytes_; }

  // Bytes as they stand (header texts).
  void WriteBytes(std::string_view bytes) { bytes_.append(bytes); }
  void WriteGap(size_t count) { bytes_.append(count, '\0'); }
  // Zero bytes up to `offset`; throws when the data already went past it.
  void PadTo(size_t offset);
  void WriteInt16(int16_t value) { WriteUInt16(static_cast<uint16_t>(value)); }
  void WriteUInt16(uint16_t value);
  void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
  void WriteUInt32(uint32_t value);
  // -1 for true, 0 for false.
  void WriteFlag(bool value) { WriteInt16(value ? -1 : 0); }
  // A 16-bit length and the UTF-8 bytes; a text over 65,535 bytes is cut at a character.
  void WriteText(std::string_view text);
  void WriteVariant(const RecordVariant& value);

  // Overwrites bytes already written (counts known only at the end).
  void PutInt16At(size_t offset, int16_t value);
  void PutInt32At(size_t offset, int32_t value);

  // Writes the bytes to a temporary file beside `path` and renames it over `path`; `sync` as
  // ReplaceFileAtomically takes it.
  void SaveTo(const std::string& path, FileSync sync = FileSync::kToDisk) const;

 private:
  std::string bytes_;
};

}  // namespace zd
