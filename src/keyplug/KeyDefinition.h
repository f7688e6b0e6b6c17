#pragma once
// A Snes9X joypad's sixteen keys as the plug-in keeps them: scan codes under the control names,
// in Snes9X's "snes9x.ini" ([keyboard1], [keyboard2]) and in the plug-in's per-rom
// "configurations.ini" ([<rom name>keyboard1] ...).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zd::keyplug {

inline constexpr int kControlCount = 16;
inline constexpr int kJoypadCount = 2;

// The key names of every file, in table order.
inline constexpr std::array<const char*, kControlCount> kControlNames = {
    "Left",       "Right",       "Up",           "Down",         "LButton",     "RButton",
    "YButton",    "XButton",     "AButton",      "BButton",      "StartButton", "SelectButton",
    "DiagUpLeft", "DiagUpRight", "DiagDownLeft", "DiagDownRight"};

using KeyTable = std::array<int32_t, kControlCount>;
// The values as they stand in a file, for copying them unchanged.
using KeyTexts = std::array<std::string, kControlCount>;

// A stored value: a whole decimal number that fits 32 bits, else 0.
int32_t ParseKeyValue(std::string_view text);

// "keyboard1": Snes9X's section of a joypad.
std::string KeyboardSection(int joypad);
// "<rom name>keyboard1": a rom's own definition.
std::string RomSection(const std::string& romName, int joypad);

// The section's values as texts ("" for a missing key); the table of their numbers.
KeyTexts ReadKeyTexts(const std::string& iniText, const std::string& section);
KeyTable ReadKeyTable(const std::string& iniText, const std::string& section);
// The INI text with the section's sixteen keys set (one pass over the text per key, the
// whole written at once by the caller).
std::string StoreKeyTexts(std::string iniText, const std::string& section, const KeyTexts& keys);
std::string StoreKeyTable(std::string iniText, const std::string& section, const KeyTable& keys);

}  // namespace zd::keyplug
