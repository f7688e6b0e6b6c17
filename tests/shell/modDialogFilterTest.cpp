/*
 * Tests ConvertDialogFilter, which turns "description|patterns" pairs into ";;"-joined filters
 * with space-separated patterns. "*.*" becomes "*", and an empty description takes its pattern as
 * the name.
 */
#include <gtest/gtest.h>

#include "shell/modDialogFilter.h"

namespace zd {
namespace {

TEST(ConvertDialogFilter, TurnsPipeFiltersIntoToolkitFilters) {
  struct Case {
    const char* filter;
    const char* converted;
  } cases[] = {
      {"Desc|*.a;*.b|All Files (*.*)|*.*|", "Desc (*.a *.b);;All Files (*)"},
      {"Skin Files (*.skn)|*.skn|All Files (*.*)|*.*", "Skin Files (*.skn);;All Files (*)"},
      {"Image files (*.bmp, *.gif, *.jpg)|*.bmp;*.gif;*.jpg|All files (*.*)|*.*|",
       "Image files (*.bmp *.gif *.jpg);;All files (*)"},
      {"Programs|*.exe;*.bat|", "Programs (*.exe *.bat *)"},
      {"|*.zip|", "*.zip (*.zip)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(ConvertDialogFilter(c.filter), c.converted);
  }
}

}  // namespace
}  // namespace zd
