#pragma once
// Copies of the short texts that fill most records, a word at a time and with no call: a text
// from one to two words long is copied as its first and its last word, the bytes between being
// in one or the other.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zd {

// Copies `length` bytes, one to two `Word`s, from `from` to `to`. With `kAsciiOnly` nothing is
// copied, and false returned, when a byte is not ASCII.
template <typename Word, bool kAsciiOnly>
inline bool CopyWordEnds(const char* from, size_t length, char* to) {
  Word head;
  Word tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + length - sizeof tail, sizeof tail);
  if constexpr (kAsciiOnly) {
    constexpr Word kHighBits = static_cast<Word>(~Word{0}) / 0xFF * 0x80;
    if ((head | tail) & kHighBits) return false;
  }
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + length - sizeof tail, &tail, sizeof tail);
  return true;
}

// Copies a text of 1 to 32 bytes; false, with nothing copied, for another length or, with
// `kAsciiOnly`, a byte that is not ASCII.
template <bool kAsciiOnly>
inline bool CopyShortText(const char* from, size_t length, char* to) {
  if (length > 16 && length <= 32)
    return CopyWordEnds<unsigned __int128, kAsciiOnly>(from, length, to);
  if (length >= 8 && length <= 16) return CopyWordEnds<uint64_t, kAsciiOnly>(from, length, to);
  if (length >= 4 && length < 8) return CopyWordEnds<uint32_t, kAsciiOnly>(from, length, to);
  if (length >= 2 && length < 4) return CopyWordEnds<uint16_t, kAsciiOnly>(from, length, to);
  if (length == 1) return CopyWordEnds<uint8_t, kAsciiOnly>(from, length, to);
  return false;
}

}  // namespace zd
