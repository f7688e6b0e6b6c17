#include <gtest/gtest.h>

#include "browser/modFolderScan.h"

namespace zd {
namespace {

TEST(IsNeverListed, SystemNamesInAnyCaseAndNothingElse) {
  struct Case {
    const char* name;
    bool neverListed;
  } cases[] = {
      {"pagefile.sys", true},
      {"PAGEFILE.SYS", true},
      {"Win386.Swp", true},
      {"drvspace.bin", true},
      {".", true},
      {"..", true},
      {"pagefile.sy", false},  // a part of a listed name
      {"agefile.sys", false},
      {"pagefile.sys2", false},
      {"iosys.bi", false},
      {"game.nes", false},
      {"", false},
      {"pagefile sys", false},
      // The names stand in one text with spaces between them: a name that spans two of them
      // is found as well.
      {"OS977571.BIN pagefile.sys", true},
      {"iosys.bin pagefile.sys", false},
      {"a very long file name that is longer than every listed name together.nes", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsNeverListed(c.name), c.neverListed);
  }
}

}  // namespace
}  // namespace zd
