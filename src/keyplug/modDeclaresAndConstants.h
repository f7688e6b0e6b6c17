#pragma once
// The plug-in's start: which switch the command line holds, and the runs that need no window
// (" /identify", " /launch", " /postprocess"). Each reports a failure on standard error and
// in its result, since the front end waits for it without a window to show.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "keyplug/KeyplugFiles.h"

namespace zd::keyplug {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;

inline constexpr const char* kProgramName = "snes9x-keyplug";
inline constexpr const char* kTextDataInvalid = "Plugin data file was not valid! Can't proceed!";
inline constexpr const char* kTitleDataInvalid = "Data file invalid";

enum class Switch { None, ConfigureGlobal, Launch, PostProcess, ConfigureRom, Identify };

// The switch that decides the run: the arguments (not the program path) joined with blanks
// are searched for each switch in turn, without regard to case; the first found decides.
Switch FindSwitch(const std::vector<std::string>& arguments);

// "1.015" for version 1.0.15: the major version, ".", then minor and revision run together.
std::string IdentificationVersion(int major, int minor, int revision);

// " /identify": [Plugin] of plugininfo.ini in the Plugins folder, in one rewrite, under the
// name's spelling already there (else lower case). Failures are thrown as ZdError.
void WriteIdentification(const PluginFolders& folders);

// " /launch": copies the rom's joypad definitions into Snes9X's [keyboard1] and [keyboard2],
// keeping the keys it replaces for " /postprocess". Returns true when done; else tells `err`.
bool CopyRomKeysForLaunch(const PluginFolders& folders, std::ostream& err);
// " /postprocess": puts kept keys back. Returns true when done; else tells `err`.
bool PutBackAfterLaunch(const PluginFolders& folders, std::ostream& err);

// What an editor opens: the file, the section and, per rom, the rom's name.
struct EditorTarget {
  std::string file;
  std::string section;
  std::string romName;
  bool perRom = false;
};
// Validates PluginData.ini for " /configureglobal" (perRom false) or " /configurerom"; nullopt
// when it is not valid (`why` then says what is wrong, for the log).
std::optional<EditorTarget> ValidatePluginData(const PluginFolders& folders, bool perRom,
                                               std::string* why = nullptr);

}  // namespace zd::keyplug
