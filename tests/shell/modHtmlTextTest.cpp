/*
 * Checks that HtmlEscape turns <, >, &, both quote marks and % into entities, and leaves other
 * characters unchanged.
 */
#include <gtest/gtest.h>

#include "shell/modHtmlText.h"

namespace zd {
namespace {

TEST(HtmlEscape, TurnsMarkupAndPercentIntoEntities) {
  EXPECT_EQ(HtmlEscape("<script>alert('x')</script> & \"%rom_name%\""),
            "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;&#37;rom_name&#37;&quot;");
  EXPECT_EQ(HtmlEscape("Zelda – Link's Awakening"), "Zelda – Link&#39;s Awakening");
}

}  // namespace
}  // namespace zd
