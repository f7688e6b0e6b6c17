#include "sound/modLoopCount.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "shell/TextLines.h"

namespace zd {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at `at`, moving past them; false when there are none.
bool SkipDigits(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at > start;
}

// The decimal exponent of the number's first significant digit (123.4 → 3, 0.05 → -1),
// saturated far beyond any count; used only to tell an overflow from an underflow.
int64_t Magnitude(std::string_view mantissa, int64_t exponent) {
  const size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const size_t firstWhole = whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos)
    return exponent + static_cast<int64_t>(whole.size() - firstWhole);
  if (point == std::string_view::npos) return std::numeric_limits<int32_t>::min();
  const std::string_view fraction = mantissa.substr(point + 1);
  const size_t firstFraction = fraction.find_first_not_of('0');
  if (firstFraction == std::string_view::npos) return std::numeric_limits<int32_t>::min();
  return exponent - static_cast<int64_t>(firstFraction);
}

int16_t Clamped(double value) {
  const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
  if (rounded >= kLargestLoopCount) return kLargestLoopCount;
  if (rounded <= kSmallestLoopCount) return kSmallestLoopCount;
  return static_cast<int16_t>(rounded);
}

}  // namespace

std::optional<int16_t> ParseLoopCount(const std::string& text, char localeSeparator) {
  std::string number(TrimBlanks(text));
  for (char& c : number)
    if (c == localeSeparator) c = '.';
  // sign? digits* ("." digits*)? (e sign? digits)? with at least one digit before the exponent
  size_t at = 0;
  const bool negative = at < number.size() && number[at] == '-';
  if (at < number.size() && (number[at] == '-' || number[at] == '+')) ++at;
  const size_t mantissaStart = at;
  bool digits = SkipDigits(number, at);
  if (at < number.size() && number[at] == '.') {
    ++at;
    digits = SkipDigits(number, at) || digits;
  }
  if (!digits) return std::nullopt;
  const std::string_view mantissa =
      std::string_view(number).substr(mantissaStart, at - mantissaStart);
  int64_t exponent = 0;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    const bool negativeExponent = at < number.size() && number[at] == '-';
    if (at < number.size() && (number[at] == '-' || number[at] == '+')) ++at;
    const size_t exponentStart = at;
    if (!SkipDigits(number, at)) return std::nullopt;
    for (size_t i = exponentStart; i < at && exponent < 1'000'000'000; ++i)
      exponent = exponent * 10 + (number[i] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  if (at != number.size()) return std::nullopt;

  double value = 0;
  const auto error =
      std::from_chars(number.data() + mantissaStart, number.data() + number.size(), value).ec;
  if (error == std::errc::result_out_of_range) {
    if (Magnitude(mantissa, exponent) <= 0) return 0;  // far below one half
    return negative ? kSmallestLoopCount : kLargestLoopCount;
  }
  if (error != std::errc()) return std::nullopt;
  return Clamped(negative ? -value : value);
}

}  // namespace zd
