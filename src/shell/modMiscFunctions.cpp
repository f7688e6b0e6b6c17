/*
 * Small helpers for files, text and stored values, with every text comparison made through the
 * case-free search of modTextCase. The settings-string routines share one entry form,
 * "|name|=value;": SetSetting clears every entry of the name through RemoveSetting before
 * appending one, and GetSetting reads the first entry it finds. All number checks go through
 * IsNumberText, which accepts what strtod reads with only blanks around it.
 */
#include "shell/modMiscFunctions.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>

#include "shell/modPatterns.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

bool IsNumberText(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const char* begin = text.c_str() + first;
  char* end = nullptr;
  // strtod skips leading blanks itself and also reads forms such as "1e3", "inf", "nan" and
  // hexadecimal, so all of these count as numbers.
  std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

// Start of the first entry of `name` at or after `from`, or npos.
size_t FindEntry(const std::string& settings, const std::string& name, size_t from = 0) {
  return FindNoCase(settings, "|" + name + "|=", from);
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  struct stat info;
  // lstat does not follow links, so a link whose target is gone still counts as present; the exact
  // name is tried before any wildcard search.
  if (::lstat(path.c_str(), &info) == 0) return true;
  if (!HasWildcards(name)) return false;
  // Only the last part may hold wildcards; it is matched against each entry of its folder, which
  // is the current folder for a bare name.
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    std::string entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    if (MatchesWildcard(entryName, name)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

size_t FindLast(const std::string& text, const std::string& find) {
  if (find.empty()) return 0;
  size_t at = FindLastNoCase(text, find);
  // Positions count from 1, so 0 can mean absent: "b" in "abab" gives 4.
  return at == std::string::npos ? 0 : at + 1;
}

std::string ReplaceAll(const std::string& text, const std::string& find,
                       const std::string& replacement) {
  if (find.empty()) return text;
  std::string result = text;
  // Starting over after each replacement would never end when the replacement brings the
  // searched text back; such a replacement is done in one pass from left to right.
  bool restart = FindNoCase(replacement, find) == std::string::npos;
  size_t from = 0;
  for (size_t at; (at = FindNoCase(result, find, from)) != std::string::npos;) {
    result.replace(at, find.size(), replacement);
    // With restart the search begins again at 0, so text made by a replacement is searched too:
    // "aaaa" with "aa" replaced by "a" ends as "a", not "aa".
    from = restart ? 0 : at + replacement.size();
  }
  return result;
}

std::string RemoveSetting(const std::string& settings, const std::string& name) {
  std::string result = settings;
  for (size_t at; (at = FindEntry(result, name)) != std::string::npos;) {
    size_t close = result.find(';', at);
    // The entry is cut through its ";"; an entry without a closing ";" takes the rest of the
    // string with it.
    result.erase(at, close == std::string::npos ? std::string::npos : close - at + 1);
  }
  return result;
}

std::string SetSetting(std::string& settings, const std::string& name, const std::string& value) {
  settings = RemoveSetting(settings, name);
  // The ";" keeps the new entry apart from a last entry that lacks its close: "" becomes
  // ";|a|=1;".
  if (settings.empty() || settings.back() != ';') settings += ";";
  settings += "|" + name + "|=" + value + ";";
  return settings;
}

std::string GetSetting(const std::string& settings, const std::string& name) {
  size_t at = FindEntry(settings, name);
  if (at == std::string::npos) return "";
  // FindEntry matched "|name|=", so the first "=" after it belongs to this entry.
  size_t valueStart = settings.find('=', at) + 1;
  size_t close = settings.find(';', valueStart);
  return settings.substr(valueStart,
                         close == std::string::npos ? std::string::npos : close - valueStart);
}

bool IsColourText(const std::string& text) {
  std::string digits = (!text.empty() && text[0] == '#') ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 8) return false;
  return digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

int32_t ParseColour(const std::string& text) {
  if (!IsColourText(text)) return -1;
  std::string digits = text[0] == '#' ? text.substr(1) : text;
  // At most eight hex digits fit in 32 bits; the cast keeps them all, so a value with the top bit
  // set comes back negative.
  return static_cast<int32_t>(static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16)));
}

bool IsNumberInRange(const std::string& value, int16_t low, int16_t high) {
  if (!IsNumberText(value)) return false;
  double number = std::strtod(value.c_str(), nullptr);
  return number >= low && number <= high;
}

bool IsBooleanText(const std::string& value) {
  return value == "True" || value == "False" || IsNumberText(value);
}

std::optional<bool> ReadYesNo(const std::string& value) {
  if (value == "True") return true;
  if (value == "False") return false;
  if (!IsNumberText(value)) return std::nullopt;
  const double number = std::strtod(value.c_str(), nullptr);
  // A NaN, which strtod reads from "nan", gives no answer instead of yes.
  if (std::isnan(number)) return std::nullopt;
  return number != 0;
}

bool ReadYesNo(const std::string& value, bool otherwise) {
  return ReadYesNo(value).value_or(otherwise);
}

int DigitKeyFilter(int keyCode) {
  if (keyCode == 8 || keyCode == 9 || keyCode == 10 || keyCode == 13) return keyCode;
  if (keyCode >= '0' && keyCode <= '9') return keyCode;
  return 0;
}

void OpenWithShell(AppState& state, const std::string& address) {
  state.GetHost().OpenWithShell(address);
}

}  // namespace zd
