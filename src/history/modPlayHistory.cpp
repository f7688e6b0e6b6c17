#include "history/modPlayHistory.h"

#include "shell/TextEncoding.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

std::string Filled(std::string text, const std::string& first, const std::string& second) {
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
  if (store && store->SetAside()) {
    const bool newer = store->SetAside()->reason == SetAsideStore::Reason::Newer;
    ShowMessage(state,
                Filled(newer ? kTextHistoryNewer : kTextHistoryDamaged,
                       ShownFileName(store->Path()), ShownFileName(store->SetAside()->path)),
                kMbOk | kMbExclamation);
  }
  return store;
}

}  // namespace zd
