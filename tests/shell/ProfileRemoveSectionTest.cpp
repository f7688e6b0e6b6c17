// Removing a whole section from an INI text: its lines go, every other byte stays.
#include <gtest/gtest.h>

#include "shell/modPrivateProfile.h"

namespace zd {
namespace {

// Names match in any case, but only as whole names. A blank line after the section goes with it.
// When the section is last, the blank line before it goes too. Of two sections with the same name,
// only the first is removed.
TEST(ProfileRemoveSection, TakesTheSectionAndLeavesTheRestByteForByte) {
  struct Case {
    const char* what;
    std::string text;
    std::string section;
    std::string expected;
  } cases[] = {
      {"in the middle", "[A]\r\na=1\r\n\r\n[Gone]\r\nx=1\r\n\r\n[B]\r\nb=2\r\n", "Gone",
       "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"},
      {"the last one takes its blank lines along", "[A]\r\na=1\r\n\r\n[Gone]\r\nx=1\r\n", "gone",
       "[A]\r\na=1\r\n"},
      {"the first one", "[Gone]\r\nx=1\r\n[B]\r\nb=2\r\n", "GONE", "[B]\r\nb=2\r\n"},
      {"the only one", "[Gone]\r\nx=1\r\n", "Gone", ""},
      {"absent", "[A]\r\na=1\r\n", "Gone", "[A]\r\na=1\r\n"},
      {"only the first of two", "[Gone]\nx=1\n[Gone]\ny=2\n", "Gone", "[Gone]\ny=2\n"},
      {"a last line without its break", "[A]\na=1\n[Gone]\nx=1", "Gone", "[A]\na=1\n"},
      {"comments in it go along", "[Gone]\r\n; note\r\nx=1\r\n[B]\r\n", "Gone", "[B]\r\n"},
      {"a name that only starts alike", "[Gone2]\r\nx=1\r\n", "Gone", "[Gone2]\r\nx=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProfileRemoveSection(c.text, c.section), c.expected);
  }
}

}  // namespace
}  // namespace zd
