/*
 * Handles leaving the program. ConfirmExit asks the exit questions and may save an edited skin.
 * ShutDown sets the shutting-down flag, clears the scratch folder, then closes windows in up to
 * kMaxCloseRounds rounds. WaitMilliseconds runs host events until a deadline. The windowsClosed
 * flag in AppState means the main windows are closed and the exit sound played only while that
 * flag is still unset.
 */
#include "shell/modShutDown.h"

#include <chrono>
#include <thread>

#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modScratchCleanup.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

bool SameFolder(const std::string& a, const std::string& b) {
  return EqualsNoCase(AddBackslash(a), AddBackslash(b));
}

// Windows that refuse to close (a dialog vetoing its close) must not keep the program
// alive for ever.
constexpr int kMaxCloseRounds = 50;

}  // namespace

bool ConfirmExit(AppState& state, const ExitSkinActions& skin) {
  if (state.windowAnimation) {
    ShowMessage(state, kTextExitDuringAnimation, kMbOk | kMbExclamation);
    return false;
  }
  if (ShowMessage(state, kTextConfirmExit, kMbYesNo | kMbQuestion) != kIdYes) return false;
  if (state.bSkinChanged) {
    int answer = ShowMessage(state, kTextSaveChangedSkin, kMbYesNoCancel | kMbQuestion);
    if (answer == kIdCancel) return false;
    if (answer == kIdYes) {
      // A skin outside the program folder goes through Save Skin As, and one in the program folder
      // is saved there directly; when the matching action is empty nothing is saved, yet exit
      // still goes ahead.
      if (!SameFolder(state.SkinFolder, state.appDir)) {
        if (skin.saveSkinAs) skin.saveSkinAs();
      } else if (skin.saveSkinIntoProgramFolder) {
        skin.saveSkinIntoProgramFolder();
      }
    }
  }
  return true;
}

void ShutDown(AppState& state, WindowCloser& windows) {
  state.shuttingDown = true;
  // Asked once per shut-down: a window that is slow to close must not repeat the question.
  RunStep(state, "modMain.ShutDown", [&] { DeleteScratchFolderOnExit(state); });
  for (int round = 0; round < kMaxCloseRounds; ++round) {
    if (!state.windowsClosed) {
      windows.CloseMainWindows();
      state.windowsClosed = true;
      state.GetHost().PlaySoundEvent(kSoundEventShutdown);
    }
    windows.CloseAllWindows();
    if (!windows.AnyWindowOpen()) return;
    // Events run between rounds so closing windows can finish before AnyWindowOpen is asked again.
    state.GetHost().DoEvents();
    state.GetHost().DoEvents();
  }
}

void WaitMilliseconds(AppState& state, int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  // The do-while runs DoEvents at least once, even for zero or negative milliseconds; the 1 ms
  // sleep keeps the wait from spinning.
  do {
    state.GetHost().DoEvents();
    if (Clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (Clock::now() < end);
}

}  // namespace zd
