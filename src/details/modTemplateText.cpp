#include "details/modTemplateText.h"

#include <clocale>
#include <cmath>
#include <cstdint>

#include "shell/modTextCase.h"

namespace zd {
namespace {

// Writes a sign, a whole part and decimals the way the number patterns ask for.
std::string JoinParts(bool negative, std::uint64_t whole, std::string decimals, bool wholeIfZero,
                      std::string_view separator, bool separatorAlways) {
  std::string out;
  if (negative) out += '-';
  // With wholeIfZero false, a zero whole part would be left out, as in ",5". Both callers pass
  // true.
  if (whole != 0 || wholeIfZero) out += std::to_string(whole);
  if (!decimals.empty() || separatorAlways) {
    out += separator;
    out += decimals;
  }
  return out;
}

}  // namespace

void ReplaceToken(std::string& page, std::string_view token, std::string_view value) {
  if (token.empty()) return;
  std::size_t at = FindNoCase(page, token, 0);
  while (at != std::string::npos) {
    page.replace(at, token.size(), value);
    // The search resumes after the inserted value, so a value that contains the token is not
    // replaced again.
    at = FindNoCase(page, token, at + value.size());
  }
}

void RemoveMarkedBlock(std::string& page, std::string_view startMarker,
                       std::string_view endMarker) {
  std::size_t start = FindNoCase(page, startMarker);
  std::size_t end = FindNoCase(page, endMarker);
  // The first end marker found is used. The end marker itself stays in the page, since the erase
  // stops just before it.
  if (start == std::string::npos || end == std::string::npos || end < start) return;
  page.erase(start, end - start);
}

std::string FormatTwoDecimalsPattern(double value, std::string_view separator) {
  double hundredths = std::round(std::fabs(value) * 100.0);  // half away from zero
  auto count = static_cast<std::uint64_t>(hundredths);
  std::string decimals;
  // Trailing zero decimals are dropped: 2.5 gives 250 hundredths, part 50, decimals "5", so the
  // result is "2.5", while 4.0 gives "4".
  if (count % 100 != 0) {
    auto hundredthsPart = static_cast<int>(count % 100);
    decimals += static_cast<char>('0' + hundredthsPart / 10);
    if (hundredthsPart % 10 != 0) decimals += static_cast<char>('0' + hundredthsPart % 10);
  }
  // The sign is kept only when the rounded value is nonzero, so -0.001 gives "0", not "-0".
  return JoinParts(value < 0 && count != 0, count / 100, decimals, true, separator, false);
}

std::string FormatOneDecimal(double value, std::string_view separator) {
  // With halves to even, 0.25 gives 2.5 tenths, which rounds to 2, giving "0.2". 0.75 gives 7.5,
  // which rounds to 8, giving "0.8".
  double tenths = std::nearbyint(std::fabs(value) * 10.0);  // the default mode: halves to even
  auto count = static_cast<std::uint64_t>(tenths);
  std::string decimals = count % 10 != 0 ? std::to_string(count % 10) : "";
  return JoinParts(value < 0 && count != 0, count / 10, decimals, true, separator, false);
}

std::string LocaleDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  // Reads the conventions of the C locale currently set. A missing or empty decimal point falls
  // back to ".".
  if (conventions && conventions->decimal_point && *conventions->decimal_point)
    return conventions->decimal_point;
  return ".";
}

std::string FilePathToUrl(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  // A relative path gets an extra "/", so both "/a" and "a" produce three slashes after "file:".
  if (path.empty() || path.front() != '/') out += '/';
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // Every byte not listed above is encoded as two upper-case hex digits, including spaces and
      // UTF-8 bytes: a space becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace zd
