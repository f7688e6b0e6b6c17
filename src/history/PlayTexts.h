#pragma once
// How the play history reads in the details pane, the header pages and zdtool.
#include <cstdint>
#include <string>

namespace zd {

inline constexpr char kTextToday[] = "today";
inline constexpr char kTextYesterday[] = "yesterday";
inline constexpr char kTextNeverPlayed[] = "never";
inline constexpr char kTextFavourite[] = "Favourite";

// What a page tells of a rom's play history.
struct PlayFacts {
  int playCount = 0;
  std::int64_t secondsPlayed = 0;
  std::int64_t lastPlayed = 0;  // seconds since 1970, 0 never
  bool favourite = false;
  std::int64_t now = 0;  // the time "today" is told by; 0 the clock's
};

// Hours and minutes: "0 min", "45 min", "2 h 05 min".
std::string FormatPlayTime(std::int64_t seconds);
// "today", "yesterday" or the day ("2024-01-31"), by the local calendar; "never" for 0.
std::string FormatLastPlayed(std::int64_t when, std::int64_t now);

}  // namespace zd
