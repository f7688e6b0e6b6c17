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

bool HasSlash(std::string_view text) { return text.find('/') != std::string_view::npos; }

// The text up to the first "/": what a piece of the string is looked up by.
std::string_view KeyOfText(std::string_view text) { return text.substr(0, text.find('/')); }

size_t PieceCount(std::string_view fileName) {
  return static_cast<size_t>(std::count(fileName.begin(), fileName.end(), '|')) + 1;
}

// Reads ahead the place of the hash table that a coming entry will look at.
void PrefetchPlace(const void* place) { __builtin_prefetch(place, 1); }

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
}

void ItemSearchIndex::Rebuild(const std::vector<std::string>& fileNames) {
  Rebuild(fileNames.size(), [&](size_t i) -> std::string_view { return fileNames[i]; });
}

void ItemSearchIndex::Reserve(size_t entries) {
  entries_.reserve(entries);
  if (SlotCountFor(entries) > slots_.size()) Rehash(SlotCountFor(entries));
}

void ItemSearchIndex::Append(std::string_view fileName, int index) {
  started_ = true;
  const size_t first = entries_.size();
  AddName(fileName, index);
  if ((slotsTaken_ + entries_.size() - first) * 2 > slots_.size()) {
    Rehash(std::max(SlotCountFor(entries_.size()), slots_.size() * 2));  // links the new ones too
    return;
  }
  for (size_t entry = first; entry < entries_.size(); ++entry)
    Link(static_cast<uint32_t>(entry), HashNoCase(KeyOf(entries_[entry])));
}

void ItemSearchIndex::AddName(std::string_view fileName, int index) {
  // The pieces before each "|" in the name stand as they are; so does the last one when it
  // holds a "/", with the number after it.
  bool continued = false;
  for (size_t bar; (bar = fileName.find('|')) != std::string_view::npos; continued = true) {
    AddPiece(fileName.substr(0, bar), true, 0, continued);
    fileName.remove_prefix(bar + 1);
  }
  if (!HasSlash(fileName)) return AddPiece(fileName, false, index, continued);
  const size_t at = names_.size();
  AppendEntryText(names_, fileName, index);
  entries_.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(names_.size() - at), 0,
                      kNone, false, true, continued});
}

void ItemSearchIndex::AddPiece(std::string_view text, bool whole, int index, bool continued) {
  entries_.push_back({static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(text.size()),
                      index, kNone, false, whole, continued});
  names_.append(text);
}

std::string_view ItemSearchIndex::KeyOf(const Entry& entry) const {
  return entry.whole ? KeyOfText(NameOf(entry)) : NameOf(entry);
}

uint32_t ItemSearchIndex::FirstEntryOf(std::string_view key) const {
  const uint32_t next = lastFound_ + 1;  // kNone + 1 is the first piece
  if (next < entries_.size() && entries_[next].first && !entries_[next].whole &&
      EqualsNoCase(NameOf(entries_[next]), key)) {
    lastFound_ = next;
    return next;
  }
  const Slot* slot = SlotOf(key, HashNoCase(key));
  if (!slot) return kNone;
  lastFound_ = slot->entry;
  return slot->entry;
}

ItemSearchIndex::Match ItemSearchIndex::MatchOf(std::string_view fileName,
                                                Numbered numbered) const {
  // The string's matches start at the pieces of the name's first key that the whole name
  // matches, in the string's order.
  Match match;
  const std::string_view key = KeyOfText(fileName.substr(0, fileName.find('|')));
  for (uint32_t entry = FirstEntryOf(key); entry != kNone; entry = entries_[entry].nextSame) {
    if (!MatchesFrom(entry, fileName, match)) continue;
    if (numbered == Numbered::kAny || (!entries_[entry].continued && NumberAt(match) >= 0))
      return match;
  }
  return Match{};
}

bool ItemSearchIndex::MatchesFrom(uint32_t entry, std::string_view fileName, Match& match) const {
  uint32_t at = entry;
  // Each name piece before a "|" is a whole piece of the string...
  for (size_t bar; (bar = fileName.find('|')) != std::string_view::npos; ++at) {
    if (at >= entries_.size() || !PieceIs(entries_[at], fileName.substr(0, bar))) return false;
    fileName.remove_prefix(bar + 1);
  }
  // ...and the last one starts a piece, followed by "/".
  if (at >= entries_.size() || !PieceStartsWith(entries_[at], fileName)) return false;
  match = {entry, at, fileName.size()};
  return true;
}

