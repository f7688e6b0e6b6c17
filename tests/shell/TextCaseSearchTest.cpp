#include <gtest/gtest.h>

#include <random>
#include <string>

#include "AllocationCount.h"
#include "shell/modMiscFunctions.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

constexpr size_t npos = std::string::npos;

// UTF-8 letters of the accented Latin range and their neighbours.
const std::string kEAcuteUpper = "\xC3\x89";  // É
const std::string kEAcuteLower = "\xC3\xA9";  // é
const std::string kTimes = "\xC3\x97";        // ×, no letter
const std::string kDivide = "\xC3\xB7";       // ÷
const std::string kThornUpper = "\xC3\x9E";   // Þ, the last capital that folds
const std::string kThornLower = "\xC3\xBE";   // þ

TEST(TextCaseSearch, FindsFirstAndLastIgnoringCase) {
  struct Case {
    const char* what;
    std::string text;
    std::string find;
    size_t from;
    size_t first;  // FindNoCase from `from`
    size_t last;   // FindLastNoCase
  };
  const Case cases[] = {
      {"ASCII in the middle", "Super Mario World", "MARIO", 0, 6, 6},
      {"ASCII at the start", "Mario Kart mario", "mario", 0, 0, 11},
      {"ASCII at the end", "kart MARIO", "Mario", 0, 5, 5},
      {"the whole text", "Zelda", "zELDA", 0, 0, 0},
      {"from past the first", "abcABCabc", "ABC", 1, 3, 6},
      {"from the last place", "abcABC", "abc", 3, 3, 3},
      {"from past the last place", "abcABC", "abc", 4, npos, 3},
      {"from the end", "abc", "c", 3, npos, 2},
      {"from past the end", "abc", "a", 4, npos, 0},
      {"no match", "Metroid", "Zelda", 0, npos, npos},
      {"needle longer than the text", "Mario", "Super Mario", 0, npos, npos},
      {"empty needle", "Mario", "", 0, 0, 5},
      {"empty needle from the end", "Mario", "", 5, 5, 5},
      {"empty needle past the end", "Mario", "", 6, npos, 5},
      {"empty needle in an empty text", "", "", 0, 0, 0},
      {"needle in an empty text", "", "a", 0, npos, npos},
      {"an accented capital", "Pok" + kEAcuteLower + "mon", "POK" + kEAcuteUpper + "MON", 0, 0, 0},
      {"an accented small letter", "CAF" + kEAcuteUpper + " " + kEAcuteUpper, kEAcuteLower, 0, 3,
       6},
      {"the last capital of the range", "x" + kThornUpper, kThornLower, 0, 1, 1},
      {"a sign is no letter", "1" + kTimes + "2", kDivide, 0, npos, npos},
      {"a sign matches itself", "1" + kTimes + "2", kTimes, 0, 1, 1},
      {"positions count bytes", kEAcuteUpper + "-Speed", "SPEED", 0, 3, 3},
      // A letter after a lone lead byte is read as the second byte of a character: no fold.
      {"a lead byte before a capital",
       "\xC3"
       "A",
       "\xC3"
       "a",
       0, npos, npos},
      {"a capital after a lead byte",
       "\xC3"
       "Aa",
       "a", 0, 2, 2},
      // Two lead bytes: the second ends the character, the byte after it folds again.
      {"two lead bytes", "\xC3\xC3\x89", "\xC3\xA9", 0, npos, npos},
      // A second byte folds with its lead byte, also where the search starts between them.
      {"searched from inside a character", kEAcuteUpper + kEAcuteUpper, "\xA9", 1, 1, 3},
      {"a folded second byte", "a\xC3\x89", "\x89", 2, npos, npos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FindNoCase(c.text, c.find, c.from), c.first);
    EXPECT_EQ(FindLastNoCase(c.text, c.find), c.last);
  }
}

TEST(TextCaseSearch, ComparesTextsOfAnyLengthIgnoringCase) {
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  const Case cases[] = {
      {"SUPER MARIO WORLD (EUROPE)", "super mario world (europe)", true},
      {"Super Mario World (Europe)", "Super Mario World (Europf)", false},
      {"ABCDEFGZ", "abcdefgz", true},     // the last letter of a word of eight
      {"@[`{@[`{", "`{@[`{@[", false},    // signs next to the letters
      {"abcdefgh@", "ABCDEFGH`", false},  // after a word of eight
      {"Pok" + kEAcuteLower + "mon " + kEAcuteUpper + "dition Rouge",
       "POK" + kEAcuteUpper + "MON " + kEAcuteLower + "DITION ROUGE", true},
      {"Twelve bytes" + kTimes, "TWELVE BYTES" + kDivide, false},
      {"", "", true},
      {"abc", "abcd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal);
    EXPECT_EQ(EqualsNoCase(c.b, c.a), c.equal);
  }
}

TEST(TextCaseSearch, FindsWhatTheFoldedWholeTextHolds) {
  // Short texts of letters, lead bytes and second bytes in every order: each search gives the
  // place the same search in the folded text gives, and each comparison what comparing the
  // folded texts gives.
  const std::string pieces[] = {"a", "A", "\xC3", "\x89", "\xA9", "\x97", "b", "|"};
  std::mt19937 random(38);
  auto text = [&](size_t most) {
    std::string out;
    for (size_t i = random() % (most + 1); i > 0; --i) out += pieces[random() % std::size(pieces)];
    return out;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string haystack = text(8), needle = text(3);
    const size_t from = random() % (haystack.size() + 2);
    SCOPED_TRACE(testing::PrintToString(haystack) + " " + testing::PrintToString(needle) +
                 " from " + std::to_string(from));
    const std::string folded = LowerForCompare(haystack), foldedNeedle = LowerForCompare(needle);
    ASSERT_EQ(FindNoCase(haystack, needle, from), folded.find(foldedNeedle, from));
    ASSERT_EQ(FindLastNoCase(haystack, needle), folded.rfind(foldedNeedle));
    // The same text with some letters' case turned, compared whole.
    std::string turned = haystack + haystack;
    for (char& c : turned)
      if (random() % 2 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
    ASSERT_EQ(EqualsNoCase(haystack + haystack, turned),
              LowerForCompare(haystack + haystack) == LowerForCompare(turned));
  }
}

TEST(TextCaseSearch, SearchesWithoutCopyingTheText) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "Some Game Title " + std::to_string(i) + " (Europe)|";
  const std::string needle = "SOME GAME TITLE 19999 (EUROPE)|";  // longer than a short string
  const size_t expected = text.rfind("Some Game Title 19999");
  const test::AllocationCount count;
  EXPECT_EQ(FindNoCase(text, needle), expected);
  EXPECT_EQ(FindNoCase(text, needle, expected), expected);
  EXPECT_EQ(FindLastNoCase(text, needle), expected);
  EXPECT_EQ(FindNoCase(text, "no such title in the list at all"), npos);
  EXPECT_EQ(FindLast(text, needle), expected + 1);
  EXPECT_EQ(count.Made(), 0u);
}

}  // namespace
}  // namespace zd
