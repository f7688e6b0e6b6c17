/*
 * Checks ParseLoopCount against a table of texts, each read with a given decimal separator, where
 * every case gives the int16_t the text should yield or nullopt when it must be refused. The table
 * covers signs and blanks around a number, ties that go to the even neighbour, exponents, values
 * clamped to the 16-bit range and texts that are no plain decimal number.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sound/modLoopCount.h"

namespace zd {
namespace {

TEST(ParseLoopCount, RoundsHalvesToEvenClampsToSixteenBitsAndRefusesWhatIsNoNumber) {
  struct Case {
    std::string text;
    char separator;
    std::optional<int16_t> expected;
  };
  // Worked ties: "2.5" gives 2, "3.5" gives 4 and "-2.5" gives -2, each going to the even
  // neighbour. "1e400" is beyond any double yet still clamps to 32767, and "1e-400" comes to 0.
  const Case cases[] = {
      {"5", '.', 5},
      {"  7\t", '.', 7},
      {"+3", '.', 3},
      {"-1", '.', -1},
      {"0", '.', 0},
      {"2.5", '.', 2},
      {"3.5", '.', 4},
      {"-2.5", '.', -2},
      {"0.4", '.', 0},
      {".5", '.', 0},
      {"1.", '.', 1},
      {"1.5e1", '.', 15},
      {"25E-1", '.', 2},
      {"2,5", ',', 2},
      {"3,5", ',', 4},
      {"3.5", ',', 4},  // the point works whatever the locale
      {"100000", '.', 32767},
      {"32767.5", '.', 32767},
      {"-32768.5", '.', -32768},
      {"-40000", '.', -32768},
      {"1e400", '.', 32767},
      {"-1e400", '.', -32768},
      {"1e-400", '.', 0},
      {"-1e-400", '.', 0},
      {"1" + std::string(400, '0') + "e-1", '.', 32767},
      {"0.0000000000001e99999999999999999999", '.', 32767},
      {"abc", '.', std::nullopt},
      {"12abc", '.', std::nullopt},
      {"0x10", '.', std::nullopt},
      {"nan", '.', std::nullopt},
      {"inf", '.', std::nullopt},
      {"-inf", '.', std::nullopt},
      {"2,5", '.', std::nullopt},
      {"1 000", '.', std::nullopt},
      {"", '.', std::nullopt},
      {"-", '.', std::nullopt},
      {".", '.', std::nullopt},
      {"1e", '.', std::nullopt},
      {"e5", '.', std::nullopt},
      {"--1", '.', std::nullopt},
      {"1.2.3", '.', std::nullopt},
  };
  for (const Case& c : cases) {
    // The text is cut to 40 characters because one case is over 400 characters long.
    SCOPED_TRACE("\"" + c.text.substr(0, 40) + "\" with '" + c.separator + "'");
    EXPECT_EQ(ParseLoopCount(c.text, c.separator), c.expected);
  }
}

}  // namespace
}  // namespace zd
