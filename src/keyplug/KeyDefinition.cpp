/*
 * Converts a joypad's sixteen key values between INI text and numbers, and names the sections for
 * Snes9X's joypads and for a rom's own definitions.
 */
#include "keyplug/KeyDefinition.h"

#include <charconv>

#include "shell/modPrivateProfile.h"

namespace zd::keyplug {

int32_t ParseKeyValue(std::string_view text) {
  // from_chars refuses a leading '+', so it is dropped first. "+37" gives 37, while "37x", "" or a
  // value beyond 32 bits gives 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

std::string KeyboardSection(int joypad) { return "keyboard" + std::to_string(joypad); }

// "smw" and joypad 2 give "smwkeyboard2".
std::string RomSection(const std::string& romName, int joypad) {
  return romName + KeyboardSection(joypad);
}

KeyTexts ReadKeyTexts(const std::string& iniText, const std::string& section) {
  KeyTexts keys;
  for (int i = 0; i < kControlCount; ++i)
    keys[i] = ProfileLookup(iniText, section, kControlNames[i]).value_or("");
  return keys;
}

KeyTable ReadKeyTable(const std::string& iniText, const std::string& section) {
  const KeyTexts texts = ReadKeyTexts(iniText, section);
  KeyTable table{};
  for (int i = 0; i < kControlCount; ++i) table[i] = ParseKeyValue(texts[i]);
  return table;
}

std::string StoreKeyTexts(std::string iniText, const std::string& section, const KeyTexts& keys) {
  for (int i = 0; i < kControlCount; ++i)
    iniText = ProfileStore(iniText, section, kControlNames[i], keys[i]);
  return iniText;
}

std::string StoreKeyTable(std::string iniText, const std::string& section, const KeyTable& keys) {
  KeyTexts texts;
  // Numbers are written in decimal, so ReadKeyTable reads back what StoreKeyTable wrote.
  for (int i = 0; i < kControlCount; ++i) texts[i] = std::to_string(keys[i]);
  return StoreKeyTexts(std::move(iniText), section, texts);
}

}  // namespace zd::keyplug
