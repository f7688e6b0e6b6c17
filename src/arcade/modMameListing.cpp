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

std::vector<MameGame> ParseMameListing(std::string_view text) {
  std::vector<MameGame> games;
  games.reserve(text.size() / 48);
  std::string_view name;
  std::string_view description;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (SplitMameLine(text.substr(start, end - start), name, description)) {
      if (!games.empty() && name < games.back().name) break;
      // Made in its place: each text is allocated once, at its size.
      MameGame& game = games.emplace_back();
      game.name.assign(name);
      game.description.assign(description);
    }
    start = end + 1;
  }
  return games;
}

std::string MameListingTooLargeText(const std::string& path) {
  return "The Mame listing " + path +
         " is larger than 64 MiB, far more than Mame lists. It was not read.";
}

std::optional<std::vector<MameGame>> ReadMameListingFile(const std::string& path) {
  std::optional<std::string> text =
      ReadFileIfPresentUpTo(path, kLargestMameListing, MameListingTooLargeText(path));
  if (!text) return std::nullopt;
  return ParseMameListing(*text);
}

}  // namespace zd
