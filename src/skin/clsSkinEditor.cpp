/*
 * Keeps the skin editing state against the shared layout and application state. Edit mode gates
 * selection, and a second press on the selected object ends that selection. A step counter turns
 * two surface presses into the window-moving rectangle. Each step is reported through the status
 * line or a message box.
 */
#include "skin/clsSkinEditor.h"

#include <cmath>

#include "shell/modMessages.h"
#include "shell/modTextCase.h"
#include "skin/modSkinEditing.h"

namespace zd {

void clsSkinEditor::SetEditMode(bool on) {
  editMode_ = on;
  if (on) {
    state_.GetHost().SetStatus(kTextEditReminder);
  } else {
    selected_.clear();
  }
}

bool clsSkinEditor::FlagMoveControl(const std::string& name) {
  if (!editMode_ || !IsEditableObject(name)) return false;
  if (SelectionActive()) {
    // While a selection is active, any other object is refused; names compare without case.
    if (!EqualsNoCase(selected_, name)) return false;
    selected_.clear();
    selectedObject_.clear();
    state_.GetHost().SetStatus(kTextNoControlSelected);
    return true;
  }
  const SkinObject* object = layout_.Find(name);
  // Stores the name as the layout spells it when the object is found, otherwise as given.
  selected_ = object ? object->name : name;
  selectedObject_ = selected_;
  state_.GetHost().SetStatus(kTextSelectedControl + selected_);
  return true;
}

bool clsSkinEditor::AdoptSelection() {
  if (!SelectionActive()) return false;
  selectedObject_ = selected_;
  return true;
}

void clsSkinEditor::BeginMoveRectDefinition() {
  if (moveRectStep_ != 0) {
    ShowMessage(state_, kTextMoveRectUnfinished, kMbOk | kMbExclamation);
    return;
  }
  ShowMessage(state_, kTextDefineMoveRect, kMbOk | kMbInformation);
  moveRectStep_ = 1;
}

SurfacePress clsSkinEditor::PressOnSurface(double x, double y, bool left) {
  // Rounded by the current rounding mode, so with the default 2.5 becomes 2 and 3.5 becomes 4.
  const int px = static_cast<int>(std::nearbyint(x));
  const int py = static_cast<int>(std::nearbyint(y));
  switch (moveRectStep_) {
    case 1:
      firstX_ = px;
      firstY_ = py;
      moveRectStep_ = 2;
      ShowMessage(state_, kTextMoveRectSecondCorner, kMbOk | kMbInformation);
      return SurfacePress::CornerStored;
    case 2:
      layout_.MoveRect = NormalisedMoveRect(firstX_, firstY_, px, py);
      moveRectStep_ = 0;
      ShowMessage(state_, kTextMoveRectDefined, kMbOk | kMbInformation);
      return SurfacePress::CornerStored;
    default:
      if (left && IsInsideMoveRect(layout_.MoveRect, px, py)) return SurfacePress::Drag;
      return SurfacePress::Nothing;
  }
}

void clsSkinEditor::ChoosePopupAlign(int align) {
  layout_.PopupAlign = align;
  if (popupAlignChosen_) state_.bSkinChanged = true;
  popupAlignChosen_ = true;
}

}  // namespace zd
