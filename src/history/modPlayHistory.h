#pragma once
// The program folder's play history as the front end, the launcher program and zdtool open
// it: a store that had to be set aside is told of in a message naming both files.
#include <chrono>
#include <memory>
#include <string>

#include "history/HistoryStore.h"
#include "history/PlayTexts.h"
#include "platform/modProcess.h"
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

// The launch's end: the time played, and how the emulator ended unless it still runs (no
// longer watched).
void FinishPlay(LaunchRecord& launch, std::chrono::steady_clock::duration played,
                const ProcessState& end);

// Writes a launch the launch told of, the rom identified first when the record has no
// identity yet (the record keeps it for the launch's end). A failure is reported and loses
// only this record.
void RecordPlay(AppState& state, HistoryStore* store, LaunchRecord& launch);

// What the store tells of the file at `path` (nothing known: none played); a failing read is
// reported under `location`.
PlayFacts PlayFactsOfFile(AppState& state, HistoryStore* store, const std::string& path,
                          const std::string& location);

}  // namespace zd
