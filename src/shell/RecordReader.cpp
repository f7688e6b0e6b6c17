#include "shell/RecordReader.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "shell/ShortCopy.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modLargeBuffers.h"
#include "shell/modRegularFile.h"
#include "shell/modTextCase.h"

namespace zd {

RecordReader::Source::~Source() {
  if (descriptor >= 0) ::close(descriptor);
}

RecordReader::RecordReader(std::string bytes) : source_(std::make_shared<Source>()) {
  source_->given = std::move(bytes);
  source_->data = source_->given.data();
  source_->held = source_->size = source_->given.size();
}

RecordReader RecordReader::FromFile(const std::string& path) {
  RegularFile file = OpenRegularFile(path);
  RecordReader reader{std::string()};
  reader.source_->descriptor = file.descriptor;
  reader.source_->path = path;
  reader.source_->size = static_cast<size_t>(file.size);
  return reader;
}

void RecordReader::Fill(size_t end) {
  // Reading ahead keeps the number of calls small for the many short fields: a block at
  // first, then as much again as is held, so that a huge file whose start is wrong costs one
  // small read. Once a file is read on, it gets room for all of it at once (up to a limit),
  // so that what was read is not copied again and again.
  constexpr size_t kBlock = 65536;
  constexpr size_t kWholeRoomLimit = 64u << 20;
  Source& source = *source_;
  end = std::min(std::max({end, source.held + kBlock, 2 * source.held}), source.size);
  if (end > source.room) {
    size_t room = source.held > 0 && source.size <= kWholeRoomLimit ? source.size : end;
    auto buffer = std::make_unique_for_overwrite<char[]>(room);
    AdviseHugePages(buffer.get(), room);
    if (source.held > 0) std::memcpy(buffer.get(), source.data, source.held);
    source.buffer = std::move(buffer);
    source.room = room;
    source.data = source.buffer.get();
  }
  while (source.held < end) {
    ssize_t got = ::pread(source.descriptor, source.buffer.get() + source.held, end - source.held,
                          static_cast<off_t>(source.held));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw ZdError::FromErrno(errno, source.path);
    if (got == 0) {
      source.size = source.held;  // the file was cut while it was read
      return;
    }
    source.held += static_cast<size_t>(got);
  }
}

std::string_view RecordReader::TakeMore(size_t count) {
  const Source& source = *source_;
  if (source.descriptor >= 0 && position_ <= source.size && count <= source.size - position_ &&
      position_ + count > source.held)
    Fill(position_ + count);
  if (position_ > source.held || count > source.held - position_)
    throw ZdError(kErrInputPastEnd, "Input past end of file");
  std::string_view piece(source.data + position_, count);
  position_ += count;
  return piece;
}

std::string RecordReader::ReadBytes(size_t count) { return std::string(Take(count)); }

std::string RecordReader::ReadText() {
  std::string text;
  ReadTextInto(text);
  return text;
}

void RecordReader::DecodeInto(std::string_view bytes, std::string& out) {
  // As DecodeFileText, but into the room `out` has.
  if (IsValidUtf8(bytes)) {
    // Over a text at least as long, as when a list is read again, the bytes are copied in
    // place; otherwise appending to the room kept copies without the checks of assign.
    if (out.size() >= bytes.size()) {
      std::memcpy(out.data(), bytes.data(), bytes.size());
      out.erase(bytes.size());
    } else {
      out.clear();
      out.append(bytes);
    }
  } else {
    out = Windows1252ToUtf8(bytes);
  }
}

void RecordReader::ReadTextsInto(std::string* const* outs, size_t count) {
  const Source& source = *source_;
  const char* at = source.data + std::min(position_, source.held);
  const char* const end = source.data + source.held;
  size_t done = 0;
  if (position_ <= source.held)
    while (done < count && HeldTextInto(at, end, outs[done])) ++done;
  position_ = static_cast<size_t>(at - source.data);
  // A text that reaches beyond the bytes held: read on as one text does.
  for (; done < count; ++done) {
    if (outs[done])
      ReadTextInto(*outs[done]);
    else
      SkipText();
  }
}

void RecordReader::SkipVariant() {
  // An empty variant, the common case, is its type alone.
  if (const std::string_view type = Take(2); type[0] != 0 || type[1] != 0) {
    position_ -= 2;
    ReadVariant();
  }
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
