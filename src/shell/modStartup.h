#pragma once
// The decisions the front end makes while it starts and when it saves its state: the
// command line, the skin pointer, the last list mode and folder, the Saturday question.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zd {

struct CommandLine {
  bool silent = false;        // "/silent" anywhere (any case), or --silent
  bool lowMemory = false;     // "/lomem" anywhere (any case), or --lomem
  bool help = false;          // --help or -h
  bool version = false;       // --version
  bool printFolders = false;  // --print-folders
  std::string home;           // --home DIR (or --home=DIR)
  std::string error;          // an unknown switch, or one that lacks its value; "" when fine
};

// Reads the words after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string CommandLineHelp();

// The active skin file: the folder (ending with "/") and the file name.
struct SkinPointer {
  std::string folder;
  std::string fileName;
};

// [PointTo] Skin of "Visuals.ini": a value naming an existing file points at that file;
// anything else gives the program folder's own "Visuals.ini".
SkinPointer ResolveSkinPointer(const std::string& pointToSkin, const std::string& appDir,
                               const std::function<bool(const std::string&)>& fileExists);

// [Preferences] Last Mode: "1", "2" or "4"; everything else means 1.
int ParseLastMode(const std::string& text);
// Last Mode as written at exit: a mode of 0 is written as 1.
std::string LastModeText(int listMode);

// The folder the rom list opens at in normal mode: Last Folder when it still is a folder,
// else "" (the My Computer level).
std::string StartFolder(const std::string& lastFolder,
                        const std::function<bool(const std::string&)>& isFolder);

// [Updates] LastCheck's form of a date: "MM-DD-YYYY".
std::string CheckDateText(std::chrono::year_month_day date);

struct SaturdayDecision {
  bool ask = false;         // ask whether to read the notice board
  bool recordDate = false;  // write today's date into LastCheck
};
// On a Saturday the question is asked unless LastCheck already holds today (compared as
// text, ignoring case); the date is recorded on every Saturday.
SaturdayDecision DecideSaturdayQuestion(std::chrono::year_month_day today,
                                        const std::string& lastCheck);

// Today's date in local time.
std::chrono::year_month_day LocalToday();

inline constexpr const char* kSaturdayQuestion =
    "It's Saturday, do you want to read the notice board for Zephyrdeck?";

}  // namespace zd
