/*
 * Connects a clsPadInput reader to the main window through callbacks set in the constructor: a
 * read gate, a step handler, a command handler and a status notice. Steps and the page and accept
 * commands become synthetic key presses on the rom list's current view. The other commands go to
 * the navigation, the history, the header action or the program button. ApplySetting starts or
 * stops the reader from the stored setting, and the controllers window reruns it after each write.
 */
#include "app/frmMainPad.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "app/frmMain.h"
#include "app/frmMainHistory.h"
#include "app/frmMainNavigation.h"
#include "browser/clsRomListView.h"
#include "controller/frmControllers.h"
#include "shell/SettingTable.h"
#include "widgets/cGlCb.h"

namespace zd {

namespace {

void PressKey(QWidget& target, int key) { clsPadInput::PressKey(target, key); }

}  // namespace

// The reader is parented to this object, which is a child of the window, so both go when the
// window is destroyed.
frmMainPad::frmMainPad(AppState& state, frmMain& window)
    : QObject(&window),
      state_(state),
      window_(window),
      input_(new clsPadInput(state.appDir, this)) {
  input_->mainWindow = &window;
  // Checked before reading: false once the window has unloaded, as well as during a launch.
  input_->mayRead = [this] { return !state_.launch.launchInProgress && !window_.Unloaded(); };
  input_->mainStep = [this](PadDirection direction) { Step(direction); };
  input_->mainCommand = [this](PadCommand command) { Command(command); };
  input_->notice = [this](const std::string& text) { state_.GetHost().SetStatus(text); };
}

void frmMainPad::ApplySetting() {
  if (ReadYesNoSetting(state_, kSettingControllersEnabled))
    input_->Start();
  else if (input_->Running())
    input_->Stop();
}

void frmMainPad::AddToProgramMenu(QMenu& menu) {
  auto* entry = new QAction("Game &controllers...", &menu);
  entry->setObjectName("mnuProgramControllers");
  const QList<QAction*> entries = menu.actions();
  // Inserted before the second entry, so right after the first: Setup and Exit become Setup, Game
  // controllers, Exit. With one entry or none, the null position appends it.
  menu.insertAction(entries.size() > 1 ? entries[1] : nullptr, entry);
  // The window opens once the menu has closed.
  connect(entry, &QAction::triggered, this,
          [this] { QTimer::singleShot(0, this, [this] { ShowControllersWindow(); }); });
}

void frmMainPad::ShowControllersWindow() {
  frmControllers window(
      *input_, ReadYesNoSetting(state_, kSettingControllersEnabled),
      [this](bool on) {
        // ApplySetting runs only when the write reports success, so the reader follows what is
        // stored.
        if (WriteYesNoSetting(state_, kSettingControllersEnabled, on)) ApplySetting();
      },
      &window_);
  window.exec();
}

// The list moves as it does for the arrow keys.
void frmMainPad::Step(PadDirection direction) {
  // Read by the direction's integer value, so this order has to follow PadDirection's.
  static constexpr int kKeys[kPadDirectionCount] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                                                    Qt::Key_Right};
  // With no current view the step is dropped.
  if (QAbstractItemView* view = window_.lvwRoms()->CurrentView())
    PressKey(*view, kKeys[static_cast<int>(direction)]);
}

void frmMainPad::Command(PadCommand command) {
  QAbstractItemView* view = window_.lvwRoms()->CurrentView();
  switch (command) {
    case PadCommand::kPageUp:
      if (view) PressKey(*view, Qt::Key_PageUp);
      break;
    case PadCommand::kPageDown:
      if (view) PressKey(*view, Qt::Key_PageDown);
      break;
    case PadCommand::kAccept:
      if (view) PressKey(*view, Qt::Key_Return);
      break;
    case PadCommand::kBack:
      window_.Navigation().Navigator().BackAFolder();
      break;
    case PadCommand::kFavourite:
      // As Ctrl+D: roms only, the mark's entry says when.
      if (window_.Navigation().ListController().FavouriteAction()->isEnabled())
        window_.History().ToggleFavourite();
      break;
    case PadCommand::kHeaderPage:
      if (QAction* header = window_.Navigation().ListController().HeaderAction();
          header->isEnabled())
        header->trigger();
      break;
    case PadCommand::kProgramMenu:
      if (cGlCb* program = window_.Button("cGlCbProgram")) emit program->Click();
      break;
    case PadCommand::kNone:
      break;
  }
}

}  // namespace zd
