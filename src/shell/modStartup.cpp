/*
 * Makes the start-up and save-time decisions as small functions. They cover the command line, the
 * skin pointer, the list mode, the start folder and the Saturday notice-board question. File and
 * folder tests come in as callbacks, so most results depend only on their arguments; LocalToday
 * alone reads the clock. DecideSaturdayQuestion compares LastCheck with CheckDateText of the day,
 * so both must use the same date format.
 */
#include "shell/modStartup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "shell/TextLines.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

bool IsKnownSwitch(const std::string& word) {
  for (const char* known : {"--help", "-h", "--version", "--print-folders", "--silent", "--lomem"})
    if (word == known) return true;
  return false;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // The switches are looked for anywhere in the command line, as the program always has;
  // only the value of --home is left out, so a folder name cannot switch anything on.
  std::string searched;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // --home takes the next word whatever it looks like; a trailing --home sets the error and
    // leaves home empty.
    if (word == "--home") {
      if (i + 1 >= args.size()) {
        line.error = "--home needs a folder";
      } else {
        line.home = args[++i];
      }
      continue;
    }
    // "--home=" is seven characters, so "--home=/x" gives home "/x".
    if (word.rfind("--home=", 0) == 0) {
      line.home = word.substr(7);
      if (line.home.empty()) line.error = "--home needs a folder";
      continue;
    }
    if (word == "--help" || word == "-h") line.help = true;
    if (word == "--version") line.version = true;
    if (word == "--print-folders") line.printFolders = true;
    if (word == "--silent") line.silent = true;
    if (word == "--lomem") line.lowMemory = true;
    // A word starting with '-' that is not a known switch is recorded only when no error is set
    // yet, so the first one is reported; a lone "-" is let through.
    if (word.size() > 1 && word[0] == '-' && !IsKnownSwitch(word) && line.error.empty())
      line.error = "unknown switch " + word;
    // Each word is lowered and joined after a space; the slash switches below are found as
    // substrings, so a word such as "/SILENT" or a longer one containing "/lomem" also turns them
    // on.
    searched += " " + LowerForCompare(word);
  }
  if (searched.find("/silent") != std::string::npos) line.silent = true;
  if (searched.find("/lomem") != std::string::npos) line.lowMemory = true;
  return line;
}

std::string CommandLineHelp() {
  return "Usage: zephyrdeck [--home DIR] [/silent] [/lomem]\n"
         "A front end for console and arcade emulators.\n"
         "\n"
         "  --home DIR   keep settings, skins and databases in DIR\n"
         "  /silent      start without the splash window and start-up sound (also --silent)\n"
         "  /lomem       start without skin pictures in the windows (also --lomem)\n"
         "  --help       show this text\n"
         "  --version    show the version\n"
         "  --print-folders  show the program folder and where zd3x.ini goes, then end\n"
         "\n"
         "Without --home the program folder is $ZEPHYRDECK_HOME, else the program's own folder\n"
         "when it holds portable.txt, else $XDG_DATA_HOME/zephyrdeck.\n";
}

SkinPointer ResolveSkinPointer(const std::string& pointToSkin, const std::string& appDir,
                               const std::function<bool(const std::string&)>& fileExists) {
  if (!pointToSkin.empty() && fileExists(pointToSkin)) {
    // A split needs a slash with at least one character after it: "/a/b/Red.ini" gives folder
    // "/a/b/" and file "Red.ini", while "skins/" or a bare name falls back to the program folder.
    size_t slash = pointToSkin.find_last_of('/');
    if (slash != std::string::npos && slash + 1 < pointToSkin.size())
      return {pointToSkin.substr(0, slash + 1), pointToSkin.substr(slash + 1)};
  }
  return {appDir, "Visuals.ini"};
}

int ParseLastMode(const std::string& text) {
  // Blanks around the value are trimmed first, so " 4 " gives 4, while "3" or "" gives 1.
  const std::string_view value = TrimBlanks(text);
  if (value == "2") return 2;
  if (value == "4") return 4;
  return 1;
}

// Only 0 is changed; any other mode, 3 included, is written as its own number.
std::string LastModeText(int listMode) { return std::to_string(listMode == 0 ? 1 : listMode); }

std::string StartFolder(const std::string& lastFolder,
                        const std::function<bool(const std::string&)>& isFolder) {
  if (lastFolder.empty() || !isFolder(lastFolder)) return "";
  return lastFolder;
}

std::string CheckDateText(std::chrono::year_month_day date) {
  char text[16];
  // Month and day are padded to two digits and the year to four, in month-day-year order.
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
  return text;
}

SaturdayDecision DecideSaturdayQuestion(std::chrono::year_month_day today,
                                        const std::string& lastCheck) {
  SaturdayDecision decision;
  // On any other weekday both flags stay false.
  if (std::chrono::weekday(std::chrono::sys_days(today)) != std::chrono::Saturday) return decision;
  decision.recordDate = true;
  // Both sides are compared as lowered text, so a stored date without zero padding never matches
  // and the question is asked.
  decision.ask = LowerForCompare(lastCheck) != LowerForCompare(CheckDateText(today));
  return decision;
}

std::chrono::year_month_day LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
  localtime_r(&now, &local);
  return std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                     std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                     std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

}  // namespace zd
