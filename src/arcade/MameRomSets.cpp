#include "arcade/MameRomSets.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "shell/modTextCase.h"

namespace zd {
namespace {

template <typename Word>
inline uint64_t Load(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The `count` bytes (1 to 8) at `at` as a word, zero after them; read as words that overlap,
// so that no byte past them is touched.
[[gnu::always_inline]] inline uint64_t LoadUpTo8(const char* at, size_t count) {
  if (count == 8) return Load<uint64_t>(at);
  if (count >= 4) return Load<uint32_t>(at) | Load<uint32_t>(at + count - 4) << (8 * (count - 4));
  return static_cast<unsigned char>(at[0]) |
         uint64_t{static_cast<unsigned char>(at[count / 2])} << (8 * (count / 2)) |
         uint64_t{static_cast<unsigned char>(at[count - 1])} << (8 * (count - 1));
}

// Calls `use` with each eight bytes of a text that is not empty, lower-cased; the last word
// holds what is left, zero after it. Stops, and gives false, when `use` does.
template <typename Use>
[[gnu::always_inline]] inline bool ForEachLoweredWord(std::string_view text, const Use& use) {
  const char* at = text.data();
  size_t left = text.size();
  for (; left > 8; at += 8, left -= 8)
    if (!use(LowerAsciiWord(Load<uint64_t>(at)))) return false;
  return use(LowerAsciiWord(LoadUpTo8(at, left)));
}

[[gnu::always_inline]] inline uint32_t HashLowered(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = name.size() * kMultiplier;
  ForEachLoweredWord(name, [&hash](uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    return true;
  });
  return static_cast<uint32_t>(hash >> 32);
}

// Whether `lowered` (a stored name, lower-cased already) is `name` with its capitals
// lower-cased.
inline bool SameLowered(std::string_view lowered, std::string_view name) {
  if (lowered.size() != name.size()) return false;
  const char* stored = lowered.data();
  return ForEachLoweredWord(name, [&stored, end = stored + lowered.size()](uint64_t word) {
    const size_t count = std::min<size_t>(8, static_cast<size_t>(end - stored));
    const bool same = LoadUpTo8(stored, count) == word;
    stored += count;
    return same;
  });
}

}  // namespace

size_t MameRomSets::Place(std::string_view name, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.Free() || (slot.hash == hash && Holds(slot, name))) return at;
  }
}

void MameRomSets::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<size_t>(64, 2 * old.size()), Slot{});
  const size_t mask = slots_.size() - 1;
  // The names are all different: each goes to the first free slot from its hash's.
  for (const Slot& slot : old) {
    if (slot.Free()) continue;
    size_t at = slot.hash & mask;
    while (!slots_[at].Free()) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void MameRomSets::Add(std::string_view name) {
  if (name.empty() || name.size() > UINT16_MAX) return;
  // At most half the slots taken, so that a search soon meets a free one.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  const uint32_t hash = HashLowered(name);
  Slot& slot = slots_[Place(name, hash)];
  if (!slot.Free()) return;
  const size_t at = names_.size();
  slot = {static_cast<uint32_t>(at), hash, static_cast<uint16_t>(name.size())};
  names_.append(name);
  for (char& c : std::span(names_).subspan(at))
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  ++count_;
}

[[gnu::always_inline]] inline bool MameRomSets::Holds(std::string_view name, uint32_t hash) const {
  // Most games have no set: the search mostly ends at a free slot, after a few compared hashes.
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.Free()) return false;
    if (slot.hash == hash && Holds(slot, name)) return true;
  }
}

bool MameRomSets::Contains(std::string_view name) const {
  return count_ != 0 && !name.empty() && Holds(name, HashLowered(name));
}

std::vector<size_t> MameRomSets::GamesListed(const MameGameList& games) const {
  std::vector<size_t> listed;
  if (count_ == 0) return listed;
  for (size_t i = 0; i < games.size(); ++i) {
    const std::string_view name = games[i].name;
    if (!name.empty() && Holds(name, HashLowered(name))) listed.push_back(i);
  }
  return listed;
}

bool MameRomSets::Holds(const Slot& slot, std::string_view name) const {
  return SameLowered(std::string_view(names_.data() + slot.at, slot.size), name);
}

}  // namespace zd
