#pragma once
// The entries of the software lists and DAT files on the machine, found by the hashes of a
// rom's data. Filled by the list reader (SoftwareListReader), kept in the program folder by
// SoftwareListCache; the tables are plain arrays, so that the index read back from the cache
// is the cache file itself, mapped into memory.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "identify/MappedFile.h"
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

// A table of the index where it lies: `count` records of T from `bytes`, which need not be
// aligned for T (a mapped cache file places its tables after texts of any length), so each
// record is copied out as it is read.
template <typename T>
struct IndexTable {
  const char* bytes = nullptr;
  size_t count = 0;

  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  T operator[](size_t index) const {
    T record;
    std::memcpy(&record, bytes + index * sizeof(T), sizeof(T));
    return record;
  }
  struct Iterator {
    const IndexTable* table;
    size_t index;
    T operator*() const { return (*table)[index]; }
    Iterator& operator++() {
      ++index;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index != other.index; }
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count}; }
};

template <typename T>
IndexTable<T> TableOf(const std::vector<T>& records) {
  return {reinterpret_cast<const char*>(records.data()), records.size()};
}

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

  // The tables, for the cache (SoftwareListCache) and a look through every entry.
  struct Tables {
    std::string_view texts;
    IndexTable<IndexEntry> entries;
    IndexTable<IndexHash> hashes;  // sorted by CRC32, then size
    IndexTable<uint32_t> bySha1;   // the hashes with a SHA-1, by SHA-1
  };
  Tables Read() const;
  IndexTable<IndexEntry> Entries() const { return Read().entries; }
  std::string_view TextBlock() const { return Read().texts; }
  // Reads the tables where they lie in `file` (a cache file read back) from now on, in place
  // of what was built; the index keeps the mapping. The tables must be Consistent.
  void UseMapped(std::shared_ptr<const MappedFile> file, const Tables& tables);
  // The tables are read from a cache file: the index is had again for the cost of a look.
  bool Mapped() const { return file_ != nullptr; }
  // Whether every place in the tables lies inside them (a cache read back is checked).
  static bool Consistent(const Tables& tables);

 private:
  ListMatch MatchOf(const Tables& tables, const IndexHash& hash, MatchedBy how) const;

  // What is built; empty once the mapped tables are used.
  std::string texts_;
  std::vector<IndexEntry> entries_;
  std::vector<IndexHash> hashes_;
  std::vector<uint32_t> bySha1_;
  // The cache file the tables are read from, when they are.
  std::shared_ptr<const MappedFile> file_;
  Tables mapped_;
};

}  // namespace zd
