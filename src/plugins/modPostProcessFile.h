#pragma once
// Launch/PostProcess.ini: everything the launcher program needs to start the emulator in the
// front end's place, follow the run up with the plug-ins and start the front end again.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "history/HistoryStore.h"
#include "launch/modLaunchCommand.h"
#include "launch/modShelling.h"
#include "plugins/modPluginFiles.h"

namespace zd {

inline constexpr const char* kPostProcessFileName = "PostProcess.ini";

// A plug-in the launcher runs with " /postprocess", under its index in the plug-in table.
struct PostProcessPlugin {
  int index = 0;
  std::string exe;
  PluginData data;  // CfgPath empty, Mode "2"
  bool operator==(const PostProcessPlugin&) const = default;
};

struct PostProcessFile {
  ShellingOptions shelling;                // CloseProcess is not written
  std::string frontEndPath;                // "Zephyrdeck Exe"
  bool shutdownWinamp = true;              // false for text files
  std::vector<PostProcessPlugin> plugins;  // in menu order
  std::string emulatorFolder;              // "EmuPath", without the trailing "/"
  std::string exeName;                     // the emulator's program file
  LaunchCommand command;                   // what is exec'd, with its exact arguments
  // [History]: the launch as the play history keeps it, for the launcher to write its end.
  std::optional<LaunchRecord> play;
};

// An argument as one value line: "%" as "%25", control characters and blanks at either end
// as %XX, so that the value reads back exactly.
std::string EncodeArgument(const std::string& argument);
std::string DecodeArgument(const std::string& value);

// The file's new text over `oldText`: the keys of this run written, numbered sections this run
// does not write removed, every other section kept.
std::string UpdatePostProcessText(const std::string& oldText, const PostProcessFile& file);
// Writes the program folder's Launch/PostProcess.ini (beside the old file, then renamed).
void WritePostProcessFile(AppState& state, const PostProcessFile& file);
// Reads the file's text back; the plug-ins come in the order of their numbers.
PostProcessFile ParsePostProcessText(const std::string& text);

}  // namespace zd
