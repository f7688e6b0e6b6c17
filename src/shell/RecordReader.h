#pragma once
// Reads the little-endian record files (databases, setup data, sound schemes, caches):
// numbers, texts as a 16-bit length plus bytes, variants and zero gaps at fixed offsets.
// Reading past the end throws ZdError 62 ("Input past end of file"), so a cut file never
// yields made-up values.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "shell/RecordVariant.h"
#include "shell/ShortCopy.h"

namespace zd {

// A record file holds something this program cannot read.
inline constexpr int kErrInvalidFileFormat = 321;

class RecordReader {
 public:
  explicit RecordReader(std::string bytes);
  // Reads the file as the records ask for its bytes, never further: a huge file whose header
  // is wrong costs one small read. Throws ZdError when it cannot be opened.
  static RecordReader FromFile(const std::string& path);

  size_t Size() const { return source_->size; }
  size_t Position() const { return position_; }
  size_t Remaining() const { return position_ < Size() ? Size() - position_ : 0; }
  // Moves to an offset; an offset past the end is allowed, the next read then fails.
  void Seek(size_t offset) { position_ = offset; }
  void SkipGap(size_t count) { position_ += count; }

  // Bytes as they stand (header texts).
  std::string ReadBytes(size_t count);
  int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
  uint16_t ReadUInt16() {
    std::string_view b = Take(2);
    return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) | static_cast<uint8_t>(b[1]) << 8);
  }
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
  uint32_t ReadUInt32() {
    std::string_view b = Take(4);
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(b[i]);
    return value;
  }
  // A 16-bit flag: any non-zero value is true.
  bool ReadFlag() { return ReadInt16() != 0; }
  // A 16-bit length and that many bytes, as UTF-8 (Windows-1252 bytes are converted).
  std::string ReadText();
  // The same into `out`, which keeps its room: reading many records into the same ones
  // allocates nothing anew.
  void ReadTextInto(std::string& out) {
    const uint16_t length = ReadUInt16();
    if (length == 0) {
      out.clear();
      return;
    }
    DecodeInto(Take(length), out);
  }
  // The bytes held from the place on, for a reader of many short fields that reads them with
  // HeldTextInto and then passes over what it took with Skip.
  std::string_view Held() const {
    const Source& source = *source_;
    if (position_ >= source.held) return {};
    return std::string_view(source.data + position_, source.held - position_);
  }
  // Reads the text at `at` into `out` as ReadTextInto does (nullptr: passes over it) and moves
  // `at` past it; false, with nothing read, when it reaches beyond `end`. An ASCII text of at
  // most 32 bytes over one at least as long, as when a list is read into the records of the
  // one read before, is copied a word at a time with no call.
  [[gnu::always_inline]] static bool HeldTextInto(const char*& at, const char* end,
                                                  std::string* out) {
    if (end - at < 2) return false;
    uint16_t length;
    std::memcpy(&length, at, 2);
    if constexpr (std::endian::native == std::endian::big) length = __builtin_bswap16(length);
    if (end - at - 2 < length) return false;
    const char* const bytes = at + 2;
    at = bytes + length;
    if (out == nullptr) return true;
    if (length == 0) {
      out->clear();
    } else if (length <= out->size() && CopyShortText<true>(bytes, length, out->data())) {
      if (out->size() != length) out->erase(length);
    } else {
      DecodeInto(std::string_view(bytes, length), *out);
    }
    return true;
  }
  // Texts one after another, as ReadTextInto into each of `outs` (nullptr: passed over).
  // Many records read this way cost a pointer step a text while the held bytes last.
  void ReadTextsInto(std::string* const* outs, size_t count);
  // `N` 16-bit numbers one after another.
  template <size_t N>
  std::array<int16_t, N> ReadInt16s() {
    const auto* bytes = reinterpret_cast<const uint8_t*>(Take(2 * N).data());
    std::array<int16_t, N> numbers;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(numbers.data(), bytes, 2 * N);
    } else {
      for (size_t i = 0; i < N; ++i)
        numbers[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return numbers;
  }
  // Passes over the next `count` bytes (at most 32) when they are held and all zero, as the
  // empty tail of most records is; false, without moving, otherwise.
  bool SkipZeros(size_t count) {
    const Source& source = *source_;
    if (position_ > source.held || count > source.held - position_ || count > 32) return false;
    static constexpr char kZeros[32] = {};
    if (std::memcmp(source.data + position_, kZeros, count) != 0) return false;
    position_ += count;
    return true;
  }
  // Passes over `count` bytes nobody reads; throws as a read would past the end.
  void Skip(size_t count) { Take(count); }
  // Passes over a text nobody reads.
  void SkipText() { Take(ReadUInt16()); }
  // Throws ZdError for a type code it does not know, since its length is unknown.
  RecordVariant ReadVariant();
  // Passes over a variant nobody reads; throws as ReadVariant does.
  void SkipVariant();

  // Reads at an offset without moving.
  int16_t Int16At(size_t offset);
  int32_t Int32At(size_t offset);

 private:
  // The next `count` bytes; the bytes already held are handed out without a call.
  std::string_view Take(size_t count) {
    const Source& source = *source_;
    if (position_ <= source.held && count <= source.held - position_) {
      std::string_view piece(source.data + position_, count);
      position_ += count;
      return piece;
    }
    return TakeMore(count);
  }
  // The text's bytes as UTF-8 into `out`.
  static void DecodeInto(std::string_view bytes, std::string& out);
  // Take when the held bytes do not reach: reads on from the file, or throws past its end.
  std::string_view TakeMore(size_t count);
  // Reads from the file until `end` bytes are held or the file ends.
  void Fill(size_t end);

  // The bytes held and the file they come from, shared by copies of a reader: each reads on
  // at its own position.
  struct Source {
    ~Source();
    const char* data = nullptr;  // the bytes held: `given`, or `buffer` of a file
    size_t held = 0;
    size_t size = 0;
    std::string given;  // a reader made from bytes in memory
    // A reader of a file: what was read of it so far, at the start of `room` bytes.
    std::unique_ptr<char[]> buffer;
    size_t room = 0;
    int descriptor = -1;
    std::string path;
  };
  std::shared_ptr<Source> source_;
  size_t position_ = 0;
};

// Whether a header text matches, ignoring letter case.
bool HeaderMatches(std::string_view bytes, std::string_view header);

}  // namespace zd
