#pragma once
// The answer to "how many times is the sound played": a decimal number, with a point or the
// locale's decimal separator, an optional sign and exponent, rounded to a whole number
// (halves to the even one) and held to the 16-bit count's range.
#include <cstdint>
#include <optional>
#include <string>

namespace zd {

inline constexpr int16_t kLargestLoopCount = 32767;
inline constexpr int16_t kSmallestLoopCount = -32768;

// The count `text` stands for; nullopt when it is no decimal number ("abc", "12abc", "0x10",
// "nan", "inf"). Blanks around the number are allowed. Numbers beyond the range, however
// large ("1e400"), become the nearest end of it.
std::optional<int16_t> ParseLoopCount(const std::string& text, char localeSeparator = '.');

}  // namespace zd