bool ItemSearchIndex::PieceIs(const Entry& piece, std::string_view wanted) const {
  const std::string_view text = NameOf(piece);
  if (piece.whole) return EqualsNoCase(text, wanted);
  char number[16];
  const std::string_view digits(
      number,
      static_cast<size_t>(std::to_chars(number, number + sizeof number, piece.index).ptr - number));
  return wanted.size() == text.size() + 1 + digits.size() && wanted[text.size()] == '/' &&
         wanted.substr(text.size() + 1) == digits &&
         EqualsNoCase(wanted.substr(0, text.size()), text);
}

bool ItemSearchIndex::PieceStartsWith(const Entry& piece, std::string_view name) const {
  const std::string_view text = NameOf(piece);
  // A name piece holds no "/": only the name itself is followed by one.
  if (!piece.whole) return EqualsNoCase(text, name);
  return text.size() > name.size() && text[name.size()] == '/' &&
         EqualsNoCase(text.substr(0, name.size()), name);
}

int ItemSearchIndex::NumberAt(const Match& match) const {
  const Entry& piece = entries_[match.last];
  if (!piece.whole) return piece.index;
  return ParseIndex(NameOf(piece).substr(match.lastLength + 1));
}

bool ItemSearchIndex::ReplaceEntry(std::string_view findName, std::string_view newName, int index) {
  const Match match = MatchOf(findName, Numbered::kOnly);
  if (match.first == kNone) return false;
  const size_t replaced = match.last - match.first + 1;
  if (replaced == 1 && PieceCount(newName) == 1 && !HasSlash(newName)) {
    // A name and its number in place of one piece: its text is written over the old one
    // where it fits.
    Unregister(match.first);
    Entry& entry = entries_[match.first];
    if (newName.size() <= entry.nameLength) {
      names_.replace(entry.nameAt, newName.size(), newName);
    } else {
      entry.nameAt = static_cast<uint32_t>(names_.size());
      names_.append(newName);
    }
    entry.nameLength = static_cast<uint32_t>(newName.size());
    entry.index = index;
    entry.whole = false;
    Register(match.first);
    return true;
  }
  // The new name's pieces in place of the matched ones; the pieces after them move, so the
  // table is made again.
  std::vector<Entry> after(entries_.begin() + match.last + 1, entries_.end());
  entries_.resize(match.first);
  AddName(newName, index);
  entries_.insert(entries_.end(), after.begin(), after.end());
  lastFound_ = kNone;
  Rehash(SlotCountFor(entries_.size()));
  return true;
}

bool ItemSearchIndex::Contains(std::string_view fileName) const {
  return MatchOf(fileName, Numbered::kAny).first != kNone;
}

int ItemSearchIndex::Find(std::string_view fileName) const {
  const Match match = MatchOf(fileName, Numbered::kOnly);
  return match.first == kNone ? -1 : NumberAt(match);
}

std::string ItemSearchIndex::Text() const {
  if (!started_) return "";
  std::string text = "|";
  text.reserve(names_.size() + entries_.size() * 8);
  for (const Entry& entry : entries_) {
    if (entry.whole)
      text.append(NameOf(entry));
    else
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
        EqualsNoCase(KeyOf(entries_[slot.entry]), name))
      return &slot;
  }
}

void ItemSearchIndex::Register(uint32_t entry) {
  if ((slotsTaken_ + 1) * 2 > slots_.size()) {
    Rehash(std::max<size_t>(16, slots_.size() * 2));  // links every entry, this one too
    return;
  }
  Link(entry, HashNoCase(KeyOf(entries_[entry])));
}

void ItemSearchIndex::Link(uint32_t entry, uint64_t hash) {
  const std::string_view name = KeyOf(entries_[entry]);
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
    if (slot.hashTag != TagOf(hash) || !EqualsNoCase(KeyOf(entries_[slot.entry]), name)) continue;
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
  const std::string_view name = KeyOf(entries_[entry]);
  auto* slot = const_cast<Slot*>(SlotOf(name, HashNoCase(name)));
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
    hashes[entry] = HashNoCase(KeyOf(entries_[entry]));
  const size_t mask = slotCount - 1;
  for (size_t entry = 0; entry < entries_.size(); ++entry) {
    if (entry + kAhead < entries_.size()) PrefetchPlace(&slots_[hashes[entry + kAhead] & mask]);
    Link(static_cast<uint32_t>(entry), hashes[entry]);
  }
}

}  // namespace zd
