/*
 * Reads and writes the value forms of skin files. ReadNumber trims blanks and tabs and accepts
 * only decimal spellings that strtod consumes entirely and that are finite; ReadRounded rounds
 * that number and checks a range, and the whole, long and boolean readers build on these two.
 * Colours are parsed by ParseColour and written as "#" followed by upper-case hexadecimal.
 */
#include "skin/SkinValues.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/modMiscFunctions.h"
#include "shell/modTextCase.h"
#include "skin/SkinObjects.h"

namespace zd {

namespace {

std::optional<double> ReadNumber(const std::string& text) {
  // Blank or tab-only text is no number; " 12.5\t" is trimmed to "12.5".
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  size_t last = text.find_last_not_of(" \t");
  std::string trimmed = text.substr(first, last - first + 1);
  // Hexadecimal, infinity and NaN spellings are not numbers here.
  if (trimmed.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(trimmed.c_str(), &end);
  // Text strtod stops inside, such as "1-2" (it ends at the dash), an exponent out of range, or a
  // non-finite result is rejected.
  if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int64_t> ReadRounded(const std::string& text, int64_t low, int64_t high) {
  std::optional<double> number = ReadNumber(text);
  if (!number) return std::nullopt;
  double rounded = std::nearbyint(*number);  // the default rounding mode: halves to even
  // The range is tested after rounding: for 16 bits 32767.4 reads as 32767, while 32767.6 rounds
  // to 32768 and is refused; 2.5 gives 2 and 3.5 gives 4.
  if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
    return std::nullopt;
  return static_cast<int64_t>(rounded);
}

}  // namespace

std::optional<int> ReadSkinWhole(const std::string& text) {
  auto value = ReadRounded(text, INT16_MIN, INT16_MAX);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<int32_t> ReadSkinLong(const std::string& text) {
  auto value = ReadRounded(text, INT32_MIN, INT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}

// The words are tried first; "1.5" or "-1" read as true, "0" and "0.0" as false, and other text as
// no value.
std::optional<bool> ReadSkinBoolean(const std::string& text) {
  if (EqualsNoCase(text, "True")) return true;
  if (EqualsNoCase(text, "False")) return false;
  std::optional<double> number = ReadNumber(text);
  if (!number) return std::nullopt;
  return *number != 0;
}

std::optional<uint32_t> ReadSkinColour(const std::string& text) {
  int32_t colour = ParseColour(text);
  // ParseColour's -1 means no colour, so the value 0xFFFFFFFF never comes back from this reader.
  if (colour == -1) return std::nullopt;
  return static_cast<uint32_t>(colour);
}

std::string WriteSkinBoolean(bool value) { return value ? "True" : "False"; }

std::string WriteSkinColour(uint32_t colour) {
  char text[16];
  // %X writes upper-case digits without leading zeros; 16 bytes hold "#", eight digits and the
  // terminator.
  std::snprintf(text, sizeof text, "#%X", colour);
  return text;
}

std::string WriteSkinFontSize(double points) {
  return std::to_string(static_cast<long>(std::nearbyint(points)));
}

// Divides in floating point and rounds: 1500 twips give 100 pixels, 22 twips (1.47) give 1.
int TwipsToPixels(int twips) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel));
}

// No rounding on the way back: 100 pixels give 1500 twips.
int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace zd
