#pragma once
// The main window's skin editing state: edit mode, the selected object, the definition of
// the window-moving rectangle by two presses and the popup position choice. It decides and
// tells the user; the window shows the result (frame, icons, menus).
#include <string>

#include "shell/AppState.h"
#include "skin/SkinObjects.h"

namespace zd {

inline constexpr const char* kTextEditReminder =
    "Reminder: Control-Right click an item to select it.";
inline constexpr const char* kTextNoControlSelected = "No control selected.";
inline constexpr const char* kTextSelectedControl = "Selected control: ";
inline constexpr const char* kTextDefineMoveRect =
    "First, click somewhere on the main window to define the top left corner of the rectangle. "
    "Then click again to define the bottom right corner.\n\nRemember to save the skin to keep this "
    "rectangle set.";
inline constexpr const char* kTextMoveRectUnfinished =
    "You haven't finished defining the window moving rectangle!";
inline constexpr const char* kTextMoveRectSecondCorner =
    "Now click the mouse somewhere to set the bottom right rectangle corner.";
inline constexpr const char* kTextMoveRectDefined =
    "Window moving region defined!\n\nRemember to save to skin to save the rectangle!";

// What a press on the window's free surface does.
enum class SurfacePress { Nothing, Drag, CornerStored };

class clsSkinEditor {
 public:
  clsSkinEditor(AppState& state, SkinLayout& layout) : state_(state), layout_(layout) {}

  bool EditMode() const { return editMode_; }
  // Switching off ends the selection (SelectedObject keeps its value).
  void SetEditMode(bool on);

  bool SelectionActive() const { return !selected_.empty(); }
  const std::string& Selected() const { return selected_; }
  // The object the object properties window works on.
  const std::string& SelectedObject() const { return selectedObject_; }
  // Selects the object, or ends the selection when it is the selected one; true when the
  // selection changed. Outside edit mode, for objects that cannot be edited, and for a
  // second object while one is selected, nothing happens.
  bool FlagMoveControl(const std::string& name);
  // The object properties window opens while an object is selected: it works on that one.
  // False when nothing is selected.
  bool AdoptSelection();
  // The object properties window closes: it works on nothing, the selection stays.
  void ForgetSelectedObject() { selectedObject_.clear(); }

  // The menu entry "Defn. window moving rectangle".
  void BeginMoveRectDefinition();
  int MoveRectStep() const { return moveRectStep_; }
  // A press on the free surface at (x, y) of the window; `left` for the left button.
  SurfacePress PressOnSurface(double x, double y, bool left);

  // The popup position submenu: every choice but the skin load's first marks the skin.
  void ChoosePopupAlign(int align);

 private:
  AppState& state_;
  SkinLayout& layout_;
  bool editMode_ = false;
  std::string selected_;
  std::string selectedObject_;
  int moveRectStep_ = 0;
  int firstX_ = 0;
  int firstY_ = 0;
  bool popupAlignChosen_ = false;
};

}  // namespace zd
