#include "shell/RecordReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modRegularFile.h"
#include "shell/modTextCase.h"

namespace zd {

class RecordReader::FileSource {
 public:
  FileSource(RegularFile file, std::string path) : file_(file), path_(std::move(path)) {}
  ~FileSource() { ::close(file_.descriptor); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  int Descriptor() const { return file_.descriptor; }
  const std::string& Path() const { return path_; }

 private:
  RegularFile file_;
  std::string path_;
};

RecordReader RecordReader::FromFile(const std::string& path) {
  RegularFile file = OpenRegularFile(path);
  RecordReader reader{std::string()};
  reader.size_ = static_cast<size_t>(file.size);
  reader.file_ = std::make_shared<FileSource>(file, path);
  return reader;
}

void RecordReader::Fill(size_t end) {
  // Reading ahead in blocks keeps the number of calls small for the many short fields.
  constexpr size_t kBlock = 65536;
  end = std::min(std::max(end, bytes_.size() + kBlock), size_);
  while (bytes_.size() < end) {
    size_t held = bytes_.size();
    bytes_.resize(end);
    ssize_t got =
        ::pread(file_->Descriptor(), bytes_.data() + held, end - held, static_cast<off_t>(held));
    if (got < 0 && errno == EINTR) {
      bytes_.resize(held);
      continue;
    }
    if (got < 0) {
      int failure = errno;
      bytes_.resize(held);
      throw ZdError::FromErrno(failure, file_->Path());
    }
    bytes_.resize(held + static_cast<size_t>(got));
    if (got == 0) {
      size_ = held;  // the file was cut while it was read
      return;
    }
  }
}

std::string_view RecordReader::TakeMore(size_t count) {
  if (file_ && position_ <= size_ && count <= size_ - position_ &&
      position_ + count > bytes_.size())
    Fill(position_ + count);
  if (position_ > bytes_.size() || count > bytes_.size() - position_)
    throw ZdError(kErrInputPastEnd, "Input past end of file");
  std::string_view piece(bytes_.data() + position_, count);
  position_ += count;
  return piece;
}

std::string RecordReader::ReadBytes(size_t count) { return std::string(Take(count)); }

uint16_t RecordReader::ReadUInt16() {
  std::string_view b = Take(2);
  return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8);
}

int16_t RecordReader::ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }

uint32_t RecordReader::ReadUInt32() {
  std::string_view b = Take(4);
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(b[i]);
  return value;
}

int32_t RecordReader::ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

std::string RecordReader::ReadText() {
  std::string text;
  ReadTextInto(text);
  return text;
}

void RecordReader::ReadTextInto(std::string& out) {
  uint16_t length = ReadUInt16();
  std::string_view bytes = Take(length);
  // As DecodeFileText, but into the room `out` has.
  if (IsValidUtf8(bytes))
    out.assign(bytes);
  else
    out = Windows1252ToUtf8(bytes);
}

RecordVariant RecordReader::ReadVariant() {
  uint16_t type = ReadUInt16();
  switch (type) {
    case kVariantEmpty:
      return RecordVariant::Empty();
    case kVariantNull:
      return RecordVariant::Null();
    case kVariantInt16:
      return RecordVariant::Int16(ReadInt16());
    case kVariantInt32:
      return RecordVariant::Int32(ReadInt32());
    case kVariantText:
      return RecordVariant::Text(ReadText());
    case kVariantBoolean:
      return RecordVariant::Boolean(ReadInt16() != 0);
    default:
      throw ZdError(kErrInvalidFileFormat, "Unknown value type " + std::to_string(type) +
                                               " at offset " + std::to_string(position_ - 2));
  }
}

int16_t RecordReader::Int16At(size_t offset) {
  size_t saved = position_;
  position_ = offset;
  try {
    int16_t value = ReadInt16();
    position_ = saved;
    return value;
  } catch (...) {
    position_ = saved;
    throw;
  }
}

int32_t RecordReader::Int32At(size_t offset) {
  size_t saved = position_;
  position_ = offset;
  try {
    int32_t value = ReadInt32();
    position_ = saved;
    return value;
  } catch (...) {
    position_ = saved;
    throw;
  }
}

bool HeaderMatches(std::string_view bytes, std::string_view header) {
  return EqualsNoCase(bytes, header);
}

}  // namespace zd
