#pragma once
// Reading Mame's "-listfull" output: one game a line as short name, blanks and a quoted
// description. The header and any line of another shape are passed over; the devices Mame
// lists after its games are left out.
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

}  // namespace zd
