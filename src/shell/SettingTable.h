#pragma once
// Every setting of the program's own INI files, declared once: which file keeps it, its section
// and key, what kind of value it is and what a missing or unreadable value means. Every reader
// and writer goes through the functions below, so a stored value means the same thing
// everywhere: what Setup shows is what the program does.
#include <string>
#include <vector>

#include "shell/AppState.h"

namespace zd {

// The files, in the program folder unless said otherwise.
inline constexpr const char* kAppearancesFileName = "Appearances.ini";
inline constexpr const char* kSettingsFile = "Zephyrdeck.ini";
inline constexpr const char* kVisualsFile = "Visuals.ini";
inline constexpr const char* kPluginSettingsFileName = "Plugins.ini";
inline constexpr const char* kAppDirInfoFile = "zd3x.ini";  // in the configuration folder

enum class SettingType {
  YesNo,      // "True"/"False" or a number (not 0 is yes); written "1" or "0"
  TrueFalse,  // read as YesNo; written "True" or "False"
  Choice,     // a whole number from 0 to choices - 1; written in decimal digits
  Text,       // kept as it is
};

// A setting kept once per plug-in or per group: the caller names which one.
enum class SettingFamily {
  Single,
  PerSection,  // the section is the name the caller gives (a plug-in's name)
  Numbered,    // the key is `key` followed by the number the caller gives (a group's)
};

enum class SettingFolder { Program, Configuration };

struct Setting {
  const char* file;
  const char* section;  // "" for a PerSection family
  const char* key;
  SettingType type;
  int otherwise = 0;  // a YesNo, TrueFalse or Choice that is missing or unreadable
  int choices = 0;    // Choice only
  SettingFamily family = SettingFamily::Single;
  SettingFolder folder = SettingFolder::Program;
};

// Appearances.ini: Setup's options.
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

// Zephyrdeck.ini: where the user was, how the list was sorted, what the program has asked.
inline constexpr Setting kSettingLastMode{kSettingsFile, "Preferences", "Last Mode",
                                          SettingType::Text};
inline constexpr Setting kSettingLastFolder{kSettingsFile, "Preferences", "Last Folder",
                                            SettingType::Text};
inline constexpr Setting kSettingLastArcade{kSettingsFile, "Preferences", "Last Arcade",
                                            SettingType::Text};
inline constexpr Setting kSettingLastMame{kSettingsFile, "Preferences", "Last Mame",
                                          SettingType::Text};
inline constexpr Setting kSettingLastRom{kSettingsFile, "Preferences", "Last Rom",
                                         SettingType::Text};
inline constexpr Setting kSettingSortColumn{
    kSettingsFile, "Preferences", "Sort Column", SettingType::Choice, 0, 3};
inline constexpr Setting kSettingSortOrder{kSettingsFile, "Preferences", "Sort Order",
                                           SettingType::Text};
// Set when the user answered No to the offer to set up the emulators found installed.
inline constexpr Setting kSettingDeclinedEmulatorOffer{
    kSettingsFile, "Preferences", "Declined Emulator Offer", SettingType::YesNo, 0};
inline constexpr Setting kSettingLastCheck{kSettingsFile, "Updates", "LastCheck",
                                           SettingType::Text};
inline constexpr Setting kSettingHomepageLocation{kSettingsFile, "Updates", "Homepage Location",
                                                  SettingType::Text};
inline constexpr Setting kSettingSkinsPageLocation{kSettingsFile, "Updates", "Skins Page Location",
                                                   SettingType::Text};
inline constexpr Setting kSettingUpdatesWebsite{kSettingsFile, "Updates", "Updates Website",
                                                SettingType::Text};
inline constexpr Setting kSettingDatafileLocation{kSettingsFile, "Updates", "Datafile Location",
                                                  SettingType::Text};
inline constexpr Setting kSettingDefaultFontTag{kSettingsFile, "HTML", "Default font tag",
                                                SettingType::Text};
// Whether a group shows in the list, per group number ("Group0", "Group1", ...).
inline constexpr Setting kSettingGroupDisplayed{
    kSettingsFile, "GroupFlags", "Group", SettingType::TrueFalse, 0, 0, SettingFamily::Numbered};

// The recent folders and arcade files, newest first ("Item0" to "Item5").
inline constexpr Setting kSettingRecentFolders{
    kSettingsFile, "Recent Folders", "Item", SettingType::Text, 0, 0, SettingFamily::Numbered};
inline constexpr Setting kSettingRecentArcadeFiles{
    kSettingsFile, "Recent Arcade Files", "Item", SettingType::Text, 0, 0, SettingFamily::Numbered};

// Visuals.ini: the skin the program starts with ("" for the program folder's own).
inline constexpr Setting kSettingSkinPointer{kVisualsFile, "PointTo", "Skin", SettingType::Text};

// Plugins.ini: per plug-in (its section is the plug-in's name), the emulators it serves and
// its own settings.
inline constexpr Setting kSettingPluginEmulators{
    kPluginSettingsFileName, "", "Emulators", SettingType::Text, 0, 0, SettingFamily::PerSection};
inline constexpr Setting kSettingPluginMisc{
    kPluginSettingsFileName, "", "Misc", SettingType::Text, 0, 0, SettingFamily::PerSection};

// zd3x.ini in the configuration folder: where plug-ins find the program.
inline constexpr Setting kSettingAppDir{kAppDirInfoFile,
                                        "Information",
                                        "AppDir",
                                        SettingType::Text,
                                        0,
                                        0,
                                        SettingFamily::Single,
                                        SettingFolder::Configuration};

// Setup's options, in the order Setup writes them.
inline constexpr const Setting* kSetupSettings[] = {&kSettingFlatBars,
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
                                                    &kSettingMediaDir};

// The program's other settings.
inline constexpr const Setting* kProgramSettings[] = {&kSettingControllersEnabled,
                                                      &kSettingLastMode,
                                                      &kSettingLastFolder,
                                                      &kSettingLastArcade,
                                                      &kSettingLastMame,
                                                      &kSettingLastRom,
                                                      &kSettingSortColumn,
                                                      &kSettingSortOrder,
                                                      &kSettingDeclinedEmulatorOffer,
                                                      &kSettingLastCheck,
                                                      &kSettingHomepageLocation,
                                                      &kSettingSkinsPageLocation,
                                                      &kSettingUpdatesWebsite,
                                                      &kSettingDatafileLocation,
                                                      &kSettingDefaultFontTag,
                                                      &kSettingGroupDisplayed,
                                                      &kSettingRecentFolders,
                                                      &kSettingRecentArcadeFiles,
                                                      &kSettingSkinPointer,
                                                      &kSettingPluginEmulators,
                                                      &kSettingPluginMisc,
                                                      &kSettingAppDir};

// Setup's and the program's settings: every one declared.
std::vector<const Setting*> AllSettings();

// `member` names one of a family: the plug-in's name for a PerSection family, the group's
// number for a Numbered one; "" for a single setting.
std::string SettingPath(const AppState& state, const Setting& setting);
std::string SettingSection(const Setting& setting, const std::string& member = "");
std::string SettingKey(const Setting& setting, const std::string& member = "");

// The stored text ("" when the file or key is missing).
std::string ReadSettingText(AppState& state, const Setting& setting,
                            const std::string& member = "");
// A stored text as the setting's type reads it.
bool YesNoFromText(const Setting& setting, const std::string& text);
int ChoiceFromText(const Setting& setting, const std::string& text);

bool ReadYesNoSetting(AppState& state, const Setting& setting, const std::string& member = "");
// A family whose members have their own default.
bool ReadYesNoSetting(AppState& state, const Setting& setting, const std::string& member,
                      bool otherwise);
int ReadChoiceSetting(AppState& state, const Setting& setting);

// A value the stored one already reads as (by the setting's type: " 1" or "True" for yes) is
// not written again, so a save that changes nothing keeps the file's bytes; a missing key is
// written. False when the write failed (the
// user has been told).
bool WriteSettingText(AppState& state, const Setting& setting, const std::string& text,
                      const std::string& member = "");
bool WriteYesNoSetting(AppState& state, const Setting& setting, bool value,
                       const std::string& member = "");
bool WriteChoiceSetting(AppState& state, const Setting& setting, int value);

}  // namespace zd
