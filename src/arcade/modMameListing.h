#pragma once
// Reading Mame's "-listfull" output: one game a line as short name, blanks and a quoted
// description. The header and any line of another shape are passed over; the devices Mame
// lists after its games are left out.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

struct MameGame {
  std::string name;         // the rom set's name ("pacman")
  std::string description;  // the title as Mame prints it, bytes as they stand (UTF-8)
  bool operator==(const MameGame&) const = default;
};

// A game of a MameGameList, its texts read in place.
struct MameGameView {
  std::string_view name;
  std::string_view description;
};

// Mame's games in order, their texts kept in one block (one after another, or where they lie in
// the listing or the cache file read) rather than two allocations a game: Mame knows some 45,000.
class MameGameList {
 public:
  MameGameList() = default;
  // A list that reads its games in `text`, at places given by AddInBlock.
  explicit MameGameList(std::string text) : block_(std::move(text)) {}
  MameGameList(std::initializer_list<MameGame> games);
  MameGameList(const std::vector<MameGame>& games);  // NOLINT: a list of games is one

  // Room for `games` games in all.
  void Reserve(size_t games) { places_.reserve(games); }
  // A game whose texts lie in the block at these places.
  void AddInBlock(size_t nameAt, size_t nameSize, size_t descriptionAt, size_t descriptionSize);
  // A game whose texts are copied to the block's end.
  void Add(std::string_view name, std::string_view description);
  void Clear();
  // The block the games' texts are read in.
  std::string_view Block() const { return block_; }

  size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  MameGameView operator[](size_t index) const {
    const Place& place = places_[index];
    const char* const block = block_.data();
    return {{block + place.nameAt, place.nameSize},
            {block + place.descriptionAt, place.descriptionSize}};
  }
  MameGameView front() const { return (*this)[0]; }
  MameGameView back() const { return (*this)[places_.size() - 1]; }

  // The games as texts of their own.
  operator std::vector<MameGame>() const;  // NOLINT: as a copy

  class const_iterator {
   public:
    using value_type = MameGameView;
    using difference_type = std::ptrdiff_t;
    const_iterator(const MameGameList* list, size_t at) : list_(list), at_(at) {}
    MameGameView operator*() const { return (*list_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    const MameGameList* list_;
    size_t at_;
  };
  using iterator = const_iterator;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, places_.size()}; }

  friend bool operator==(const MameGameList& a, const MameGameList& b);
  friend bool operator==(const MameGameList& a, const std::vector<MameGame>& b);

 private:
  struct Place {
    uint32_t nameAt;
    uint32_t nameSize;
    uint32_t descriptionAt;
    uint32_t descriptionSize;
  };
  std::string block_;
  std::vector<Place> places_;
};

// One line of the listing (without its line end): the game it names, or false when the line
// is not shaped `name blanks "description"`. The description runs to the line's last quote.
bool ParseMameLine(std::string_view line, MameGame& game);

// Every game of the listing in its order. Lines end in LF or CR LF; the last may have no end.
// Mame lists its games sorted by name and then its devices in an order of their own: the
// first name that sorts before the one above it begins the devices, which are not kept. The
// listing is read in one pass, and the list keeps it as its block: no text is copied out of it.
MameGameList ParseMameListing(std::string text);

// Mame's list of all its machines is a few MiB; a file far beyond that is no listing of Mame's,
// and reading it whole would cost its size in memory.
inline constexpr int64_t kLargestMameListing = int64_t{64} << 20;
// What the user is told about a listing beyond that size.
std::string MameListingTooLargeText(const std::string& path);
// The games of a listing file; nullopt when it does not exist. A file beyond
// kLargestMameListing is refused before anything is read: ZdError with MameListingTooLargeText.
std::optional<MameGameList> ReadMameListingFile(const std::string& path);

}  // namespace zd
