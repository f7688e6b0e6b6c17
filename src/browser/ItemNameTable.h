#pragma once
// The first record of each file name in any case, taken from the records themselves: what the
// search index finds for a name as long as no name holds "|" (which cuts the index's string at
// places of its own). Made in one pass of hashing, without the index's copy of the names, for
// a list that is searched name by name once after it is loaded.
#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/modTextCase.h"

namespace zd {

class ItemNameTable {
 public:
  // Made from `count` names that `nameOf(i)` gives; false, and left empty, when a name holds
  // "|".
  template <typename NameOf>
  bool Build(size_t count, const NameOf& nameOf) {
    slots_.assign(SlotCountFor(count), Slot{});
    first_.assign(count, false);
    nextFound_ = 0;
    for (size_t i = 0; i < count; ++i) {
      const std::string_view name = nameOf(i);
      if (name.find('|') != std::string_view::npos) {
        Clear();
        return false;
      }
      const uint64_t hash = HashNoCase(name);
      Slot* slot = Place(name, hash, nameOf);
      if (slot->record != kFree) continue;
      *slot = {static_cast<uint32_t>(i), TagOf(hash)};
      first_[i] = true;
    }
    return true;
  }

  void Clear() {
    slots_.clear();
    first_.clear();
  }
  bool IsEmpty() const { return slots_.empty(); }

  // The first record whose name is `name` in any case, -1 when there is none. `nameOf` gives
  // the names the table was made from. Names are mostly looked for in the order of their
  // records (a list written back as it was read): the record after the one found last is
  // tried first, and needs no hash.
  template <typename NameOf>
  int Find(std::string_view name, const NameOf& nameOf) {
    if (slots_.empty()) return -1;
    if (nextFound_ < first_.size() && first_[nextFound_]) {
      const std::string_view next = nameOf(nextFound_);
      if (next == name || EqualsNoCase(next, name)) return static_cast<int>(nextFound_++);
    }
    const Slot* slot = Place(name, HashNoCase(name), nameOf);
    if (slot->record == kFree) return -1;
    nextFound_ = slot->record + size_t{1};
    return static_cast<int>(slot->record);
  }

 private:
  static constexpr uint32_t kFree = UINT32_MAX;
  struct Slot {
    uint32_t record = kFree;
    uint32_t hashTag = 0;
  };

  static size_t SlotCountFor(size_t names) {
    size_t count = 16;
    while (count < 2 * names + 2) count *= 2;
    return count;
  }
  static uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

  // The slot holding `name`, or the free slot where it belongs.
  template <typename NameOf>
  Slot* Place(std::string_view name, uint64_t hash, const NameOf& nameOf) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.record == kFree ||
          (slot.hashTag == TagOf(hash) && EqualsNoCase(nameOf(slot.record), name)))
        return &slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<bool> first_;  // each record: no record before it has its name
  size_t nextFound_ = 0;
};

}  // namespace zd
