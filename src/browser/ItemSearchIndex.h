#pragma once
// The database's search string of file names, "|name/index|name/index|...", searched without
// regard to case. Kept as its entries plus a hash table from each name (case folded) to the
// first entry of that name, so that finding, adding and renaming take constant time however
// many files a folder holds, with exactly the results a search of the whole string gives.
// The names share one block of memory: a folder of many files costs no allocation a file.
// A name holding "|" or "/" cuts the string at unusual places; then the plain string is kept
// and searched instead.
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
    // The entries first, then the table in one go; names are gone through once, as a long
    // list of records is mostly out of the cache.
    entries_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      const std::string_view name = nameOf(i);
      if (CutsTheString(name)) {
        // Such a name turns the whole list into the plain string.
        Clear();
        for (size_t j = 0; j < count; ++j) Append(nameOf(j), static_cast<int>(j));
        return;
      }
      AddEntry(name, static_cast<int>(i));
    }
    Rehash(SlotCountFor(count));
  }
  // Room for `entries` entries in all, so that adding them one by one does not grow the table.
  void Reserve(size_t entries);
  // Appends name + "/" + index + "|", starting an empty string with "|".
  void Append(std::string_view fileName, int index);
  // Rewrites the first entry that starts "|" + findName + "/" up to its closing "|" as
  // "|" + newName + "/" + index + "|"; false when there is none.
  bool ReplaceEntry(std::string_view findName, std::string_view newName, int index);

  bool IsEmpty() const { return plainMode_ ? plain_.empty() : !started_; }
  // Whether "|" + fileName + "/" occurs.
  bool Contains(std::string_view fileName) const;
  // The number after the first "|" + fileName + "/" up to the next "|"; -1 when there is no
  // such entry or what follows is not a number.
  int Find(std::string_view fileName) const;
  // The search string itself.
  std::string Text() const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Entry {
    uint32_t nameAt;
    uint32_t nameLength;
    int index;
    uint32_t nextSame = kNone;  // the next entry of the same name, kNone for the last
    bool first = false;         // no entry before it has its name
  };
  // A place of the hash table: the first entry of one name, with part of the name's hash.
  struct Slot {
    static constexpr uint32_t kFree = UINT32_MAX;
    static constexpr uint32_t kGone = UINT32_MAX - 1;  // held a name that was renamed away
    uint32_t entry = kFree;
    uint32_t hashTag = 0;
  };

  // A name holding "|" or "/".
  static bool CutsTheString(std::string_view name) {
    for (char c : name)
      if (c == '|' || c == '/') return true;
    return false;
  }
  // Room for `entries` names, the table at most half full.
  static size_t SlotCountFor(size_t entries);
  void AddEntry(std::string_view fileName, int index);
  // The first entry of `name`, or kNone. Names are mostly looked for in the order they were
  // added (a folder read again): the entry after the one found last is tried first.
  uint32_t FirstEntryOf(std::string_view name) const;
  std::string_view NameOf(const Entry& entry) const {
    return std::string_view(names_).substr(entry.nameAt, entry.nameLength);
  }
  // The slot holding `name`'s first entry, or nullptr.
  const Slot* SlotOf(std::string_view name, uint64_t hash) const;
  // Links an entry in under its name, keeping each name's entries in ascending order; Link
  // when the table has room and the name's hash is known.
  void Register(uint32_t entry);
  void Link(uint32_t entry, uint64_t hash);
  void Unregister(uint32_t entry);
  // A table of `slotCount` places (a power of two) holding every entry again.
  void Rehash(size_t slotCount);
  // Switches to searching the plain string.
  void UsePlainString();
  int FindInPlain(std::string_view fileName) const;

  bool started_ = false;
  std::string names_;  // every entry's name, one after another
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
  size_t slotsTaken_ = 0;  // names and gone places together
  mutable uint32_t lastFound_ = kNone;

  bool plainMode_ = false;
  std::string plain_;
};

}  // namespace zd
