#pragma once
// Every setting of the program folder's "Appearances.ini", declared once: where it is kept, what
// kind of value it is and what a missing or unreadable value means. Setup, the rom list and the
// launch read and write these settings only through the functions below, so a stored value
// means the same thing everywhere: what Setup shows is what the program does.
#include <string>

#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kAppearancesFileName = "Appearances.ini";

enum class SettingType {
  YesNo,   // "True"/"False" or a number (not 0 is yes); written "1" or "0"
  Choice,  // a whole number from 0 to choices - 1; written in decimal digits
  Text,    // kept as it is
};

struct Setting {
  const char* file;  // in the program folder
  const char* section;
  const char* key;
  SettingType type;
  int otherwise = 0;  // a YesNo or Choice that is missing or unreadable
  int choices = 0;    // Choice only
};

inline constexpr Setting kSettingFlatBars{kAppearancesFileName, "Listview", "FlatBars",
                                          SettingType::YesNo, 1};
inline constexpr Setting kSettingAutoSelect{kAppearancesFileName, "Listview", "Auto Select",
                                            SettingType::YesNo, 0};
inline constexpr Setting kSettingBackground{kAppearancesFileName, "Listview", "Background",
                                            SettingType::YesNo, 1};
inline constexpr Setting kSettingBackgroundImage{kAppearancesFileName, "Listview",
                                                 "BackgroundImage", SettingType::Text};
// The Rom Name column shows a rom's software list entry where a list holds its data.
inline constexpr Setting kSettingListNames{kAppearancesFileName, "Listview", "Software List Names",
                                           SettingType::YesNo, 0};
inline constexpr Setting kSettingPriority{kAppearancesFileName, "Shelling", "Priority",
                                          SettingType::Choice,  0,          4};
inline constexpr Setting kSettingSetHighPriorityThread{
    kAppearancesFileName, "Shelling", "SetHighPriorityThread", SettingType::YesNo, 0};
inline constexpr Setting kSettingResetPriority{kAppearancesFileName, "Shelling", "ResetPriority",
                                               SettingType::YesNo, 0};
inline constexpr Setting kSettingCloseProcess{kAppearancesFileName, "Shelling", "CloseProcess",
                                              SettingType::YesNo, 0};
inline constexpr Setting kSettingForceExclusive{kAppearancesFileName, "Shelling", "ForceExclusive",
                                                SettingType::YesNo, 0};
inline constexpr Setting kSettingMediaDirEnabled{kAppearancesFileName, "Media", "MediaDirEnabled",
                                                 SettingType::YesNo, 0};
inline constexpr Setting kSettingMediaDir{kAppearancesFileName, "Media", "MediaDir",
                                          SettingType::Text};
// Game controllers drive the front end; the Game controllers window writes it.
inline constexpr Setting kSettingControllersEnabled{kAppearancesFileName, "Controllers", "Enabled",
                                                    SettingType::YesNo, 1};

// All of them: Setup's in the order it writes them, then the controllers' own.
inline constexpr const Setting* kSettings[] = {&kSettingFlatBars,
                                               &kSettingAutoSelect,
                                               &kSettingBackground,
                                               &kSettingListNames,
                                               &kSettingSetHighPriorityThread,
                                               &kSettingResetPriority,
                                               &kSettingCloseProcess,
                                               &kSettingForceExclusive,
                                               &kSettingMediaDirEnabled,
                                               &kSettingPriority,
                                               &kSettingBackgroundImage,
                                               &kSettingMediaDir,
                                               &kSettingControllersEnabled};

// The stored text ("" when the file or key is missing).
std::string ReadSettingText(AppState& state, const Setting& setting);
// A stored text as the setting's type reads it.
bool YesNoFromText(const Setting& setting, const std::string& text);
int ChoiceFromText(const Setting& setting, const std::string& text);

bool ReadYesNoSetting(AppState& state, const Setting& setting);
int ReadChoiceSetting(AppState& state, const Setting& setting);

// False when the write failed (the user has been told).
bool WriteSettingText(AppState& state, const Setting& setting, const std::string& text);
bool WriteYesNoSetting(AppState& state, const Setting& setting, bool value);
bool WriteChoiceSetting(AppState& state, const Setting& setting, int value);

}  // namespace zd
