#include "shell/RecordWriter.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "shell/ZdError.h"

namespace zd {

namespace {

// The longest start of a UTF-8 text that fits in `maxBytes` without cutting a character.
std::string_view CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  // Step back over continuation bytes to the start of the character that does not fit.
  while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Writes `bytes` to `tempPath`, flushes it to disk and renames it over `path`.
void ReplaceFileWith(const std::string& path, const std::string& tempPath,
                     std::string_view bytes) {
  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw ZdError::FromErrno(errno, tempPath);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      int failure = errno;
      ::close(fd);
      ::unlink(tempPath.c_str());
      throw ZdError::FromErrno(failure, tempPath);
    }
    done += static_cast<size_t>(written);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    int failure = errno;
    ::unlink(tempPath.c_str());
    throw ZdError::FromErrno(failure, tempPath);
  }
  if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
    int failure = errno;
    ::unlink(tempPath.c_str());
    throw ZdError::FromErrno(failure, path);
  }
}

}  // namespace

void RecordWriter::PadTo(size_t offset) {
  if (bytes_.size() > offset)
    throw ZdError(kErrInvalidCall, "Record data runs past offset " + std::to_string(offset));
  bytes_.resize(offset, '\0');
}

void RecordWriter::WriteUInt16(uint16_t value) {
  bytes_ += static_cast<char>(value & 0xFF);
  bytes_ += static_cast<char>(value >> 8);
}

void RecordWriter::WriteUInt32(uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void RecordWriter::WriteText(std::string_view text) {
  std::string_view stored = CutUtf8(text, 0xFFFF);
  WriteUInt16(static_cast<uint16_t>(stored.size()));
  bytes_.append(stored);
}

void RecordWriter::WriteVariant(const RecordVariant& value) {
  WriteUInt16(value.type);
  switch (value.type) {
    case kVariantInt16: WriteInt16(static_cast<int16_t>(value.number)); break;
    case kVariantInt32: WriteInt32(value.number); break;
    case kVariantText: WriteText(value.text); break;
    case kVariantBoolean: WriteFlag(value.number != 0); break;
    case kVariantEmpty:
    case kVariantNull: break;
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

void RecordWriter::SaveTo(const std::string& path, const std::string& tempPath) const {
  ReplaceFileWith(path, tempPath.empty() ? path + ".tmp" : tempPath, bytes_);
}

}  // namespace zd
