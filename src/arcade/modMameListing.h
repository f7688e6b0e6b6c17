#pragma once
// Reading Mame's "-listfull" output: one game a line as short name, blanks and a quoted
// description. The header and any line of another shape are passed over; the devices Mame
// lists after its games are left out.
#include <cstdint>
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

// One line of the listing (without its line end): the game it names, or false when the line
// is not shaped `name blanks "description"`. The description runs to the line's last quote.
bool ParseMameLine(std::string_view line, MameGame& game);

// Every game of the listing in its order. Lines end in LF or CR LF; the last may have no end.
// Mame lists its games sorted by name and then its devices in an order of their own: the
// first name that sorts before the one above it begins the devices, which are not kept.
std::vector<MameGame> ParseMameListing(std::string_view text);

// Mame's list of all its machines is a few MiB; a file far beyond that is no listing of Mame's,
// and reading it whole would cost its size in memory.
inline constexpr int64_t kLargestMameListing = int64_t{64} << 20;
// What the user is told about a listing beyond that size.
std::string MameListingTooLargeText(const std::string& path);
// The games of a listing file; nullopt when it does not exist. A file beyond
// kLargestMameListing is refused before anything is read: ZdError with MameListingTooLargeText.
std::optional<std::vector<MameGame>> ReadMameListingFile(const std::string& path);

}  // namespace zd
