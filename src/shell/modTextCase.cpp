#include "shell/modTextCase.h"

#include <algorithm>
#include <cstring>

namespace zd {

namespace {

// Whether the byte at `at` folds as the second byte of a letter: an odd run of lead bytes
// comes right before it (of two lead bytes in a row, the second ends the character).
bool AfterLeadAt(std::string_view text, size_t at) {
  size_t leads = 0;
  while (leads < at && static_cast<unsigned char>(text[at - leads - 1]) == 0xC3) ++leads;
  return leads % 2 == 1;
}

// Whether `find` folds to what `text` folds to from `at`, `folder` being the text's folding
// before `at`.
bool FoldsAlikeAt(std::string_view text, size_t at, CaseFolder folder, std::string_view find) {
  CaseFolder findFolder;
  for (size_t i = 0; i < find.size(); ++i)
    if (folder.Next(static_cast<unsigned char>(text[at + i])) !=
        findFolder.Next(static_cast<unsigned char>(find[i])))
      return false;
  return true;
}

// Calls `found` with each place at or after `from` where `find` (not empty) matches, in
// order, until it returns true; the text is folded one byte at a time as it is read.
template <typename Found>
void ForEachMatch(std::string_view text, std::string_view find, size_t from, Found found) {
  if (from > text.size() || find.size() > text.size() - from) return;
  const unsigned char first = CaseFolder().Next(static_cast<unsigned char>(find[0]));
  CaseFolder folder(AfterLeadAt(text, from));
  for (size_t at = from, last = text.size() - find.size(); at <= last; ++at) {
    const CaseFolder before = folder;
    if (folder.Next(static_cast<unsigned char>(text[at])) == first &&
        FoldsAlikeAt(text, at, before, find) && found(at))
      return;
  }
}

// The `count` bytes (1 to 8) at `at` as one word, the bytes past them zero. Fewer than eight
// are only the text's last bytes: they are read as the end of its last eight, shifted down.
uint64_t WordAt(std::string_view text, size_t at, size_t count) {
  uint64_t word = 0;
  if (count == 8) {
    std::memcpy(&word, text.data() + at, 8);
  } else if (text.size() >= 8) {
    std::memcpy(&word, text.data() + text.size() - 8, 8);
    word >>= (8 - count) * 8;
  } else {
    std::memcpy(&word, text.data() + at, count);
  }
  return word;
}

}  // namespace

// A hash of the case-folded bytes: eight at a time (the last ones as a shorter word) while
// they are ASCII, one at a time elsewhere. Folding keeps each byte ASCII or not, so texts that
// fold alike are read in the same steps and hash alike.
uint64_t HashNoCase(std::string_view text) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = text.size() * kMultiplier;
  CaseFolder folder;
  for (size_t i = 0; i < text.size();) {
    const size_t count = std::min<size_t>(8, text.size() - i);
    const uint64_t word = WordAt(text, i, count);
    if (!folder.AfterLead() && IsAsciiWord(word)) {
      hash = (hash ^ LowerAsciiWord(word)) * kMultiplier;
      hash ^= hash >> 29;
      i += count;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i++]);
    hash = (hash ^ folder.Next(byte)) * kMultiplier;
    hash ^= hash >> 29;
  }
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return hash;
}

std::string LowerForCompare(std::string_view text) {
  std::string lower(text);
  CaseFolder folder;
  for (char& c : lower) c = static_cast<char>(folder.Next(static_cast<unsigned char>(c)));
  return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Eight bytes at a time while both are ASCII: no letter of the Latin range is begun.
  size_t i = 0;
  for (uint64_t wordA, wordB; i + 8 <= a.size(); i += 8) {
    std::memcpy(&wordA, a.data() + i, 8);
    std::memcpy(&wordB, b.data() + i, 8);
    if (!IsAsciiWord(wordA | wordB)) break;
    if (LowerAsciiWord(wordA) != LowerAsciiWord(wordB)) return false;
  }
  // Bytes equal so far fold alike, so both texts are at the same place of a letter.
  CaseFolder foldA, foldB;
  for (; i < a.size(); ++i)
    if (foldA.Next(static_cast<unsigned char>(a[i])) !=
        foldB.Next(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

size_t FindNoCase(std::string_view text, std::string_view find, size_t from) {
  if (find.empty()) return from <= text.size() ? from : std::string_view::npos;
  size_t match = std::string_view::npos;
  ForEachMatch(text, find, from, [&](size_t at) {
    match = at;
    return true;
  });
  return match;
}

size_t FindLastNoCase(std::string_view text, std::string_view find) {
  if (find.empty()) return text.size();
  size_t match = std::string_view::npos;
  ForEachMatch(text, find, 0, [&](size_t at) {
    match = at;
    return false;
  });
  return match;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string Capitalise(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
    result[0] = static_cast<char>(result[0] - ('a' - 'A'));
  return result;
}

}  // namespace zd
