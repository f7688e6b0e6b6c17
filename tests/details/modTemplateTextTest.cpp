/*
 * Table-driven checks of the text helpers that build pages: token replacement, removal of a marked
 * block, number formatting with a chosen decimal separator, and turning a file path into a file
 * URL.
 */
#include <gtest/gtest.h>

#include "details/modTemplateText.h"

namespace zd {
namespace {

TEST(ReplaceToken, ReplacesEveryOccurrenceIgnoringCaseAndNeverRescansInsertedValues) {
  struct Row {
    const char* page;
    const char* token;
    const char* value;
    const char* expected;
  };
  // Matching ignores case, and scanning resumes after each inserted value, so a value holding the
  // token is not replaced again. An empty token or a half token leaves the page as it is.
  const Row rows[] = {
      {"<b>%ROM_NAME%</b> %Rom_Name%", "%rom_name%", "Mario", "<b>Mario</b> Mario"},
      {"a %x% b", "%x%", "%x%", "a %x% b"},  // the value holds the token: inserted once
      {"%x%%x%", "%x%", "[%x%]", "[%x%][%x%]"},
      {"no token here", "%x%", "y", "no token here"},
      {"%x", "%x%", "y", "%x"},
      {"text", "", "y", "text"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.page);
    std::string page = row.page;
    ReplaceToken(page, row.token, row.value);
    EXPECT_EQ(page, row.expected);
  }
}

TEST(RemoveMarkedBlock, RemovesOnlyTheFirstCompleteBlockUpToTheEndMarker) {
  struct Row {
    const char* page;
    const char* expected;
  };
  // Removal runs from the start marker to the end marker and keeps the end marker. It needs both
  // markers, in that order, and touches only the first pair.
  const Row rows[] = {
      {"a<!--S-->shot<!--E-->b", "a<!--E-->b"},
      {"a<!--s-->shot<!--e-->b", "a<!--e-->b"},  // markers ignore case
      {"a<!--S-->shot b", "a<!--S-->shot b"},    // only the start marker
      {"a shot<!--E-->b", "a shot<!--E-->b"},    // only the end marker
      {"<!--S-->1<!--E--><!--S-->2<!--E-->", "<!--E--><!--S-->2<!--E-->"},
      {"<!--E-->x<!--S-->y", "<!--E-->x<!--S-->y"},  // end before start
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.page);
    std::string page = row.page;
    RemoveMarkedBlock(page, "<!--S-->", "<!--E-->");
    EXPECT_EQ(page, row.expected);
  }
}

TEST(FormatTwoDecimalsPattern, WritesAtMostTwoDecimalsAndAlwaysADigitBeforeTheSeparator) {
  struct Row {
    double value;
    const char* separator;
    const char* expected;
  };
  // Rounding to two places happens before trailing zeros are dropped, so 0.999 gives 1 and 0.005
  // gives 0.01. -0.001 rounds to 0 with no minus sign.
  const Row rows[] = {
      {2.0, ".", "2"},        {0.5, ".", "0.5"},    {1.25, ".", "1.25"}, {0.0, ".", "0"},
      {0.999, ".", "1"},      {0.005, ".", "0.01"}, {0.004, ".", "0"},   {12.1, ",", "12,1"},
      {1.0 / 3, ".", "0.33"}, {-1.5, ".", "-1.5"},  {-0.001, ".", "0"},  {1234.567, ".", "1234.57"},
      {0.02, ",", "0,02"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(FormatTwoDecimalsPattern(row.value, row.separator), row.expected);
  }
}

TEST(FormatOneDecimal, RoundsHalvesToEvenAndDropsTrailingZeros) {
  struct Row {
    double value;
    const char* expected;
  };
  // Per these rows, 12.25 gives 12.2, 12.75 gives 12.8, 0.05 gives 0 and 0.15 gives 0.2, while
  // 99.96 carries over into 100.
  const Row rows[] = {{12.0, "12"}, {12.25, "12.2"}, {12.75, "12.8"}, {0.04, "0"},
                      {0.05, "0"},  {0.15, "0.2"},   {99.96, "100"},  {3.14159, "3.1"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(FormatOneDecimal(row.value, "."), row.expected);
  }
}

TEST(FilePathToUrl, EncodesWhatWouldEndOrChangeAnAddress) {
  // Space, #, ? and % are percent-encoded, and a non-ASCII character is encoded byte by byte from
  // UTF-8, so é becomes %C3%A9.
  EXPECT_EQ(FilePathToUrl("/roms/My Game #1?.gif"), "file:///roms/My%20Game%20%231%3F.gif");
  EXPECT_EQ(FilePathToUrl("/a/100%.png"), "file:///a/100%25.png");
  EXPECT_EQ(FilePathToUrl("/a/é.png"), "file:///a/%C3%A9.png");
}

}  // namespace
}  // namespace zd
