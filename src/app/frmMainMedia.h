#pragma once
// The main window's media side: the Media button and its menu `mnuMediaM`, which set the
// current rom's screenshot and sound. The main window owns one, made once its rom list and
// details pane exist.
#include <QObject>

#include "shell/AppState.h"
#include "sound/RomMediaCommands.h"

class QMenu;

namespace zd {

class frmMain;

class frmMainMedia : public QObject {
  Q_OBJECT

 public:
  frmMainMedia(AppState& state, frmMain& window);

  void cGlCbMedia_Click();
  // Greys the entries while the current entry has no database item.
  void UpdateMenu();

  QMenu& mnuMediaM() { return *mnuMediaM_; }
  RomMediaCommands& Commands() { return commands_; }

 private:
  frmMain& window_;
  QMenu* mnuMediaM_;
  RomMediaCommands commands_;
};

}  // namespace zd
