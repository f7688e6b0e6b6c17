#pragma once
// The names of the rom sets found in Mame's rom folders, to look Mame's games up by their short
// names in any letter case. The names are kept lower-cased, one after another in one block, and
// found through a table of their hashes: a folder of 10,000 sets is neither sorted nor made into
// 10,000 texts of their own, and a game is looked up without a folded copy of its name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/modMameListing.h"

namespace zd {

class MameRomSets {
 public:
  // A set's name, ASCII capitals lower-cased (Mame's names are ASCII); a name already there is
  // kept once, and an empty one or one over 65,535 bytes (no file's name) is left out.
  void Add(std::string_view name);
  // Whether a set is named `name`, its ASCII letters in any case.
  bool Contains(std::string_view name) const;
  // The games whose short name is a set's, in list order; each game's index in `games`.
  std::vector<size_t> GamesListed(const MameGameList& games) const;
  bool empty() const { return count_ == 0; }

 private:
  struct Slot {
    uint32_t at = 0;  // where the name starts in names_
    uint32_t hash = 0;
    uint16_t size = 0;  // its length; 0 marks a free slot
    bool Free() const { return size == 0; }
  };

  // Whether the slot holds `name` (in any case).
  bool Holds(const Slot& slot, std::string_view name) const;
  // Whether a name that is not empty, whose hash is given, is a set's.
  bool Holds(std::string_view name, uint32_t hash) const;
  // The slot holding the name, or the free slot where it belongs.
  size_t Place(std::string_view name, uint32_t hash) const;
  // Twice the room for names, every name placed again by the hash its slot keeps.
  void Grow();

  std::string names_;
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace zd
