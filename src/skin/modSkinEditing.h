#pragma once
// The geometry of skin editing and of the borderless main window: where a button's popup
// menu opens, whether a press drags the window, nudging and resizing the selected object
// with the keyboard, the selection frame and the places of the reference icons.
#include <cstdint>
#include <optional>
#include <vector>

#include "skin/SkinObjects.h"

namespace zd {

inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignUnderneath = 1;
inline constexpr int kAlignRight = 2;

struct PopupPlace {
  int x = 0;
  int y = 0;
  bool rightEdgeAtX = false;  // the menu's right edge (not its left) is at x
  bool operator==(const PopupPlace&) const = default;
};
// Where the menu of a button with rectangle `button` opens; none for an unknown alignment.
std::optional<PopupPlace> PopupPlacement(int popupAlign, const SkinRect& button);

// A press strictly inside the rectangle (its border excluded).
bool IsInsideMoveRect(const MoveRectangle& rect, int x, int y);
// The rectangle with two opposite corners given in any order.
MoveRectangle NormalisedMoveRect(int x1, int y1, int x2, int y2);

// Keyboard editing: arrow keys with Ctrl move, with Shift resize, with Alt by 4 pixels.
enum class ArrowKey { Left, Right, Up, Down };
struct EditModifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};
// The rectangle after the key; nullopt when the key does not edit (neither Ctrl nor Shift).
// A size never goes below 0: such a change is refused and the size stays.
std::optional<SkinRect> NudgedRect(const SkinRect& rect, ArrowKey key, EditModifiers modifiers);

// The selection frame around the object's rectangle, for a pixel size `p`.
struct FrameSquare {
  int left, top, right, bottom;  // filled, right and bottom inclusive
  uint32_t colour;
};
struct SelectionFrameShapes {
  int left, top, right, bottom;  // the unfilled outline, inclusive corners
  uint32_t outlineColour;
  std::vector<FrameSquare> squares;  // black then white at each corner
};
SelectionFrameShapes SelectionFrame(const SkinRect& rect, uint32_t windowBackColour, int p = 1);

// The places (left, top) of the details pane's and the window's reference icons.
struct ReferenceIconPlaces {
  int webLeft, webTop;
  int windowLeft, windowTop;
};
ReferenceIconPlaces AlignItemsPlaces(const SkinRect& webDetails, int windowInteriorHeight);

}  // namespace zd
