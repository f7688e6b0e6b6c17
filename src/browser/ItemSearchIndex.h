#pragma once
// The database's search string of file names, "|name/index|name/index|...", searched without
// regard to case. Kept as its pieces (the texts between two bars) plus a hash table from each
// piece's key (its text up to the first "/", case folded) to the first piece of that key, so
// that finding, adding and renaming take constant time however many files a folder holds,
// with exactly the results a search of the whole string gives. A piece is mostly one entry,
// a name and its number; a name holding "|" or "/" cuts the string at unusual places, and its
// pieces are kept as they stand, so that a name is found in them as the string's search would.
// The pieces' texts share one block of memory: a folder of many files costs no allocation a file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

class ItemSearchIndex {
 public:
  // The empty string: nothing loaded.
  void Clear();
  // "|" followed by name + "/" + position + "|" for every name.
  void Rebuild(const std::vector<std::string>& fileNames);
  // The same for `count` names that `nameOf(i)` gives, without a copy of them.
  template <typename NameOf>
  void Rebuild(size_t count, const NameOf& nameOf) {
    Clear();
    started_ = true;
    // The pieces first, then the table in one go; names are gone through once, as a long
    // list of records is mostly out of the cache.
    entries_.reserve(count);
    for (size_t i = 0; i < count; ++i) AddName(nameOf(i), static_cast<int>(i));
    Rehash(SlotCountFor(entries_.size()));
  }
  // Room for `entries` entries in all, so that adding them one by one does not grow the table.
  void Reserve(size_t entries);
  // Appends name + "/" + index + "|", starting an empty string with "|".
  void Append(std::string_view fileName, int index);
  // Rewrites the first entry that starts "|" + findName + "/" followed by a number up to its
  // closing "|" as "|" + newName + "/" + index + "|"; false when there is none.
  bool ReplaceEntry(std::string_view findName, std::string_view newName, int index);

  bool IsEmpty() const { return !started_; }
  // Whether "|" + fileName + "/" occurs.
  bool Contains(std::string_view fileName) const;
  // The number after the first "|" + fileName + "/" that a number follows up to the next "|";
  // -1 when there is none. A longer name that fileName + "/" starts ("PC/AT" for "PC") and
  // the end of a name holding "|" ("B" of "A|B") are passed over: each name finds its own.
  int Find(std::string_view fileName) const;
  // The search string itself.
  std::string Text() const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  // A piece of the string: a name and its number ("name/index"), the text being the name, or
  // (`whole`) a piece of a name that holds "|" or "/", the text being the whole piece.
  struct Entry {
    uint32_t nameAt;
    uint32_t nameLength;
    int index;
    uint32_t nextSame = kNone;  // the next piece of the same key, kNone for the last
    bool first = false;         // no piece before it has its key
    bool whole = false;
    bool continued = false;  // a piece after the first of its name
  };
  // Where a name is found: its pieces match the pieces `first` to `last`, the last one up to
  // `lastLength` bytes (followed by "/").
  struct Match {
    uint32_t first = kNone;
    uint32_t last = kNone;
    size_t lastLength = 0;
  };
  // A place of the hash table: the first piece of one key, with part of the key's hash.
  struct Slot {
    static constexpr uint32_t kFree = UINT32_MAX;
    static constexpr uint32_t kGone = UINT32_MAX - 1;  // held a name that was renamed away
    uint32_t entry = kFree;
    uint32_t hashTag = 0;
  };

  // Room for `entries` pieces, the table at most half full.
  static size_t SlotCountFor(size_t entries);
  // Adds the pieces of name + "/" + index at the end, without linking them in.
  void AddName(std::string_view fileName, int index);
  void AddPiece(std::string_view text, bool whole, int index, bool continued);
  // The first piece of `key`, or kNone. Names are mostly looked for in the order they were
  // added (a folder read again): the piece after the one found last is tried first.
  uint32_t FirstEntryOf(std::string_view key) const;
  // Where the string's search for "|" + fileName + "/" finds it: at its first place, or at the
  // first place that starts a name and a number follows.
  enum class Numbered { kAny, kOnly };
  Match MatchOf(std::string_view fileName, Numbered numbered) const;
  // Whether `fileName`'s pieces match the pieces from `entry` on; sets `match` when they do.
  bool MatchesFrom(uint32_t entry, std::string_view fileName, Match& match) const;
  // Whether `wanted` is the piece's whole text; whether `name` + "/" starts it.
  bool PieceIs(const Entry& piece, std::string_view wanted) const;
  bool PieceStartsWith(const Entry& piece, std::string_view name) const;
  // The number after the match up to the next "|", -1 when that is no number.
  int NumberAt(const Match& match) const;
  std::string_view NameOf(const Entry& entry) const {
    return std::string_view(names_).substr(entry.nameAt, entry.nameLength);
  }
  // A piece's key: its text up to the first "/".
  std::string_view KeyOf(const Entry& entry) const;
  // The slot holding `key`'s first piece, or nullptr.
  const Slot* SlotOf(std::string_view key, uint64_t hash) const;
  // Links an entry in under its name, keeping each name's entries in ascending order; Link
  // when the table has room and the name's hash is known.
  void Register(uint32_t entry);
  void Link(uint32_t entry, uint64_t hash);
  void Unregister(uint32_t entry);
  // A table of `slotCount` places (a power of two) holding every entry again.
  void Rehash(size_t slotCount);

  bool started_ = false;
  std::string names_;  // every entry's name, one after another
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
  size_t slotsTaken_ = 0;  // names and gone places together
  mutable uint32_t lastFound_ = kNone;
};

}  // namespace zd
