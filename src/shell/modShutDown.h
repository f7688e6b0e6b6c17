#pragma once
// Leaving the program: the exit command's questions, ShutDown, and the busy wait that keeps
// the windows alive.
#include <functional>
#include <string>

#include "shell/AppState.h"
#include "shell/SoundEvents.h"

namespace zd {

// The windows ShutDown closes; the front end implements it with its real windows.
class WindowCloser {
 public:
  virtual ~WindowCloser() = default;
  // The object properties window, the help windows and the main window (whose unload saves).
  virtual void CloseMainWindows() = 0;
  // Every window still open.
  virtual void CloseAllWindows() = 0;
  virtual bool AnyWindowOpen() = 0;
};

// What the exit command may have to do with an edited skin.
struct ExitSkinActions {
  std::function<void()> saveSkinAs;                 // the Save Skin command (asks for a file)
  std::function<void()> saveSkinIntoProgramFolder;  // straight into the program's "Visuals.ini"
};

inline constexpr const char* kTextExitDuringAnimation =
    "Sorry, you can't exit at this time because window animation's taking place.\n\nWait for it to "
    "stop, then exit.";
inline constexpr const char* kTextConfirmExit = "Are you sure you want to exit?";
inline constexpr const char* kTextSaveChangedSkin =
    "You've changed the current skin's layout, but you haven't saved your changes.\n\nDo you wish "
    "to save the current layout?";

// The exit command's questions; true when the program should now shut down.
bool ConfirmExit(AppState& state, const ExitSkinActions& skin);

// Ends the program: empties the scratch folder (asking first, as DelTree does), closes the
// main windows once and plays the exit sound, then closes whatever is still open.
void ShutDown(AppState& state, WindowCloser& windows);

// Lets window events run until `milliseconds` have passed on the monotonic clock.
void WaitMilliseconds(AppState& state, int milliseconds);

}  // namespace zd
