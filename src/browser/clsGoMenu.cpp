/*
 * Fills a menu with two sections of recent entries and passes a chosen entry's caption to the
 * matching handler member.
 */
#include "browser/clsGoMenu.h"

namespace zd {

clsGoMenu::clsGoMenu(QWidget* parent) : QMenu(parent) {
  setObjectName("mnuGo");
  // Until real lists arrive, each section holds one disabled placeholder.
  Rebuild({{{0, kNoRecentFolders, false}}, {{0, kNoRecentArcadeFiles, false}}});
}

void clsGoMenu::Rebuild(const GoMenu& menu) {
  clear();
  AddSection(menu.folders, "mnuRecentFolders", &onRecentFolder);
  addSeparator();
  AddSection(menu.arcade, "mnuRecentArcade", &onRecentArcade);
}

void clsGoMenu::AddSection(const std::vector<GoMenuItem>& items, const char* arrayName,
                           const std::function<void(const std::string&)>* handler) {
  for (const GoMenuItem& item : items) {
    // Captions are paths: an "&" in them is text, not a mnemonic.
    QString caption = QString::fromStdString(item.caption);
    // Disabled placeholders are shown as written; only real entries get their "&" doubled.
    if (item.enabled) caption.replace("&", "&&");
    QAction* action = addAction(caption);
    action->setObjectName(QString("%1%2").arg(arrayName).arg(item.index));
    action->setEnabled(item.enabled);
    const std::string entry = item.caption;
    // The handler is reached through a pointer to the member, so a callback assigned after the
    // rebuild is the one called, and an unset one is skipped.
    connect(action, &QAction::triggered, this, [handler, entry] {
      if (*handler) (*handler)(entry);
    });
  }
}

}  // namespace zd
