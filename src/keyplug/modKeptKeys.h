#pragma once
// Snes9X's own keys, kept while a rom's keys stand in for them. " /launch" keeps the keys it
// replaces, with the path of their snes9x.ini, in configurations.ini; " /postprocess" writes
// them back. The sections are named "Snes9X keys kept" (and a joypad number after it), so no
// rom section (whose name ends in
// "keyboard" and a digit) can be named like them.
#include <map>
#include <optional>
#include <string>

#include "keyplug/KeyDefinition.h"
#include "keyplug/KeyplugFiles.h"

namespace zd::keyplug {

inline constexpr const char* kKeptSection = "Snes9X keys kept";

struct KeptKeys {
  std::string file;                 // the snes9x.ini they came from
  std::map<int, KeyTexts> joypads;  // by joypad number
};

// The kept keys in configurations.ini's text; nullopt when there are none.
std::optional<KeptKeys> FindKeptKeys(const std::string& configurationsText);
std::string StoreKeptKeys(std::string configurationsText, const KeptKeys& kept);
std::string DropKeptKeys(std::string configurationsText);
// Snes9X's text with the kept keys back in their sections.
std::string PutBackKeptKeys(std::string snes9xText, const KeptKeys& kept);

// Writes kept keys back into their file and drops them from configurations.ini. With
// `onlyFor`, only keys kept from that file. Returns whether any were put back; failures
// are thrown as ZdError and leave the kept keys where they were.
bool RestoreKeptKeys(const PluginFolders& folders, const std::optional<std::string>& onlyFor);

}  // namespace zd::keyplug
