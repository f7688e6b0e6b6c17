#include "browser/ItemSearchIndex.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "shell/modTextCase.h"

namespace zd {

namespace {

// A stored index is a decimal number; anything else is no number.
int ParseIndex(std::string_view text) {
  int value = -1;
  if (text.empty()) return -1;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size()) return -1;
  return value;
}

void AppendEntryText(std::string& text, std::string_view fileName, int index) {
  char number[16];
  char* end = std::to_chars(number, number + sizeof number, index).ptr;
  text.append(fileName).append(1, '/').append(number, end);
}

std::string EntryText(std::string_view fileName, int index) {
  std::string entry;
  AppendEntryText(entry, fileName, index);
  return entry;
}

bool HasBar(std::string_view text) { return text.find('|') != std::string_view::npos; }
bool HasSlash(std::string_view text) { return text.find('/') != std::string_view::npos; }

// Reads ahead the place of the hash table that a coming entry will look at.
void PrefetchPlace(const void* place) { __builtin_prefetch(place, 1); }

// Eight ASCII bytes with their capitals in lower case, as CaseFolder gives them.
uint64_t LowerAsciiWord(uint64_t word) {
  constexpr uint64_t kEachByte = 0x0101010101010101ull;
  const uint64_t fromA = word + (0x80 - 'A') * kEachByte;      // high bit: byte >= 'A'
  const uint64_t pastZ = word + (0x80 - 'Z' - 1) * kEachByte;  // high bit: byte > 'Z'
  return word | ((fromA & ~pastZ & 0x8080808080808080ull) >> 2);
}

// A hash of the case-folded bytes: eight at a time while they are ASCII, one at a time
// elsewhere. Texts that fold alike are cut into the same pieces, so they hash alike.
uint64_t FoldedHash(std::string_view text) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  uint64_t hash = text.size() * kMultiplier;
  CaseFolder folder;
  for (size_t i = 0; i < text.size();) {
    uint64_t word = 0;
    if (!folder.AfterLead() && i + 8 <= text.size() &&
        (std::memcpy(&word, text.data() + i, 8), (word & 0x8080808080808080ull) == 0)) {
      hash = (hash ^ LowerAsciiWord(word)) * kMultiplier;
      hash ^= hash >> 29;
      i += 8;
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

uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

}  // namespace

size_t ItemSearchIndex::SlotCountFor(size_t entries) {
  size_t count = 16;
  while (count < 2 * entries + 2) count *= 2;
  return count;
}

void ItemSearchIndex::Clear() {
  lastFound_ = kNone;
  started_ = false;
  names_.clear();
  entries_.clear();
  slots_.clear();
  slotsTaken_ = 0;
  plainMode_ = false;
  plain_.clear();
}

void ItemSearchIndex::Rebuild(const std::vector<std::string>& fileNames) {
  Rebuild(fileNames.size(), [&](size_t i) -> std::string_view { return fileNames[i]; });
}

void ItemSearchIndex::Reserve(size_t entries) {
  entries_.reserve(entries);
  if (SlotCountFor(entries) > slots_.size()) Rehash(SlotCountFor(entries));
}

void ItemSearchIndex::Append(std::string_view fileName, int index) {
  if (!plainMode_ && CutsTheString(fileName)) UsePlainString();
  if (plainMode_) {
    if (plain_.empty()) plain_ = "|";
    AppendEntryText(plain_, fileName, index);
    plain_ += '|';
    return;
  }
  started_ = true;
  AddEntry(fileName, index);
  Register(static_cast<uint32_t>(entries_.size() - 1));
}

void ItemSearchIndex::AddEntry(std::string_view fileName, int index) {
  entries_.push_back(
      {static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(fileName.size()), index});
  names_.append(fileName);
}

uint32_t ItemSearchIndex::FirstEntryOf(std::string_view name) const {
  const uint32_t next = lastFound_ + 1;  // kNone + 1 is the first entry
  if (next < entries_.size() && entries_[next].first &&
      EqualsNoCase(NameOf(entries_[next]), name)) {
    lastFound_ = next;
    return next;
  }
  const Slot* slot = SlotOf(name, FoldedHash(name));
  if (!slot) return kNone;
  lastFound_ = slot->entry;
  return slot->entry;
}

bool ItemSearchIndex::ReplaceEntry(std::string_view findName, std::string_view newName, int index) {
  if (!plainMode_ && (HasBar(findName) || CutsTheString(newName))) UsePlainString();
  if (plainMode_) {
    std::string pattern = "|" + std::string(findName) + "/";
    size_t at = FindNoCase(plain_, pattern);
    if (at == std::string::npos) return false;
    size_t close = plain_.find('|', at + pattern.size());
    size_t end = close == std::string::npos ? plain_.size() : close + 1;
    plain_.replace(at, end - at, "|" + EntryText(newName, index) + "|");
    return true;
  }
  // No stored name holds "/", and what follows a name's "/" is its number: such a name is in
  // no entry.
  if (HasSlash(findName)) return false;
  const uint32_t renamed = FirstEntryOf(findName);
  if (renamed == kNone) return false;
  Unregister(renamed);
  Entry& entry = entries_[renamed];
  if (newName.size() <= entry.nameLength) {
    names_.replace(entry.nameAt, newName.size(), newName);
  } else {
    entry.nameAt = static_cast<uint32_t>(names_.size());
    names_.append(newName);
  }
  entry.nameLength = static_cast<uint32_t>(newName.size());
  entry.index = index;
  Register(renamed);
  return true;
}

bool ItemSearchIndex::Contains(std::string_view fileName) const {
  const bool cut = CutsTheString(fileName);
  if (plainMode_ || (cut && HasBar(fileName)))
    return FindNoCase(Text(), "|" + std::string(fileName) + "/") != std::string::npos;
  // A name holding "/" is in no entry: what follows a name's "/" is its number.
  if (cut) return false;
  return FirstEntryOf(fileName) != kNone;
}

int ItemSearchIndex::Find(std::string_view fileName) const {
  if (IsEmpty()) return -1;
  const bool cut = CutsTheString(fileName);
  if (plainMode_ || (cut && HasBar(fileName))) return FindInPlain(fileName);
  if (cut) return -1;
  const uint32_t entry = FirstEntryOf(fileName);
  return entry == kNone ? -1 : entries_[entry].index;
}

int ItemSearchIndex::FindInPlain(std::string_view fileName) const {
  std::string text = Text();
  std::string pattern = "|" + std::string(fileName) + "/";
  size_t at = FindNoCase(text, pattern);
  if (at == std::string::npos) return -1;
  size_t from = at + pattern.size();
  size_t close = text.find('|', from);
  return ParseIndex(std::string_view(text).substr(
      from, close == std::string::npos ? std::string::npos : close - from));
}

std::string ItemSearchIndex::Text() const {
  if (plainMode_) return plain_;
  if (!started_) return "";
  std::string text = "|";
  text.reserve(names_.size() + entries_.size() * 8);
  for (const Entry& entry : entries_) {
    AppendEntryText(text, NameOf(entry), entry.index);
    text += '|';
  }
  return text;
}

const ItemSearchIndex::Slot* ItemSearchIndex::SlotOf(std::string_view name, uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.entry == Slot::kFree) return nullptr;
    if (slot.entry != Slot::kGone && slot.hashTag == TagOf(hash) &&
        EqualsNoCase(NameOf(entries_[slot.entry]), name))
      return &slot;
  }
}

