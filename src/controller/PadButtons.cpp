/*
 * Maps controller buttons to front-end commands and directions, gives buttons their display names,
 * and turns left-stick axis values into directions with a gap between press and release. It also
 * holds the help table of what each button does. Buttons without a command give kNone, and buttons
 * other than the D-pad give no direction.
 */
#include "controller/PadButtons.h"

namespace zd {

PadCommand CommandOfButton(PadButton button) {
  switch (button) {
    case PadButton::kA:
      return PadCommand::kAccept;
    case PadButton::kB:
      return PadCommand::kBack;
    case PadButton::kX:
      return PadCommand::kHeaderPage;
    case PadButton::kY:
      return PadCommand::kFavourite;
    case PadButton::kStart:
      return PadCommand::kProgramMenu;
    case PadButton::kLeftShoulder:
      return PadCommand::kPageUp;
    case PadButton::kRightShoulder:
      return PadCommand::kPageDown;
    // Back, Guide, both stick presses and the D-pad give kNone; DirectionOfButton handles the
    // D-pad.
    default:
      return PadCommand::kNone;
  }
}

std::optional<PadDirection> DirectionOfButton(PadButton button) {
  switch (button) {
    case PadButton::kDpadUp:
      return PadDirection::kUp;
    case PadButton::kDpadDown:
      return PadDirection::kDown;
    case PadButton::kDpadLeft:
      return PadDirection::kLeft;
    case PadButton::kDpadRight:
      return PadDirection::kRight;
    default:
      return std::nullopt;
  }
}

const char* PadButtonName(PadButton button) {
  // The names are indexed by the enum's value, so their order must follow PadButton.
  static constexpr const char* kNames[kPadButtonCount] = {"A",
                                                          "B",
                                                          "X",
                                                          "Y",
                                                          "Back",
                                                          "Guide",
                                                          "Start",
                                                          "Left stick press",
                                                          "Right stick press",
                                                          "Left shoulder",
                                                          "Right shoulder",
                                                          "D-pad up",
                                                          "D-pad down",
                                                          "D-pad left",
                                                          "D-pad right"};
  const int index = static_cast<int>(button);
  // Values outside the enum's range give "?" instead of reading past the array.
  return index >= 0 && index < kPadButtonCount ? kNames[index] : "?";
}

int StickState(int previous, int16_t value) {
  // From rest, 12000 stays 0 and 16000 gives 1. Once held at 1, 12000 keeps it and 7000 releases
  // it to 0.
  if (value <= -kStickPress) return -1;
  if (value >= kStickPress) return 1;
  if (previous < 0 && value < -kStickRelease) return -1;
  if (previous > 0 && value > kStickRelease) return 1;
  return 0;
}

// Text only: the eight rows describe what CommandOfButton and the direction handling do, and
// nothing here reads them.
const std::array<PadButtonRow, 8> kPadButtonTable = {{
    {"D-pad up/down, left stick", "Move the current row (held: repeats, faster after a second)",
     "Move through the entries"},
    {"D-pad left/right", "As the arrow keys", "Open or close a submenu"},
    {"Left/right shoulder", "A page up/down", "A page up/down"},
    {"A", "Start the current row, as Enter (folders open, roms start)",
     "The default button, as Enter"},
    {"B", "Back a folder", "Cancel, as Esc"},
    {"Y", "The current rom's favourite mark on or off", "-"},
    {"X", "The current rom's header information page", "-"},
    {"Start", "The program menu", "-"},
}};

}  // namespace zd
