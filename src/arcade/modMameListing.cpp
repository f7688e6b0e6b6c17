#include "arcade/modMameListing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "shell/modReplaceFile.h"

namespace zd {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The name and description of a line shaped `name blanks "description"`, as views into it.
bool SplitMameLine(std::string_view line, std::string_view& name, std::string_view& description) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t nameEnd = 0;
  while (nameEnd < line.size() && !IsBlank(line[nameEnd])) ++nameEnd;
  if (nameEnd == 0 || nameEnd == line.size()) return false;
  name = line.substr(0, nameEnd);
  if (name.find('"') != std::string_view::npos) return false;
  size_t open = nameEnd;
  while (open < line.size() && IsBlank(line[open])) ++open;
  if (open == line.size() || line[open] != '"') return false;
  const size_t close = line.rfind('"');
  if (close == open) return false;
  description = line.substr(open + 1, close - open - 1);
  return true;
}

}  // namespace

bool ParseMameLine(std::string_view line, MameGame& game) {
  std::string_view name;
  std::string_view description;
  if (!SplitMameLine(line, name, description)) return false;
  game.name.assign(name);
  game.description.assign(description);
  return true;
}

MameGameList::MameGameList(std::initializer_list<MameGame> games) {
  places_.reserve(games.size());
  for (const MameGame& game : games) Add(game.name, game.description);
}

MameGameList::MameGameList(const std::vector<MameGame>& games) {
  places_.reserve(games.size());
  for (const MameGame& game : games) Add(game.name, game.description);
}

void MameGameList::AddInBlock(size_t nameAt, size_t nameSize, size_t descriptionAt,
                              size_t descriptionSize) {
  places_.push_back({static_cast<uint32_t>(nameAt), static_cast<uint32_t>(nameSize),
                     static_cast<uint32_t>(descriptionAt), static_cast<uint32_t>(descriptionSize)});
}

void MameGameList::Add(std::string_view name, std::string_view description) {
  const size_t nameAt = block_.size();
  block_.append(name).append(description);
  AddInBlock(nameAt, name.size(), nameAt + name.size(), description.size());
}

void MameGameList::Clear() {
  block_.clear();
  places_.clear();
}

MameGameList::operator std::vector<MameGame>() const {
  std::vector<MameGame> games;
  games.reserve(size());
  for (const MameGameView game : *this)
    games.push_back({std::string(game.name), std::string(game.description)});
  return games;
}

namespace {

template <typename Games>
bool SameGames(const MameGameList& a, const Games& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].description != b[i].description) return false;
  return true;
}

}  // namespace

bool operator==(const MameGameList& a, const MameGameList& b) { return SameGames(a, b); }

bool operator==(const MameGameList& a, const std::vector<MameGame>& b) { return SameGames(a, b); }

namespace {

// The listing is read eight bytes at a time where eight bytes are left.
constexpr uint64_t kEachByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t LoadWord(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of each byte of `word` below `limit` (at most 0x80). The first byte marked is
// the first below it, and every byte below it is marked; a byte after one below it may be
// marked too.
uint64_t BytesBelow(uint64_t word, unsigned char limit) {
  return (word - kEachByte * limit) & ~word & kHighBits;
}

// The high bit of each byte of `word` that is not `c`.
uint64_t BytesOtherThan(uint64_t word, unsigned char c) {
  const uint64_t x = word ^ (kEachByte * c);
  return (((x & ~kHighBits) + ~kHighBits) | x) & kHighBits;
}

// The place of the first byte a mask of high bits marks, in a word read from memory.
size_t FirstMarked(uint64_t marks) { return static_cast<size_t>(std::countr_zero(marks)) / 8; }

bool EndsName(char c) { return IsBlank(c) || c == '\n' || c == '"'; }

// The end of a name starting at `at`: its first blank, line end or quote, or `end`. Only a byte
// up to the quote's code can end it, so eight bytes are passed over at once when none is.
const char* NameEnd(const char* at, const char* end) {
  for (; end - at >= 8; at += 8) {
    const uint64_t low = BytesBelow(LoadWord(at), '"' + 1);
    if (low == 0) continue;
    for (size_t i = FirstMarked(low); i < 8; ++i)
      if (EndsName(at[i])) return at + i;
  }
  while (at < end && !EndsName(*at)) ++at;
  return at;
}

// The first byte from `at` on that is no blank, or `end`. Blanks are spaces but for a rare tab.
const char* BlanksEnd(const char* at, const char* end) {
  for (; end - at >= 8; at += 8) {
    const uint64_t others = BytesOtherThan(LoadWord(at), ' ');
    if (others == 0) continue;
    at += FirstMarked(others);
    if (*at != '\t') return at;
    break;
  }
  while (at < end && IsBlank(*at)) ++at;
  return at;
}

// Whether `name` sorts before `last`, as their views compare; most pairs differ in their first
// eight bytes, compared as one number where eight bytes can be read.
bool SortsBefore(std::string_view name, std::string_view last, const char* end) {
  if (end - name.data() >= 8 && end - last.data() >= 8) {
    const size_t common = std::min({name.size(), last.size(), size_t{8}});
    const uint64_t kept = ~uint64_t{0} << (8 * (8 - common));
    const uint64_t a = __builtin_bswap64(LoadWord(name.data())) & kept;
    const uint64_t b = __builtin_bswap64(LoadWord(last.data())) & kept;
    if (a != b) return a < b;
    if (common < 8 || name.size() == 8 || last.size() == 8) return name.size() < last.size();
  }
  return name < last;
}

}  // namespace

MameGameList ParseMameListing(std::string text) {
  MameGameList games(std::move(text));
  const std::string_view listing = games.Block();
  games.Reserve(listing.size() / 48);
  // The listing is read once, line by line, and its games' texts are read where they lie.
  const char* const start = listing.data();
  const char* const end = start + listing.size();
  const char* at = start;
  std::string_view lastName;
  while (at < end) {
    // A game's line is shaped `name blanks "description"`: its name is up to the first blank,
    // and holds no quote; the description runs to the line's last quote.
    const char* const line = at;
    const char* const nameEnd = NameEnd(line, end);
    bool game = nameEnd > line && nameEnd < end && IsBlank(*nameEnd);
    const char* const open = game ? BlanksEnd(nameEnd, end) : nameEnd;
    game = game && open < end && *open == '"';
    const char* lineEnd = open;
    if (open < end && *open != '\n') {
      const void* found = std::memchr(open + 1, '\n', static_cast<size_t>(end - open - 1));
      lineEnd = found != nullptr ? static_cast<const char*>(found) : end;
    }
    at = lineEnd < end ? lineEnd + 1 : end;
    if (!game) continue;
    const char* close = lineEnd;
    do --close;
    while (*close != '"');
    if (close == open) continue;
    const std::string_view name(line, static_cast<size_t>(nameEnd - line));
    if (!games.empty() && SortsBefore(name, lastName, end)) break;
    lastName = name;
    games.AddInBlock(static_cast<size_t>(line - start), name.size(),
                     static_cast<size_t>(open + 1 - start), static_cast<size_t>(close - open - 1));
  }
  return games;
}

std::string MameListingTooLargeText(const std::string& path) {
  return "The Mame listing " + path +
         " is larger than 64 MiB, far more than Mame lists. It was not read.";
}

std::optional<MameGameList> ReadMameListingFile(const std::string& path) {
  std::optional<std::string> text =
      ReadFileIfPresentUpTo(path, kLargestMameListing, MameListingTooLargeText(path));
  if (!text) return std::nullopt;
  return ParseMameListing(std::move(*text));
}

}  // namespace zd
