#pragma once
// The program folder's play history as the front end, the launcher program and zdtool open
// it: a store that had to be set aside is told of in a message naming both files.
#include <memory>
#include <string>

#include "history/HistoryStore.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr char kTextHistoryDamaged[] =
    "The play history %1 could not be read; it was set aside as %2 and a new one was started.";
inline constexpr char kTextHistoryNewer[] =
    "The play history %1 was written by a newer version of Zephyrdeck; it was set aside as %2 "
    "and a new one was started.";

std::string PlayHistoryPath(const AppState& state);

// Opens the store; failures go through the error report and give none.
std::unique_ptr<HistoryStore> OpenPlayHistory(AppState& state, HistoryOptions options = {});

}  // namespace zd
