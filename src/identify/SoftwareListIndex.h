#pragma once
// The entries of the software lists and DAT files on the machine, found by the hashes of a
// rom's data. Filled by the list reader (SoftwareListReader), kept in the program folder by
// SoftwareListCache; the tables are plain arrays so that the cache loads them in one read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "identify/RomIdentity.h"

namespace zd {

// A text of the index: a place in its one block of texts.
struct IndexText {
  uint32_t offset = 0;
  uint32_t length = 0;
};

// One entry (a software list's <software>, a DAT's <game> or <machine>).
struct IndexEntry {
  IndexText list;  // the list's name ("snes"), a DAT's header name
  IndexText name;  // the entry's short name ("smw"), a DAT's game name
  IndexText description;
  IndexText year;
  IndexText publisher;
  IndexText serial;
  IndexText altTitle;
};

// What a list says of the data of one part (a software list's <part>, all its roms in order)
// or one rom of a DAT.
struct IndexHash {
  std::array<uint8_t, 20> sha1{};
  uint32_t crc32 = 0;
  uint32_t entry = 0;
  uint64_t size = 0;
  uint8_t flags = 0;
  uint8_t unused[7] = {};
};
inline constexpr uint8_t kHashHasSha1 = 1;  // a single rom: its SHA-1 is the data's
inline constexpr uint8_t kHashBadDump = 2;  // the list marks a rom of it "baddump"

enum class MatchedBy { kSha1, kCrc32AndSize };

struct ListMatch {
  std::string list;
  std::string entry;
  std::string title;
  std::string year;
  std::string publisher;
  std::string serial;
  std::string altTitle;
  bool badDump = false;
  MatchedBy how = MatchedBy::kSha1;
};

class SoftwareListIndex {
 public:
  // Building: texts and entries as they are read, then each hash of the latest entry.
  IndexText AddText(std::string_view text);
  uint32_t AddEntry(const IndexEntry& entry);
  void AddHash(const IndexHash& hash);
  // Where the tables end now, and going back there: a list that breaks off leaves nothing.
  struct Mark {
    size_t texts = 0, entries = 0, hashes = 0;
  };
  Mark End() const { return {texts_.size(), entries_.size(), hashes_.size()}; }
  void Rollback(const Mark& mark);
  // Sorts the hashes for lookup; call once every list is in.
  void Finish();

  // The entry whose data the digest is: by SHA-1 where the list has one, else by CRC32 and
  // size (a part of several roms). The first list read wins where two lists hold the data.
  std::optional<ListMatch> Find(const RomDataDigest& digest) const;

  std::string_view Text(IndexText text) const;
  const std::vector<IndexEntry>& Entries() const { return entries_; }
  const std::vector<IndexHash>& Hashes() const { return hashes_; }

  // The tables as they are, for the cache (SoftwareListCache).
  std::string& TextBlock() { return texts_; }
  std::vector<IndexEntry>& EntryTable() { return entries_; }
  std::vector<IndexHash>& HashTable() { return hashes_; }
  std::vector<uint32_t>& Sha1Order() { return bySha1_; }
  const std::string& TextBlock() const { return texts_; }
  const std::vector<uint32_t>& Sha1Order() const { return bySha1_; }
  // Whether every place in the tables lies inside them (a cache read back is checked).
  bool Consistent() const;

 private:
  ListMatch MatchOf(const IndexHash& hash, MatchedBy how) const;

  std::string texts_;
  std::vector<IndexEntry> entries_;
  std::vector<IndexHash> hashes_;  // sorted by CRC32, then size
  std::vector<uint32_t> bySha1_;   // the hashes with a SHA-1, by SHA-1
};

}  // namespace zd
