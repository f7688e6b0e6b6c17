#pragma once
// What each button of a game controller does in the front end: the main window's commands,
// and in menus and message boxes the keys a person would press. Plain logic, no SDL, so the
// table that Setup, the help page and the README show is the one the program follows.
#include <array>
#include <cstdint>
#include <optional>

namespace zd {

// A controller's buttons, in the order of SDL's game controller buttons (its numbering is
// the controller's layout, not the pad's own button numbers).
enum class PadButton : int {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kGuide,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
};
constexpr int kPadButtonCount = 15;

// A direction a D-pad or the left stick holds; held directions repeat (PadRepeat).
enum class PadDirection : int { kUp, kDown, kLeft, kRight };
constexpr int kPadDirectionCount = 4;

// What a press asks for. Directions are not here: they come as repeated steps.
enum class PadCommand {
  kNone,
  kPageUp,
  kPageDown,
  kAccept,       // the main window's Enter; a menu's or a message box's default button
  kBack,         // Back a folder; a menu's or message box's Cancel
  kFavourite,    // the current rom's favourite mark on or off
  kHeaderPage,   // the current rom's header information page
  kProgramMenu,  // the program menu
};

PadCommand CommandOfButton(PadButton button);
// The direction a D-pad button holds; none for the other buttons.
std::optional<PadDirection> DirectionOfButton(PadButton button);
// The button's name as people know it ("A", "D-pad up", "Left shoulder").
const char* PadButtonName(PadButton button);

// The left stick as directions: pushed beyond kStickPress it holds, back inside kStickRelease
// it lets go (the gap keeps a stick resting near the edge from flickering).
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;
// The stick's new state on one axis (values -32768 to 32767): -1 towards up or left, +1
// towards down or right, 0 at rest.
int StickState(int previous, int16_t value);

// One row of the buttons' table: the buttons, and what they do in the main window and in
// menus and message boxes.
struct PadButtonRow {
  const char* buttons;
  const char* mainWindow;
  const char* menus;
};
extern const std::array<PadButtonRow, 8> kPadButtonTable;

}  // namespace zd
