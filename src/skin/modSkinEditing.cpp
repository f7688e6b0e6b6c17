/*
 * Holds geometry helpers for skin editing. They take rectangles, keys and flags and return new
 * values without touching any window, so the caller applies the results.
 */
#include "skin/modSkinEditing.h"

#include <algorithm>

namespace zd {

std::optional<PopupPlace> PopupPlacement(int popupAlign, const SkinRect& button) {
  switch (popupAlign) {
    case kAlignLeft:
      // Left alignment sets rightEdgeAtX, so the menu ends 2 pixels left of the button. The other
      // two alignments start 2 pixels past the bottom or the right edge. For a button at left 100,
      // top 50, 80x20, Underneath opens at (100, 72) and Right at (182, 50).
      return PopupPlace{button.left - 2, button.top, true};
    case kAlignUnderneath:
      return PopupPlace{button.left, button.top + button.height + 2, false};
    case kAlignRight:
      return PopupPlace{button.left + button.width + 2, button.top, false};
    default:
      return std::nullopt;
  }
}

bool IsInsideMoveRect(const MoveRectangle& rect, int x, int y) {
  return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

MoveRectangle NormalisedMoveRect(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

std::optional<SkinRect> NudgedRect(const SkinRect& rect, ArrowKey key, EditModifiers modifiers) {
  // Alt alone does not edit; it only sets the step size when Ctrl or Shift is held.
  if (!modifiers.ctrl && !modifiers.shift) return std::nullopt;
  const int step = modifiers.alt ? 4 : 1;
  // With Ctrl and Shift both held, one key both moves and resizes. Ctrl+Shift+Alt+Right moves the
  // rectangle 4 to the right and widens it by 4.
  const int dx = key == ArrowKey::Left ? -step : key == ArrowKey::Right ? step : 0;
  const int dy = key == ArrowKey::Up ? -step : key == ArrowKey::Down ? step : 0;
  SkinRect result = rect;
  if (modifiers.ctrl) {
    result.left += dx;
    result.top += dy;
  }
  if (modifiers.shift) {
    // A shrink below zero is refused whole: a width of 2 with Alt+Left stays 2 rather than
    // becoming 0.
    if (result.width + dx >= 0) result.width += dx;
    if (result.height + dy >= 0) result.height += dy;
  }
  return result;
}

SelectionFrameShapes SelectionFrame(const SkinRect& rect, uint32_t windowBackColour, int p) {
  // The outline starts p outside the left and top edges but ends on the right and bottom edges.
  // Its colour inverts the low 24 bits of the back colour and drops any high byte, so 0x00102030
  // gives 0x00EFDFCF.
  SelectionFrameShapes frame{rect.left - p,
                             rect.top - p,
                             rect.left + rect.width,
                             rect.top + rect.height,
                             (0x00FFFFFFu - (windowBackColour & 0x00FFFFFFu)) & 0x00FFFFFFu,
                             {}};
  const int right = rect.left + rect.width;
  const int bottom = rect.top + rect.height;
  for (auto [x, y] : {std::pair{rect.left, rect.top}, std::pair{right, rect.top},
                      std::pair{rect.left, bottom}, std::pair{right, bottom}}) {
    // At each corner a black square reaching 3p from the corner is pushed before a white one
    // reaching 2p, so drawing in order leaves a white square inside a black rim.
    frame.squares.push_back({x - 3 * p, y - 3 * p, x + 3 * p, y + 3 * p, 0x00000000});
    frame.squares.push_back({x - 2 * p, y - 2 * p, x + 2 * p, y + 2 * p, 0x00FFFFFF});
  }
  return frame;
}

ReferenceIconPlaces AlignItemsPlaces(const SkinRect& webDetails, int windowInteriorHeight) {
  // Both icons sit 17 pixels above a bottom edge: the details pane's own edge and the window
  // interior's. The pane icon is 5 pixels in from the pane's left, and the window icon is 5 from
  // the window's left.
  return {webDetails.left + 5, webDetails.top + webDetails.height - 17, 5,
          windowInteriorHeight - 17};
}

}  // namespace zd