void ItemSearchIndex::Register(uint32_t entry) {
  if ((slotsTaken_ + 1) * 2 > slots_.size()) {
    Rehash(std::max<size_t>(16, slots_.size() * 2));  // links every entry, this one too
    return;
  }
  Link(entry, FoldedHash(NameOf(entries_[entry])));
}

void ItemSearchIndex::Link(uint32_t entry, uint64_t hash) {
  const std::string_view name = NameOf(entries_[entry]);
  const size_t mask = slots_.size() - 1;
  Slot* gone = nullptr;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.entry == Slot::kFree) {
      Slot& taken = gone ? *gone : slot;
      if (!gone) ++slotsTaken_;
      taken.entry = entry;
      taken.hashTag = TagOf(hash);
      entries_[entry].first = true;
      return;
    }
    if (slot.entry == Slot::kGone) {
      if (!gone) gone = &slot;
      continue;
    }
    if (slot.hashTag != TagOf(hash) || !EqualsNoCase(NameOf(entries_[slot.entry]), name)) continue;
    // A name met before: the entries of one name stay in ascending order, the first in front.
    if (entry < slot.entry) {
      entries_[slot.entry].first = false;
      entries_[entry].first = true;
      entries_[entry].nextSame = slot.entry;
      slot.entry = entry;
      return;
    }
    uint32_t before = slot.entry;
    while (entries_[before].nextSame != kNone && entries_[before].nextSame < entry)
      before = entries_[before].nextSame;
    entries_[entry].first = false;
    entries_[entry].nextSame = entries_[before].nextSame;
    entries_[before].nextSame = entry;
    return;
  }
}

void ItemSearchIndex::Unregister(uint32_t entry) {
  const std::string_view name = NameOf(entries_[entry]);
  auto* slot = const_cast<Slot*>(SlotOf(name, FoldedHash(name)));
  if (!slot) return;
  const uint32_t next = entries_[entry].nextSame;
  entries_[entry].nextSame = kNone;
  entries_[entry].first = false;
  if (slot->entry == entry) {
    slot->entry = next == kNone ? Slot::kGone : next;
    if (next != kNone) entries_[next].first = true;
    return;
  }
  for (uint32_t before = slot->entry; before != kNone; before = entries_[before].nextSame) {
    if (entries_[before].nextSame == entry) {
      entries_[before].nextSame = next;
      return;
    }
  }
}

void ItemSearchIndex::Rehash(size_t slotCount) {
  slots_.assign(slotCount, Slot{});
  slotsTaken_ = 0;
  for (Entry& entry : entries_) {
    entry.nextSame = kNone;
    entry.first = false;
  }
  // The hashes first, so that each entry's place is read ahead while earlier ones are linked:
  // a large table is mostly out of the cache.
  constexpr size_t kAhead = 16;
  std::vector<uint64_t> hashes(entries_.size());
  for (size_t entry = 0; entry < entries_.size(); ++entry)
    hashes[entry] = FoldedHash(NameOf(entries_[entry]));
  const size_t mask = slotCount - 1;
  for (size_t entry = 0; entry < entries_.size(); ++entry) {
    if (entry + kAhead < entries_.size()) PrefetchPlace(&slots_[hashes[entry + kAhead] & mask]);
    Link(static_cast<uint32_t>(entry), hashes[entry]);
  }
}

void ItemSearchIndex::UsePlainString() {
  lastFound_ = kNone;
  plain_ = Text();
  plainMode_ = true;
  started_ = false;
  names_.clear();
  entries_.clear();
  slots_.clear();
  slotsTaken_ = 0;
}

}  // namespace zd
