/*
 * Joins the app's state to the HistoryStore kept in the program folder. Opening, recording and
 * reading each run inside RunStep, so a thrown error is reported under that step's name instead of
 * escaping. After opening, a store that was set aside is told of in a message naming both files.
 */
#include "history/modPlayHistory.h"

#include "shell/TextEncoding.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

std::string Filled(std::string text, const std::string& first, const std::string& second) {
  // Each placeholder is replaced once, %1 before %2.
  text.replace(text.find("%1"), 2, first);
  text.replace(text.find("%2"), 2, second);
  return text;
}

}  // namespace

std::string PlayHistoryPath(const AppState& state) {
  return AddBackslash(state.appDir) + kHistoryFileName;
}

std::unique_ptr<HistoryStore> OpenPlayHistory(AppState& state, HistoryOptions options) {
  std::unique_ptr<HistoryStore> store;
  RunStep(state, "modPlayHistory.OpenPlayHistory",
          [&] { store = std::make_unique<HistoryStore>(PlayHistoryPath(state), options); });
  // store stays null when the step threw, so callers then get nullptr.
  if (store && store->SetAside()) {
    // Any reason other than Newer gets the damaged text.
    const bool newer = store->SetAside()->reason == SetAsideStore::Reason::Newer;
    ShowMessage(state,
                Filled(newer ? kTextHistoryNewer : kTextHistoryDamaged,
                       ShownFileName(store->Path()), ShownFileName(store->SetAside()->path)),
                kMbOk | kMbExclamation);
  }
  return store;
}

void FinishPlay(LaunchRecord& launch, std::chrono::steady_clock::duration played,
                const ProcessState& end) {
  launch.secondsPlayed = std::chrono::duration_cast<std::chrono::seconds>(played).count();
  // An end by signal is stored as 128 plus the signal number, so SIGKILL (9) gives 137. A process
  // that still runs leaves exitStatus as it was.
  if (!end.running) launch.exitStatus = end.signalled ? 128 + end.signal : end.exitStatus;
}

void RecordPlay(AppState& state, HistoryStore* store, LaunchRecord& launch) {
  if (!store) return;
  RunStep(state, "modPlayHistory.RecordPlay", [&] {
    // The identity is hashed once and kept in the record, so recording the launch's end does not
    // read the rom again.
    if (launch.identity.sha1.empty())
      launch.identity = store->IdentifyFile(launch.path, launch.file);
    store->RecordLaunch(launch);
  });
}

PlayFacts PlayFactsOfFile(AppState& state, HistoryStore* store, const std::string& path,
                          const std::string& location) {
  PlayFacts facts;
  if (!store) return facts;
  RunStep(state, location, [&] {
    if (const std::optional<PlayedRom> rom = store->FindFile(path))
      facts = {rom->playCount, rom->secondsPlayed, rom->lastPlayed, rom->favourite};
  });
  return facts;
}

}  // namespace zd
