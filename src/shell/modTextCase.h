#pragma once
// Comparisons of names, keys, paths and extensions that ignore letter case. Texts are UTF-8;
// ASCII letters and the accented Latin-1 letters (À to Þ) fold to lower case. Folding keeps
// every byte length, so positions found in the folded text are positions in the original.
#include <cstdint>
#include <string>
#include <string_view>

namespace zd {

// Whether eight bytes read as one word are all ASCII.
inline bool IsAsciiWord(uint64_t word) { return (word & 0x8080808080808080ull) == 0; }

// Eight bytes with their ASCII capitals in lower case, as CaseFolder gives ASCII bytes; every
// other byte, those of 0x80 and above included, kept as it is.
inline uint64_t LowerAsciiWord(uint64_t word) {
  constexpr uint64_t kEachByte = 0x0101010101010101ull;
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  const uint64_t low = word & ~kHighBits;                     // no byte of it carries into the next
  const uint64_t fromA = low + (0x80 - 'A') * kEachByte;      // high bit: low byte >= 'A'
  const uint64_t pastZ = low + (0x80 - 'Z' - 1) * kEachByte;  // high bit: low byte > 'Z'
  return word | ((fromA & ~pastZ & ~word & kHighBits) >> 2);
}

// Folds a text one byte at a time, as LowerForCompare does, without a copy: a byte after the
// lead byte 0xC3 folds as the second byte of an accented letter.
class CaseFolder {
 public:
  CaseFolder() = default;
  // A folder that reads its first byte as the second byte of a letter when `afterLead`.
  explicit CaseFolder(bool afterLead) : afterLead_(afterLead) {}

  unsigned char Next(unsigned char c) {
    if (afterLead_) {
      afterLead_ = false;
      // U+00C0..U+00DE (except U+00D7, the multiplication sign) are C3 80..C3 9E.
      return c >= 0x80 && c <= 0x9E && c != 0x97 ? static_cast<unsigned char>(c + 0x20) : c;
    }
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
    afterLead_ = c == 0xC3;
    return c;
  }

  // The last byte was a lead byte: the next one is read as part of a letter.
  bool AfterLead() const { return afterLead_; }

 private:
  bool afterLead_ = false;
};

std::string LowerForCompare(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// A hash that texts EqualsNoCase finds equal share.
uint64_t HashNoCase(std::string_view text);
// Byte offset of the first occurrence of `find` at or after `from`, or npos: the place the
// same search in the whole text folded would find, compared as it goes without a copy.
size_t FindNoCase(std::string_view text, std::string_view find, size_t from = 0);
// Byte offset of the last occurrence of `find`, or npos; no copy either.
size_t FindLastNoCase(std::string_view text, std::string_view find);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// ASCII letters in lower case with the first character in upper case; "" stays "".
std::string Capitalise(std::string_view text);

}  // namespace zd
