/*
 * Checks that one list match fills the list-entry fields the same way in the details page and in
 * the header pages, and that with no match the list-entry block is removed. Each case runs the
 * same template through BuildDetailsPage and BuildHeaderPage and expects identical bytes from
 * both.
 */
#include <gtest/gtest.h>

#include "IdentifyFixtures.h"
#include "details/modDetailsPage.h"
#include "details/modHeaderPages.h"
#include "details/modListEntryFields.h"

namespace zd {
namespace {

// The list fields sit between the list_entry start and end markers, so the no-match case shows the
// block removed up to, but not including, the end marker. %dump% sits outside the block, so the
// dump verdict appears in every case.
constexpr char kTemplate[] =
    "<h1>%rom_name%</h1><!-- list_entry_start --><p>%title% (%year%, %publisher%) %serial% "
    "[%alt_title%] in %list%</p><!-- list_entry_end --><p>%dump%</p>";

// Adds an alternate title with angle brackets, which the expected pages show escaped as &lt; and
// &gt;.
ListMatch Smw() {
  ListMatch match = test::SmwListMatch();
  match.altTitle = "Super Mario World: Super Mario Bros. 4 <jp>";
  return match;
}

TEST(ListEntryFields, FillTheDetailsPageAndTheHeaderPages) {
  ListMatch bad = Smw();
  bad.badDump = true;
  struct Case {
    const char* name;
    std::optional<ListMatch> match;
    const char* expected;
  };
  const Case cases[] = {
      {"verified", Smw(),
       "<h1>SUPER MARIOWORLD</h1><!-- list_entry_start --><p>Super Mario World (Europe, Rev. A) "
       "(1991, Nintendo) SNSP-MW-NOE [Super Mario World: Super Mario Bros. 4 &lt;jp&gt;] in "
       "snes</p><!-- list_entry_end --><p>verified: matches snes smw</p>"},
      {"bad dump", bad,
       "<h1>SUPER MARIOWORLD</h1><!-- list_entry_start --><p>Super Mario World (Europe, Rev. A) "
       "(1991, Nintendo) SNSP-MW-NOE [Super Mario World: Super Mario Bros. 4 &lt;jp&gt;] in "
       "snes</p><!-- list_entry_end --><p>bad dump</p>"},
      {"no list holds it", std::nullopt,
       "<h1>SUPER MARIOWORLD</h1><!-- list_entry_end --><p>unknown dump</p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DetailsRequest request;
    request.romName = "SUPER MARIOWORLD";
    request.listMatch = c.match;
    EXPECT_EQ(BuildDetailsPage(kTemplate, request, DetailsContext{}), c.expected);
    // The header page gets the ROM name through a field list rather than a request, yet must give
    // the same bytes as the details page.
    std::vector<HeaderField> fields = {{"%rom_name%", "SUPER MARIOWORLD"}};
    EXPECT_EQ(BuildHeaderPage(kTemplate, "/web/", fields, c.match), c.expected);
  }
}

}  // namespace
}  // namespace zd
