// Where the buttons' popup menus open: the skin's popup position and its menu entries.
#include <QAction>
#include <QMenu>

#include "skin/clsMainWindowSkin.h"
#include "skin/clsMainWindowSkinParts.h"
#include "skin/modSkinEditing.h"
#include "widgets/cGlCb.h"

namespace zd {

using main_window_skin::RectOf;

// When PopupPlacement gives no place, the menu does not open at all.
void clsMainWindowSkin::PopupButtonMenu(cGlCb& button, QMenu& menu) {
  const std::optional<PopupPlace> place =
      PopupPlacement(layout_.PopupAlign, RectOf(button.geometry()));
  if (!place) return;
  QPoint at = window_.mapToGlobal(QPoint(place->x, place->y));
  // Here the place marks the menu's right edge, so the menu's hinted width is taken off x to open
  // it leftward.
  if (place->rightEdgeAtX) at.rx() -= menu.sizeHint().width();
  menu.exec(at);
}

void clsMainWindowSkin::UpdatePopupChecks() {
  // Only the entry whose index equals PopupAlign is ticked, and empty action slots are skipped.
  for (int i = 0; i < 3; ++i)
    if (popupActions_[i]) popupActions_[i]->setChecked(i == layout_.PopupAlign);
}

void clsMainWindowSkin::ChoosePopupAlign(int align) {
  editor_.ChoosePopupAlign(align);
  UpdatePopupChecks();
}

}  // namespace zd
