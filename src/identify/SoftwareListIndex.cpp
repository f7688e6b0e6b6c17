/*
 * Builds the index in growing vectors (one text block, the entries, the hashes), sorts it for
 * lookup, or serves the same lookups from tables lying in a mapped cache file. Read picks where
 * the tables are: the mapped ones once UseMapped ran, else views over the vectors, so Find, Text
 * and MatchOf work the same on both. The build order is texts and entry first, then that entry's
 * hashes, then Finish once at the end. Find's binary searches rely on the two orders Finish sets.
 */
#include "identify/SoftwareListIndex.h"

#include <algorithm>
#include <tuple>

namespace zd {

// Texts share one string and a text is known by its place in it: "smw" added after 10 bytes gives
// {10, 3}.
IndexText SoftwareListIndex::AddText(std::string_view text) {
  IndexText place{static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size())};
  texts_.append(text);
  return place;
}

// The returned position is the number each hash of this entry stores in its entry field.
uint32_t SoftwareListIndex::AddEntry(const IndexEntry& entry) {
  entries_.push_back(entry);
  return static_cast<uint32_t>(entries_.size() - 1);
}

void SoftwareListIndex::AddHash(const IndexHash& hash) { hashes_.push_back(hash); }

// Shrinking to the marked sizes drops everything added since End was taken and keeps what came
// before.
void SoftwareListIndex::Rollback(const Mark& mark) {
  texts_.resize(mark.texts);
  entries_.resize(mark.entries);
  hashes_.resize(mark.hashes);
}

void SoftwareListIndex::Finish() {
  // Stable: where two lists hold the same data, the one read first stays first.
  std::stable_sort(hashes_.begin(), hashes_.end(), [](const IndexHash& a, const IndexHash& b) {
    // Hashes are ordered by CRC32 first, then size, which is the order of Find's second search.
    return std::tie(a.crc32, a.size) < std::tie(b.crc32, b.size);
  });
  // bySha1_ holds positions in hashes_, so it must be rebuilt after hashes_ is sorted. Equal
  // SHA-1s are ordered by entry number, and entries are numbered in reading order, so the earliest
  // list's entry comes first.
  bySha1_.clear();
  for (uint32_t i = 0; i < hashes_.size(); ++i)
    if (hashes_[i].flags & kHashHasSha1) bySha1_.push_back(i);
  std::stable_sort(bySha1_.begin(), bySha1_.end(), [this](uint32_t a, uint32_t b) {
    return std::tie(hashes_[a].sha1, hashes_[a].entry) <
           std::tie(hashes_[b].sha1, hashes_[b].entry);
  });
}

// Once a file is mapped, the vectors are empty and the mapped tables serve. Otherwise the views
// point into the vectors and hold only until those change again.
SoftwareListIndex::Tables SoftwareListIndex::Read() const {
  if (file_) return mapped_;
  return {texts_, TableOf(entries_), TableOf(hashes_), TableOf(bySha1_)};
}

// Assigning a fresh index first drops every built table and any earlier mapping. Keeping the file
// keeps the tables' bytes mapped for as long as the index lives.
void SoftwareListIndex::UseMapped(std::shared_ptr<const MappedFile> file, const Tables& tables) {
  *this = SoftwareListIndex();
  file_ = std::move(file);
  mapped_ = tables;
}

std::string_view SoftwareListIndex::Text(IndexText text) const {
  return Read().texts.substr(text.offset, text.length);
}

// Each field is copied out of the text block into a string of its own. The bad-dump flag comes
// from the matched hash, not from the entry.
ListMatch SoftwareListIndex::MatchOf(const Tables& tables, const IndexHash& hash,
                                     MatchedBy how) const {
  const IndexEntry entry = tables.entries[hash.entry];
  auto text = [&tables](IndexText place) {
    return std::string(tables.texts.substr(place.offset, place.length));
  };
  ListMatch match;
  match.list = text(entry.list);
  match.entry = text(entry.name);
  match.title = text(entry.description);
  match.year = text(entry.year);
  match.publisher = text(entry.publisher);
  match.serial = text(entry.serial);
  match.altTitle = text(entry.altTitle);
  match.badDump = (hash.flags & kHashBadDump) != 0;
  match.how = how;
  return match;
}

namespace {

// The first of `count` places for which `below` is false; `below` holds for a first part.
template <typename Below>
size_t FirstNotBelow(size_t count, Below below) {
  // A lower-bound binary search. For count 5 with below true at places 0 to 2: half 2 is below, so
  // first is 3 and count is 2; below(4) is false, so count is 1; below(3) is false, so count is 0;
  // the result is 3.
  size_t first = 0;
  while (count > 0) {
    const size_t half = count / 2;
    if (below(first + half)) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first;
}

}  // namespace

std::optional<ListMatch> SoftwareListIndex::Find(const RomDataDigest& digest) const {
  // The tables are read once so both searches look at the same tables.
  const Tables tables = Read();
  // The first search starts at the first SHA-1 not below the digest's. It walks the run of equal
  // SHA-1s and returns the first whose size also matches.
  const auto size = static_cast<uint64_t>(digest.size);
  for (size_t at = FirstNotBelow(
           tables.bySha1.size(),
           [&](size_t i) { return tables.hashes[tables.bySha1[i]].sha1 < digest.sha1; });
       at < tables.bySha1.size(); ++at) {
    const IndexHash hash = tables.hashes[tables.bySha1[at]];
    if (hash.sha1 != digest.sha1) break;
    if (hash.size == size) return MatchOf(tables, hash, MatchedBy::kSha1);
  }
  // A part of several roms has no SHA-1 of its own: its roms' CRC32 joined, and its size.
  const auto wanted = std::make_tuple(digest.crc32, size);
  for (size_t at = FirstNotBelow(tables.hashes.size(),
                                 [&](size_t i) {
                                   const IndexHash hash = tables.hashes[i];
                                   return std::tie(hash.crc32, hash.size) < wanted;
                                 });
       at < tables.hashes.size(); ++at) {
    const IndexHash hash = tables.hashes[at];
    if (hash.crc32 != digest.crc32 || hash.size != size) break;
    // Only hashes without a SHA-1 are taken here. A single rom with a SHA-1 that did not match
    // above is not found by its CRC32 alone.
    if (!(hash.flags & kHashHasSha1)) return MatchOf(tables, hash, MatchedBy::kCrc32AndSize);
  }
  return std::nullopt;
}

// Checks bounds only, not the order of the hashes or bySha1.
bool SoftwareListIndex::Consistent(const Tables& tables) {
  const size_t textSize = tables.texts.size();
  auto inside = [textSize](IndexText text) {
    // The offset is tested before the length is subtracted, so the sum cannot wrap. With 100 bytes
    // of text, {90, 20} fails because 20 is more than the 10 left.
    return text.offset <= textSize && text.length <= textSize - text.offset;
  };
  for (const IndexEntry& entry : tables.entries)
    if (!inside(entry.list) || !inside(entry.name) || !inside(entry.description) ||
        !inside(entry.year) || !inside(entry.publisher) || !inside(entry.serial) ||
        !inside(entry.altTitle))
      return false;
  for (const IndexHash& hash : tables.hashes)
    if (hash.entry >= tables.entries.size()) return false;
  for (uint32_t index : tables.bySha1)
    if (index >= tables.hashes.size()) return false;
  return true;
}

}  // namespace zd
