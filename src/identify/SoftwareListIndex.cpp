#include "identify/SoftwareListIndex.h"

#include <algorithm>
#include <tuple>

namespace zd {

IndexText SoftwareListIndex::AddText(std::string_view text) {
  IndexText place{static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size())};
  texts_.append(text);
  return place;
}

uint32_t SoftwareListIndex::AddEntry(const IndexEntry& entry) {
  entries_.push_back(entry);
  return static_cast<uint32_t>(entries_.size() - 1);
}

void SoftwareListIndex::AddHash(const IndexHash& hash) { hashes_.push_back(hash); }

void SoftwareListIndex::Rollback(const Mark& mark) {
  texts_.resize(mark.texts);
  entries_.resize(mark.entries);
  hashes_.resize(mark.hashes);
}

void SoftwareListIndex::Finish() {
  // Stable: where two lists hold the same data, the one read first stays first.
  std::stable_sort(hashes_.begin(), hashes_.end(), [](const IndexHash& a, const IndexHash& b) {
    return std::tie(a.crc32, a.size) < std::tie(b.crc32, b.size);
  });
  bySha1_.clear();
  for (uint32_t i = 0; i < hashes_.size(); ++i)
    if (hashes_[i].flags & kHashHasSha1) bySha1_.push_back(i);
  std::stable_sort(bySha1_.begin(), bySha1_.end(), [this](uint32_t a, uint32_t b) {
    return std::tie(hashes_[a].sha1, hashes_[a].entry) <
           std::tie(hashes_[b].sha1, hashes_[b].entry);
  });
}

std::string_view SoftwareListIndex::Text(IndexText text) const {
  return std::string_view(texts_).substr(text.offset, text.length);
}

ListMatch SoftwareListIndex::MatchOf(const IndexHash& hash, MatchedBy how) const {
  const IndexEntry& entry = entries_[hash.entry];
  ListMatch match;
  match.list = Text(entry.list);
  match.entry = Text(entry.name);
  match.title = Text(entry.description);
  match.year = Text(entry.year);
  match.publisher = Text(entry.publisher);
  match.serial = Text(entry.serial);
  match.altTitle = Text(entry.altTitle);
  match.badDump = (hash.flags & kHashBadDump) != 0;
  match.how = how;
  return match;
}

std::optional<ListMatch> SoftwareListIndex::Find(const RomDataDigest& digest) const {
  auto bySha1 = std::lower_bound(bySha1_.begin(), bySha1_.end(), digest.sha1,
                                 [this](uint32_t index, const std::array<uint8_t, 20>& sha1) {
                                   return hashes_[index].sha1 < sha1;
                                 });
  for (; bySha1 != bySha1_.end() && hashes_[*bySha1].sha1 == digest.sha1; ++bySha1)
    if (hashes_[*bySha1].size == static_cast<uint64_t>(digest.size))
      return MatchOf(hashes_[*bySha1], MatchedBy::kSha1);
  // A part of several roms has no SHA-1 of its own: its roms' CRC32 joined, and its size.
  auto byCrc =
      std::lower_bound(hashes_.begin(), hashes_.end(), digest,
                       [](const IndexHash& hash, const RomDataDigest& wanted) {
                         return std::tie(hash.crc32, hash.size) <
                                std::make_tuple(wanted.crc32, static_cast<uint64_t>(wanted.size));
                       });
  for (; byCrc != hashes_.end() && byCrc->crc32 == digest.crc32 &&
         byCrc->size == static_cast<uint64_t>(digest.size);
       ++byCrc)
    if (!(byCrc->flags & kHashHasSha1)) return MatchOf(*byCrc, MatchedBy::kCrc32AndSize);
  return std::nullopt;
}

bool SoftwareListIndex::Consistent() const {
  auto inside = [this](IndexText text) {
    return text.offset <= texts_.size() && text.length <= texts_.size() - text.offset;
  };
  for (const IndexEntry& entry : entries_)
    if (!inside(entry.list) || !inside(entry.name) || !inside(entry.description) ||
        !inside(entry.year) || !inside(entry.publisher) || !inside(entry.serial) ||
        !inside(entry.altTitle))
      return false;
  for (const IndexHash& hash : hashes_)
    if (hash.entry >= entries_.size()) return false;
  for (uint32_t index : bySha1_)
    if (index >= hashes_.size()) return false;
  return true;
}

}  // namespace zd
