#pragma once
// Keyboard scan codes as Snes9X stores them: PC set-1 codes without the E0 prefix. Here they
// come from the key event's native scan code (on X11 the key code, which is the Linux input
// code plus 8).
#include <cstdint>
#include <string>

namespace zd::keyplug {

inline constexpr int kScanEscape = 1;
inline constexpr int kScanTab = 15;

// The set-1 code of an X11 key code; 0 when there is none. Keys that set 1 sends with an E0
// prefix share the code of their keypad twin (Up is 72, as keypad 8 is).
int ScanCodeFromX11(uint32_t x11KeyCode);

// Whether the editor stores the code: the letter block with its punctuation, Enter, space
// and the keypad keys (16-28, 30-40, 43-53, 57, 71-83).
bool IsAssignableScanCode(int scanCode);

// The virtual key of a scan code on a US keyboard (MapVirtualKeyA, map type 1); 0 for none.
int VirtualKeyOfScanCode(int scanCode);

// What the key-name cell shows: "Not selected" for 0, the key's name, or "undefined!".
std::string KeyNameOfScanCode(int32_t scanCode);

}  // namespace zd::keyplug
