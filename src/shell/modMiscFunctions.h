#pragma once
// Small text, path and value routines shared by every part of the program. Comparisons ignore
// letter case; positions count from 1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/AppState.h"
#include "shell/modPathNames.h"

namespace zd {

// True when a file or folder matches the path; "*" and "?" in its last part are wildcards.
bool FileExists(const std::string& path);
// Position of the last occurrence of `find`, 0 when absent.
size_t FindLast(const std::string& text, const std::string& find);
// Every occurrence of `find` replaced, the search starting over after each replacement.
std::string ReplaceAll(const std::string& text, const std::string& find,
                       const std::string& replacement);

// Settings strings: entries "|name|=value;" one after another (see the skin and per-rom data).
std::string SetSetting(std::string& settings, const std::string& name, const std::string& value);
std::string GetSetting(const std::string& settings, const std::string& name);
std::string RemoveSetting(const std::string& settings, const std::string& name);

// Colours: hexadecimal with an optional "#", 0x00BBGGRR; the top bit marks system colours.
bool IsColourText(const std::string& text);
int32_t ParseColour(const std::string& text);

bool IsNumberInRange(const std::string& value, int16_t low, int16_t high);
// A number, or exactly "True" or "False".
bool IsBooleanText(const std::string& value);
// A stored yes/no setting, read the one way every reader reads it: a number (blanks around it
// allowed) is yes unless it is 0, "True" and "False" are themselves; anything else is no
// answer (nullopt), and the setting keeps its default.
std::optional<bool> ReadYesNo(const std::string& value);
bool ReadYesNo(const std::string& value, bool otherwise);
// Keeps backspace, tab, line feed, return and the digits; every other key becomes 0.
int DigitKeyFilter(int keyCode);

template <typename T>
bool IsArrayAllocated(const std::vector<T>& array) {
  return !array.empty();
}

// Asks the desktop to open a web address or file.
void OpenWithShell(AppState& state, const std::string& address);

}  // namespace zd
