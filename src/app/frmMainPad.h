#pragma once
// The main window driven by a game controller: the D-pad and the left stick move the list's
// current row, the shoulders a page, A starts the row as Enter does, B goes back a folder,
// Y marks the rom a favourite, X opens its header page, Start the program menu. Nothing is
// read while a launch is under way, so the emulator alone gets the pads. The main window
// owns one, made once its parts exist; it starts at the load when the setting allows.
#include <QObject>

class QMenu;

#include "controller/clsPadInput.h"
#include "shell/AppState.h"

namespace zd {

class frmMain;

class frmMainPad : public QObject {
  Q_OBJECT

 public:
  frmMainPad(AppState& state, frmMain& window);

  // Reading on or off as [Controllers] Enabled says.
  void ApplySetting();
  clsPadInput& Input() { return *input_; }
  // "Game &controllers..." after Setup in the program menu: the controllers window.
  void AddToProgramMenu(QMenu& menu);
  void ShowControllersWindow();

 private:
  void Step(PadDirection direction);
  void Command(PadCommand command);

  AppState& state_;
  frmMain& window_;
  clsPadInput* input_;
};

}  // namespace zd
