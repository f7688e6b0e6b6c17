/*
 * Builds the Media button's menu and connects it to the current rom's media commands. Each visible
 * entry runs the RomMediaCommands member at the same position as its entry in kMediaMenuEntries.
 * The entries are greyed while there is no current item, checked again each time the menu shows.
 */
#include "app/frmMainMedia.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

#include "app/frmMain.h"
#include "app/frmMainDetails.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"

namespace zd {

namespace {

char LocaleDecimalSeparator() {
  const QString separator = QLocale().decimalPoint();
  // Only a one-character ASCII separator is kept; anything else falls back to '.', so a locale
  // using ',' gives ',' while a multi-character or non-ASCII separator gives '.'.
  return separator.size() == 1 && separator[0].unicode() < 0x80 ? separator[0].toLatin1() : '.';
}

}  // namespace

frmMainMedia::frmMainMedia(AppState& state, frmMain& window)
    : QObject(&window),
      window_(window),
      mnuMediaM_(new QMenu(&window)),
      commands_(state, window.RomListState(), [&window] { window.Details().ShowCurrentItem(); }) {
  commands_.decimalSeparator = LocaleDecimalSeparator();
  mnuMediaM_->setObjectName("mnuMediaM");
  // The order must match kMediaMenuEntries, since entry i runs commands[i].
  void (RomMediaCommands::*const commands[])() = {
      &RomMediaCommands::mnuMediaScreenshot_Click,
      &RomMediaCommands::mnuMediaDisableScreenshot_Click, &RomMediaCommands::mnuMediaSound_Click,
      &RomMediaCommands::mnuMediaDisableSound_Click, &RomMediaCommands::mnuMediaSoundLoop_Click};
  // This checks the counts only, not that each member is paired with the right entry.
  static_assert(std::size(commands) == std::size(kMediaMenuEntries));
  for (size_t i = 0; i < std::size(kMediaMenuEntries); ++i) {
    QAction* action = mnuMediaM_->addAction(kMediaMenuEntries[i].caption);
    action->setObjectName(kMediaMenuEntries[i].name);
    connect(action, &QAction::triggered, this,
            [this, command = commands[i]] { (commands_.*command)(); });
  }
  QAction* hidden = mnuMediaM_->addAction(kMediaMenuHiddenEntry.caption);
  hidden->setObjectName(kMediaMenuHiddenEntry.name);
  // The hidden entry is not in kMediaMenuEntries, so UpdateMenu never enables or greys it.
  hidden->setVisible(false);
  connect(mnuMediaM_, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
  if (cGlCb* button = window.Button("cGlCbMedia"))
    connect(button, &cGlCb::Click, this, [this] { cGlCbMedia_Click(); });
}

void frmMainMedia::UpdateMenu() {
  const bool enabled = commands_.HasItem();
  for (const MediaMenuEntry& entry : kMediaMenuEntries)
    if (QAction* action = mnuMediaM_->findChild<QAction*>(entry.name)) action->setEnabled(enabled);
}

void frmMainMedia::cGlCbMedia_Click() {
  // The entries are refreshed before the popup, so their state follows the item current at the
  // click.
  UpdateMenu();
  if (cGlCb* button = window_.Button("cGlCbMedia"))
    window_.Skin().PopupButtonMenu(*button, *mnuMediaM_);
}

}  // namespace zd
