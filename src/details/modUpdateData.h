#pragma once
// The update data refresh of the updates board and of `zdtool update-data`: the data file
// is downloaded, checked, and its [Updates] addresses are copied into "Zephyrdeck.ini".
#include <functional>
#include <string>

#include "shell/AppState.h"

namespace zd {

// What a download gives: the text on success, else why it failed. `aborted` is a download
// the program stopped itself (the board closed): nobody is told.
struct DownloadedText {
  bool ok = false;
  bool aborted = false;
  std::string text;
  std::string failure;
};

// Access type 0: the system's proxy settings; 1: a direct connection.
inline constexpr int kAccessSystem = 0;
inline constexpr int kAccessDirect = 1;

inline constexpr const char* kUpdateDataFileName = "Zephyrdeck Update Data.zdd";
inline constexpr const char* kTextPleaseWait = "Please wait, downloading data file...";
inline constexpr const char* kTextDownloadingDataFile = "Downloading data file...";
inline constexpr const char* kTextDataFileLoaded = "Data file successfully loaded!";
inline constexpr const char* kTextDataFileUnavailable =
    "Warning! The update data file was not available!";
inline constexpr const char* kTextDataUpdated = "Data was updated successfully!";
inline constexpr const char* kTextDataNotUpdated =
    "Data wasn't updated, because something went wrong.";
inline constexpr const char* kTextNoConnectionQuestion =
    "Note: You don't seem to have an internet connection, you need an active internet "
    "connection to view the board.\r\n\r\nYou'll probably be prompted by IE to dial up, or init "
    "your connection.\r\n\r\nDo you wish to continue?";

// Why a downloaded text is no data file ("" when it is one): a server's "file not found"
// page, or no [Updates] section (an error page, a captive portal's login page, garbage).
std::string DataFileFault(const std::string& text);

// Steps 3 to 5 of the refresh once the download has ended: a good data file is stored for a
// moment in the program folder, its four addresses are copied (a missing key, or a value that
// is no web address, is written empty) and "Data file successfully loaded!" goes to
// `showStatus`; otherwise the user is warned with the reason and "Zephyrdeck.ini" is left
// alone. An aborted download does neither. True when the addresses were copied.
bool FinishUpdateDataRefresh(AppState& state, const DownloadedText& download,
                             const std::function<void(const std::string&)>& showStatus);

// Before the board opens: offline (as `seemsOnline` tells), the user is asked whether to go on.
// Without an update service the board only says so: nothing to be online for, no question.
bool ConfirmUpdatesBoard(AppState& state, const std::function<bool()>& seemsOnline);

using TextDownloader = std::function<DownloadedText(const std::string& address, int accessType)>;
// The whole refresh, the download waited for: "Downloading data file...", the download of
// the data file's address, then FinishUpdateDataRefresh. Without an update service it says
// so and touches no network.
bool RunUpdateDataRefresh(AppState& state, int accessType, const TextDownloader& download,
                          const std::function<void(const std::string&)>& showStatus);

}  // namespace zd
