#include "shell/RecordWriter.h"

#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"

namespace zd {

void RecordWriter::PadTo(size_t offset) {
  if (bytes_.size() > offset)
    throw ZdError(kErrInvalidCall, "Record data runs past offset " + std::to_string(offset));
  bytes_.resize(offset, '\0');
}

void RecordWriter::WriteUInt16(uint16_t value) {
  const char little[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  bytes_.append(little, 2);
}

void RecordWriter::WriteUInt32(uint32_t value) {
  char little[4];
  for (int i = 0; i < 4; ++i) little[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  bytes_.append(little, 4);
}

void RecordWriter::WriteText(std::string_view text) {
  std::string_view stored = CutUtf8(text, 0xFFFF);
  WriteUInt16(static_cast<uint16_t>(stored.size()));
  bytes_.append(stored);
}

void RecordWriter::WriteVariant(const RecordVariant& value) {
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
  if (offset + 2 > bytes_.size()) PadTo(offset + 2);
  bytes_[offset] = static_cast<char>(value & 0xFF);
  bytes_[offset + 1] = static_cast<char>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

void RecordWriter::PutInt32At(size_t offset, int32_t value) {
  if (offset + 4 > bytes_.size()) PadTo(offset + 4);
  for (int i = 0; i < 4; ++i)
    bytes_[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

void RecordWriter::SaveTo(const std::string& path, FileSync sync) const {
  ReplaceFileAtomically(path, bytes_, sync);
}

}  // namespace zd
