#pragma once
// The names the front end and every plug-in program agree on: the files they exchange in the
// "Plugins" folder, the switches of a run and the values PluginData.ini carries. Both
// programs are built with them, so neither can spell one differently.
namespace zd {

inline constexpr const char* kPluginDataFileName = "PluginData.ini";
inline constexpr const char* kPluginInfoFileName = "plugininfo.ini";
inline constexpr const char* kPluginDataId = "Zephyrdeck Plugin Data";
// Names the program folder for every plug-in run (and the launcher).
inline constexpr const char* kHomeVariable = "ZEPHYRDECK_HOME";

// The switches, each given as one argument.
inline constexpr const char* kSwitchIdentify = "/identify";
inline constexpr const char* kSwitchConfigureGlobal = "/configureglobal";
inline constexpr const char* kSwitchConfigureRom = "/configurerom";
inline constexpr const char* kSwitchLaunch = "/launch";
inline constexpr const char* kSwitchPostProcess = "/postprocess";

// Mode "1" is a global configuration, "2" everything about one rom.
inline constexpr const char* kModeGlobal = "1";
inline constexpr const char* kModeRom = "2";

}  // namespace zd
