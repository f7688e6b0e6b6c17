/*
 * Turns play-history numbers into the words shown for them: a duration in whole minutes, with
 * hours once it reaches an hour, and a last-played time as today, yesterday or a local date. Both
 * times are moved to local noon before they are compared, so their difference comes out near a
 * whole number of days.
 */
#include "history/PlayTexts.h"

#include <cstdio>
#include <ctime>

namespace zd {

namespace {

std::tm LocalDay(std::int64_t when) {
  const auto time = static_cast<std::time_t>(when);
  std::tm day{};
  localtime_r(&time, &day);
  day.tm_hour = 12;  // noon: a day is a day across a change of summer time
  day.tm_min = day.tm_sec = 0;
  // -1 lets mktime work out whether summer time is in force on that day.
  day.tm_isdst = -1;
  return day;
}

}  // namespace

std::string FormatPlayTime(std::int64_t seconds) {
  // Negative counts show as "0 min". For example, 7500 s is 125 minutes, which shows as "2 h 05
  // min".
  const std::int64_t minutes = seconds > 0 ? seconds / 60 : 0;
  char text[48];
  if (minutes < 60)
    std::snprintf(text, sizeof text, "%lld min", static_cast<long long>(minutes));
  else
    std::snprintf(text, sizeof text, "%lld h %02lld min", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
  return text;
}

std::string FormatLastPlayed(std::int64_t when, std::int64_t now) {
  if (when <= 0) return kTextNeverPlayed;
  std::tm played = LocalDay(when);
  std::tm today = LocalDay(now);
  // Between two noons the gap is a whole number of days, give or take the hour of a summer-time
  // change. For example, a 23-hour gap gives 0.958, which still counts as yesterday.
  const double days = std::difftime(std::mktime(&today), std::mktime(&played)) / 86400.0;
  // A later day, where days is -0.5 or less, falls through to the date.
  if (days > -0.5 && days < 0.5) return kTextToday;
  if (days >= 0.5 && days < 1.5) return kTextYesterday;
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &played);
  return text;
}

}  // namespace zd
