#include "arcade/modMameListing.h"

#include "shell/modReplaceFile.h"

namespace zd {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

namespace {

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

void MameGameList::Compact() {
  size_t total = 0;
  for (const Place& place : places_) total += place.nameSize + place.descriptionSize;
  std::string block;
  block.reserve(total);
  for (Place& place : places_) {
    const size_t nameAt = block.size();
    block.append(block_, place.nameAt, place.nameSize)
        .append(block_, place.descriptionAt, place.descriptionSize);
    place = {static_cast<uint32_t>(nameAt), place.nameSize,
             static_cast<uint32_t>(nameAt + place.nameSize), place.descriptionSize};
  }
  block_ = std::move(block);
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

MameGameList ParseMameListing(std::string text) {
  MameGameList games(std::move(text));
  const std::string_view listing = games.Block();
  games.Reserve(listing.size() / 48);
  std::string_view name;
  std::string_view description;
  std::string_view lastName;
  size_t start = 0;
  while (start < listing.size()) {
    size_t end = listing.find('\n', start);
    if (end == std::string_view::npos) end = listing.size();
    if (SplitMameLine(listing.substr(start, end - start), name, description)) {
      if (!games.empty() && name < lastName) break;
      lastName = name;
      games.AddInBlock(static_cast<size_t>(name.data() - listing.data()), name.size(),
                       static_cast<size_t>(description.data() - listing.data()),
                       description.size());
    }
    start = end + 1;
  }
  // The listing is twice the size of its games' texts, devices and blanks included.
  games.Compact();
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
