/*
 * Tests the text helpers for UTF-8 validation, Windows-1252 decoding and encoding, counting and
 * cutting by character, case-insensitive search, UTF-16 conversion and terminal escaping, mostly
 * through tables. Each table loop uses SCOPED_TRACE so that a failing row names its input.
 */
#include <gtest/gtest.h>

#include "shell/TextEncoding.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

// Valid sequences of one to four bytes sit beside malformed ones: a bare Windows-1252 byte, an
// overlong form, an encoded surrogate and a cut-off sequence. The NUL row is built with an
// explicit length because a plain literal would stop at the zero byte.
TEST(TextEncoding, TellsUtf8FromOtherBytes) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"plain", true},
      {"caf\xC3\xA9", true},
      {"\xE2\x82\xAC", true},          // euro sign
      {"\xF0\x9F\x8E\xAE", true},      // four bytes
      {"caf\xE9", false},              // Windows-1252 e acute
      {"\xC0\xAF", false},             // overlong slash
      {"\xED\xA0\x80", false},         // surrogate
      {"\xE2\x82", false},             // cut short
      {std::string("a\0b", 3), true},  // NUL is a character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
  }
}

TEST(TextEncoding, ReadsWindows1252AndWritesTheSameBytesBack) {
  FileText read = DecodeFileTextKeepingCodePage("Caf\xE9 \x80 \x93quoted\x94");
  EXPECT_TRUE(read.windows1252);
  EXPECT_EQ(read.text, "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D");

  // Every byte value survives the round trip, the undefined ones included.
  std::string all;
  // The input holds all 256 byte values, so it cannot be valid UTF-8 and must be decoded as
  // Windows-1252. Encoding it back with the flag set must then give the same bytes, including
  // values that the code page leaves undefined.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  FileText decoded = DecodeFileTextKeepingCodePage(all);
  ASSERT_TRUE(decoded.windows1252);
  EXPECT_TRUE(IsValidUtf8(decoded.text));
  EXPECT_EQ(EncodeFileText(decoded.text, true), all);
}

TEST(TextEncoding, FallsBackToUtf8WhenACharacterHasNoWindows1252Byte) {
  // A single character with no Windows-1252 byte makes the whole string stay UTF-8 rather than be
  // partly converted. With false, the text is written as UTF-8 even when every character could be
  // converted.
  std::string text = "Caf\xC3\xA9 \xE2\x98\x83";  // a snowman has no byte in Windows-1252
  EXPECT_EQ(EncodeFileText(text, true), text);
  EXPECT_EQ(EncodeFileText("Caf\xC3\xA9", true), "Caf\xE9");
  EXPECT_EQ(EncodeFileText("Caf\xC3\xA9", false), "Caf\xC3\xA9");
}

TEST(TextEncoding, CountsAndCutsCharactersNotBytes) {
  EXPECT_EQ(Utf8Length("a\xC3\xA9\xE2\x82\xAC"), 3u);
  EXPECT_EQ(Utf8Left("a\xC3\xA9\xE2\x82\xAC", 2), "a\xC3\xA9");
  EXPECT_EQ(Utf8Left("ab", 5), "ab");
}

TEST(TextCase, FoldsAsciiAndLatinLettersKeepingPositions) {
  EXPECT_TRUE(EqualsNoCase("VIDEO", "video"));
  EXPECT_TRUE(EqualsNoCase("\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89"));  // Été / éTÉ
  EXPECT_FALSE(EqualsNoCase("\xC3\x97", "\xC3\xB7"));                   // × is not ÷
  // The result is a byte offset. "É" takes two bytes and "-" one, so "Speed" starts at 3. A start
  // offset past the end gives npos.
  EXPECT_EQ(FindNoCase("\xC3\x89-Speed", "SPEED"), 3u);
  EXPECT_EQ(FindLastNoCase("a.B.c.b", "b"), 6u);
  EXPECT_TRUE(StartsWithNoCase("[Video]", "[VIDEO"));
  EXPECT_EQ(FindNoCase("abc", "a", 4), std::string::npos);
}

TEST(TextEncoding, Utf16PairsAndLoneSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(u"a\xD83D\xDC4B"), "a\xF0\x9F\x91\x8B");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC4B}), "\xEF\xBF\xBD");
}

TEST(TextEncoding, ControlCharactersAreEscapedForTerminals) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"/tmp/\x1B]2;malicious\x07\n", "/tmp/\\x1b]2;malicious\\x07\\n"},
      {"tab\there\rcr", "tab\\there\\rcr"},
      {std::string("nul\0del\x7F", 8), "nul\\x00del\\x7f"},
      {"csi \xC2\x9B"
       "31m",
       "csi \\u009b31m"},
      {"dir\\name with space;1.txt", "dir\\name with space;1.txt"},
      {"\xC3\xBC\xF0\x9F\x91\x8B", "\xC3\xBC\xF0\x9F\x91\x8B"},
      {"bad \xFF byte", "bad \\xff byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(EscapeControlCharacters(c.text), c.expected);
  }
}

}  // namespace
}  // namespace zd
