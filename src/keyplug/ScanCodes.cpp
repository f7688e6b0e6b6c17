/*
 * Turns X11 key codes into the set-1 scan codes the emulator stores, decides which codes the
 * editor may store, and names a code for the editor's key cell through a US-layout virtual-key
 * table. ScanCodeFromX11 serves the key capture; IsAssignableScanCode and KeyNameOfScanCode serve
 * KeyEditor's Press and Row.
 */
#include "keyplug/ScanCodes.h"

#include <array>
#include <utility>

namespace zd::keyplug {

namespace {

constexpr uint32_t kX11KeyCodeOffset = 8;

// Linux input codes of the keys set 1 sends with an E0 prefix, and their code without it.
constexpr std::array<std::pair<int, int>, 14> kExtendedKeys = {{
    {102, 71},  // Home
    {103, 72},  // Up
    {104, 73},  // Page Up
    {105, 75},  // Left
    {106, 77},  // Right
    {107, 79},  // End
    {108, 80},  // Down
    {109, 81},  // Page Down
    {110, 82},  // Insert
    {111, 83},  // Delete
    {96, 28},   // keypad Enter
    {98, 53},   // keypad /
    {97, 29},   // right Ctrl
    {100, 56},  // right Alt
}};

// Set-1 code to virtual key on a US keyboard, codes 0 to 88.
constexpr std::array<uint8_t, 89> kVirtualKeys = {
    0,   27,  '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 189, 187, 8,   9,    // 0-15
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 219, 221, 13,  17,  'A', 'S',  // 16-31
    'D', 'F', 'G', 'H', 'J', 'K', 'L', 186, 222, 192, 16,  220, 'Z', 'X', 'C', 'V',  // 32-47
    'B', 'N', 'M', 188, 190, 191, 16,  106, 18,  32,  20,  112, 113, 114, 115, 116,  // 48-63
    117, 118, 119, 120, 121, 144, 145, 36,  38,  33,  109, 37,  12,  39,  107, 35,   // 64-79
    40,  34,  45,  46,  0,   0,   226, 122, 123,                                     // 80-88
};

}  // namespace

int ScanCodeFromX11(uint32_t x11KeyCode) {
  // The unsigned subtraction would wrap for codes at or under the offset, so they give 0 first.
  // X11 code 38 becomes input code 30, matches no extended pair, and 30 is returned.
  if (x11KeyCode <= kX11KeyCodeOffset) return 0;
  const int code = static_cast<int>(x11KeyCode - kX11KeyCodeOffset);
  // A linear search over the fourteen pairs; any unmatched input code is returned unchanged.
  for (const auto& [input, setOne] : kExtendedKeys)
    if (code == input) return setOne;
  return code;
}

bool IsAssignableScanCode(int code) {
  // Tab (15) and Escape (1) lie outside every range, so KeyEditor::Press reaches its own branches
  // for them.
  return (code >= 16 && code <= 28) || (code >= 30 && code <= 40) || (code >= 43 && code <= 53) ||
         code == 57 || (code >= 71 && code <= 83);
}

int VirtualKeyOfScanCode(int scanCode) {
  // Negative codes and codes past 88 read no entry and give 0.
  if (scanCode < 0 || scanCode >= static_cast<int>(kVirtualKeys.size())) return 0;
  return kVirtualKeys[static_cast<size_t>(scanCode)];
}

std::string KeyNameOfScanCode(int32_t scanCode) {
  // Zero is the cleared slot that Tab leaves, so it gets its own text before the range check.
  if (scanCode == 0) return "Not selected";
  if (scanCode < 1 || scanCode > 255) return "undefined!";
  // Codes 89 to 255 pass the range check but get virtual key 0, which falls to the default case.
  const int key = VirtualKeyOfScanCode(scanCode);
  if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(key));
  switch (key) {
    case 12:
      return "center";
    case 13:
      return "Enter";
    case 32:
      return "space";
    case 33:
      return "Page up";
    case 34:
      return "page down";
    case 35:
      return "End";
    case 36:
      return "Home";
    case 37:
      return "Left";
    case 38:
      return "Up";
    case 39:
      return "Right";
    case 40:
      return "Down";
    case 45:
      return "Insert";
    case 46:
      return "Delete";
    case 110:
    case 190:
      return ".";
    case 111:
    case 191:
      return "/";
    case 186:
      return ";";
    case 188:
      return ",";
    case 219:
      return "{";
    case 220:
      return "\\";
    case 221:
      return "}";
    case 222:
      return "'";
    default:
      return "undefined!";
  }
}

}  // namespace zd::keyplug
