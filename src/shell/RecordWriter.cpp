/*
 * Holds the out-of-line parts of RecordWriter: growing its buffer, padding with zeros, encoding a
 * RecordVariant, patching fields already written, and handing the finished bytes to
 * ReplaceFileAtomically. Patching relies on PadTo and Room, so a field put past the end first
 * extends the written data.
 */
#include "shell/RecordWriter.h"

#include <algorithm>

#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"

namespace zd {

void RecordWriter::PadTo(size_t offset) {
  if (written_ > offset)
    throw ZdError(kErrInvalidCall, "Record data runs past offset " + std::to_string(offset));
  WriteGap(offset - written_);
}

void RecordWriter::Grow(size_t count) {
  // The new room is the largest of what is needed, twice the old room and 256 bytes, so appends
  // copy rarely; with 300 bytes of room, 290 written and 20 asked for, it becomes max(310, 600,
  // 256) = 600.
  const size_t size = std::max({written_ + count, 2 * roomSize_, size_t{256}});
  auto room = std::make_unique_for_overwrite<char[]>(size);
  // Only the written bytes matter; the rest of the old room was never filled.
  if (written_ > 0) std::memcpy(room.get(), room_.get(), written_);
  room_ = std::move(room);
  roomSize_ = size;
}

std::string_view RecordWriter::CutText(std::string_view text) { return CutUtf8(text, 0xFFFF); }

void RecordWriter::WriteVariant(const RecordVariant& value) {
  // The type code comes first; Empty and Null store nothing after it, and Boolean stores -1 or 0
  // as WriteFlag does.
  WriteUInt16(value.type);
  switch (value.type) {
    case kVariantInt16:
      WriteInt16(static_cast<int16_t>(value.number));
      break;
    case kVariantInt32:
      WriteInt32(value.number);
      break;
    case kVariantText:
      WriteText(value.text);
      break;
    case kVariantBoolean:
      WriteFlag(value.number != 0);
      break;
    case kVariantEmpty:
    case kVariantNull:
      break;
    default:
      throw ZdError(kErrInvalidCall, "Cannot store value type " + std::to_string(value.type));
  }
}

void RecordWriter::PutInt16At(size_t offset, int16_t value) {
  // A field reaching past the end first zero-fills up to its last byte; with 10 bytes written and
  // offset 9, PadTo(11) adds one zero byte and the field then covers bytes 9 and 10.
  if (offset + 2 > written_) PadTo(offset + 2);
  // The low byte goes first, whatever the host's byte order.
  room_[offset] = static_cast<char>(value & 0xFF);
  room_[offset + 1] = static_cast<char>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

void RecordWriter::PutInt32At(size_t offset, int32_t value) {
  if (offset + 4 > written_) PadTo(offset + 4);
  for (int i = 0; i < 4; ++i)
    room_[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

void RecordWriter::SaveTo(const std::string& path, FileSync sync) const {
  ReplaceFileAtomically(path, std::string_view(room_.get(), written_), sync);
}

}  // namespace zd
