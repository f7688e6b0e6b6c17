// The play history's tokens in the details page and the header pages of every shipped skin.
#include <gtest/gtest.h>

#include <ctime>

#include "DataFolders.h"
#include "TempDir.h"
#include "details/modDetailsPage.h"
#include "details/modHeaderPages.h"

namespace zd {
namespace {

// Noon of a day in the local calendar.
std::int64_t LocalNoon(int year, int month, int day) {
  // A tm_isdst of -1 lets mktime decide on daylight time itself, and noon, twelve hours from
  // either midnight, stays on the named day even when daylight time shifts the hour.
  std::tm noon{};
  noon.tm_year = year - 1900;
  noon.tm_mon = month - 1;
  noon.tm_mday = day;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  return std::mktime(&noon);
}

TEST(PlayTokens, ReplaceCountTimeLastPlayedAndFavourite) {
  const std::int64_t now = LocalNoon(2024, 5, 20);
  struct Case {
    const char* what;
    PlayFacts play;
    const char* page;
  };
  // PlayFacts here hold the count, seconds played, last played time, favourite flag and now; a
  // last played time of 0 prints "never", the same day "today", the day before "yesterday" and an
  // older day the date as year-month-day.
  const Case cases[] = {
      {"never played", {0, 0, 0, false, now}, "0|0 min|never|"},
      {"played today, a favourite",
       {3, 2 * 3600 + 5 * 60, now - 3600, true, now},
       "3|2 h 05 min|today|Favourite"},
      {"yesterday", {1, 59 * 60, LocalNoon(2024, 5, 19), false, now}, "1|59 min|yesterday|"},
      {"a day before",
       {12, 100 * 3600, LocalNoon(2024, 4, 30), true, now},
       "12|100 h 00 min|2024-04-30|Favourite"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // Tokens are replaced in whatever case they are written; hours are followed by two-digit
    // minutes, and a time under an hour has minutes only.
    std::string page = "%PLAY_COUNT%|%play_time%|%Last_Played%|%favourite%";
    ApplyPlayTokens(page, each.play);
    EXPECT_EQ(page, each.page);
  }
}

TEST(PlayTokens, EveryShippedSkinShowsThemInTheDetailsAndHeaderPages) {
  const std::int64_t now = LocalNoon(2024, 5, 20);
  // 3840 seconds played shows as "1 h 04 min", and a day before now as "yesterday".
  const PlayFacts played{7, 3600 + 60 * 4, now - 86400, true, now};
  const PlayFacts never{0, 0, 0, false, now};
  DetailsRequest request;
  request.fileName = "smw.smc";
  request.romName = "Super Mario World";
  request.sizeBytes = 524288;
  DetailsContext context;
  context.webFolder = "/home/ann/zd/web/";
  for (const char* folder : {"web/", "Skins/Ember/web/", "Skins/Daylight/web/"}) {
    for (const char* name :
         {kDetailsTemplate, "snes_header.htm", "genesis_header.htm", "gameboy_header.htm"}) {
      SCOPED_TRACE(std::string(folder) + name);
      const std::string text =
          test::ReadFile(std::string(ZD_SOURCE_DATA_DIR) + "/" + folder + name);
      // The details template goes through BuildDetailsPage with the facts set on the request; the
      // header pages go through BuildHeaderPage with no other data.
      auto build = [&](const PlayFacts& play) {
        if (name == std::string(kDetailsTemplate)) {
          request.play = play;
          return BuildDetailsPage(text, request, context);
        }
        return BuildHeaderPage(text, context.webFolder, {}, std::nullopt, play);
      };
      const std::string page = build(played);
      // ">7<" asks that the count stand alone between two tags.
      for (const char* shown : {">7<", "1 h 04 min", "yesterday", "Favourite"})
        EXPECT_NE(page.find(shown), std::string::npos) << shown;
      const std::string none = build(never);
      EXPECT_NE(none.find("never"), std::string::npos);
      EXPECT_EQ(none.find("Favourite"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace zd
