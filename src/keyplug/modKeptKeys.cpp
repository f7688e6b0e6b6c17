/*
 * Saves, finds and removes Snes9X keys kept in configurations.ini text, and writes them back into
 * a snes9x.ini. Kept keys are stored as one header section holding the file path and a digit list
 * of joypads, plus one section per joypad with its key texts. RestoreKeptKeys ties these together
 * by loading both files.
 */
#include "keyplug/modKeptKeys.h"

#include "shell/modPrivateProfile.h"

namespace zd::keyplug {

namespace {

constexpr const char* kFileKey = "File";
constexpr const char* kJoypadsKey = "Joypads";

std::string JoypadSection(int joypad) {
  return std::string(kKeptSection) + " " + std::to_string(joypad);
}

}  // namespace

std::optional<KeptKeys> FindKeptKeys(const std::string& text) {
  const std::optional<std::string> file = ProfileLookup(text, kKeptSection, kFileKey);
  // A missing or empty File entry means nothing is kept, whatever joypad sections remain.
  if (!file || file->empty()) return std::nullopt;
  KeptKeys kept;
  kept.file = *file;
  const std::string joypads = ProfileLookup(text, kKeptSection, kJoypadsKey).value_or("");
  // Each joypad number is looked for as a substring of the digit list, so "12" reads the sections
  // for joypads 1 and 2.
  for (int joypad = 1; joypad <= kJoypadCount; ++joypad)
    if (joypads.find(std::to_string(joypad)) != std::string::npos)
      kept.joypads[joypad] = ReadKeyTexts(text, JoypadSection(joypad));
  return kept;
}

std::string StoreKeptKeys(std::string text, const KeptKeys& kept) {
  // Old kept sections are dropped first so that a joypad absent from `kept` leaves no section
  // behind.
  text = DropKeptKeys(std::move(text));
  std::string joypads;
  for (const auto& [joypad, keys] : kept.joypads) joypads += std::to_string(joypad);
  text = ProfileStore(text, kKeptSection, kFileKey, kept.file);
  text = ProfileStore(text, kKeptSection, kJoypadsKey, joypads);
  for (const auto& [joypad, keys] : kept.joypads)
    text = StoreKeyTexts(std::move(text), JoypadSection(joypad), keys);
  return text;
}

std::string DropKeptKeys(std::string text) {
  text = ProfileRemoveSection(text, kKeptSection);
  for (int joypad = 1; joypad <= kJoypadCount; ++joypad)
    text = ProfileRemoveSection(text, JoypadSection(joypad));
  return text;
}

std::string PutBackKeptKeys(std::string snes9xText, const KeptKeys& kept) {
  for (const auto& [joypad, keys] : kept.joypads)
    snes9xText = StoreKeyTexts(std::move(snes9xText), KeyboardSection(joypad), keys);
  return snes9xText;
}

bool RestoreKeptKeys(const PluginFolders& folders, const std::optional<std::string>& onlyFor) {
  IniFile configurations = IniFile::Load(ConfigurationsPath(folders));
  const std::optional<KeptKeys> kept = FindKeptKeys(configurations.text);
  // With `onlyFor`, keys kept from another snes9x.ini stay kept and nothing is written.
  if (!kept || (onlyFor && !SameFile(kept->file, *onlyFor))) return false;
  IniFile snes9x = IniFile::Load(kept->file);
  snes9x.text = PutBackKeptKeys(std::move(snes9x.text), *kept);
  snes9x.Save();
  configurations.text = DropKeptKeys(std::move(configurations.text));
  configurations.Save();
  return true;
}

}  // namespace zd::keyplug
