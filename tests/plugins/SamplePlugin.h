#pragma once
// A sample plug-in for the tests: a shell script that speaks the protocol through
// `zdtool ini`. It answers " /identify" from its environment (ZEPHYRDECK_HOME for the files,
// the variables at its top for the answers), logs every other run into $ZD_LOG (name, switch,
// argument count, folder, ZEPHYRDECK_HOME, then a copy of PluginData.ini) and writes
// "AddParams" during " /launch" when ADDPARAMS is set, even to "".
#include <sys/stat.h>

#include <optional>
#include <string>

#include "TempDir.h"

namespace zd::test {

struct SamplePluginAnswers {
  std::string name;  // "" writes no answer at all
  std::string emuGroup = "snes";
  std::string author = "Ann";
  std::string version = "1.0";
  std::string comments = "Tests the protocol";
  std::string infoFileName = "plugininfo.ini";
  std::optional<std::string> addParams;
};

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string SamplePluginScript(const SamplePluginAnswers& answers) {
  std::string script = "#!/bin/sh\n";
  script += "NAME=" + ShellQuoted(answers.name) + "\n";
  script += "GROUP=" + ShellQuoted(answers.emuGroup) + "\n";
  script += "AUTHOR=" + ShellQuoted(answers.author) + "\n";
  script += "VERSION=" + ShellQuoted(answers.version) + "\n";
  script += "COMMENTS=" + ShellQuoted(answers.comments) + "\n";
  script += "INFO=" + ShellQuoted(answers.infoFileName) + "\n";
  if (answers.addParams) script += "ADDPARAMS=" + ShellQuoted(*answers.addParams) + "\n";
  script += R"(ini() { "$ZD_ZDTOOL" ini set "$@" || exit 1; }
plugins="$ZEPHYRDECK_HOME/Plugins"
case "$1" in
  /identify)
    [ -n "$NAME" ] || exit 0
    ini "$plugins/$INFO" Plugin Name "$NAME"
    ini "$plugins/$INFO" Plugin EmuGroup "$GROUP"
    ini "$plugins/$INFO" Plugin Author "$AUTHOR"
    ini "$plugins/$INFO" Plugin Version "$VERSION"
    ini "$plugins/$INFO" Plugin Comments "$COMMENTS"
    ;;
  *)
    { echo "$NAME $1 $# $PWD $ZEPHYRDECK_HOME"; cat "$plugins/PluginData.ini"; } >> "$ZD_LOG"
    if [ "$1" = /launch ] && [ -n "${ADDPARAMS+set}" ]; then
      ini "$plugins/PluginData.ini" Export AddParams "$ADDPARAMS"
    fi
    ;;
esac
)";
  return script;
}

inline void WriteExecutable(const std::string& path, const std::string& text) {
  WriteFile(path, text);
  ::chmod(path.c_str(), 0755);
}

// An emulator that logs "emulator" and its arguments, one per line, into the same log (and its
// nice value into $ZD_LOG.nice); then ends as $ZD_EXIT says, or stays while $ZD_STAY names a
// file that exists.
inline constexpr char kLoggingEmulator[] = R"(#!/bin/sh
{ echo "emulator $#"; for a in "$@"; do echo "[$a]"; done; } >> "$ZD_LOG"
nice > "$ZD_LOG.nice"
while [ -n "$ZD_STAY" ] && [ -e "$ZD_STAY" ]; do sleep 0.05; done
exit "${ZD_EXIT:-0}"
)";

// The PluginData.ini the front end writes for a run, as the plug-in reads it.
inline std::string PluginDataText(const std::string& cfgPath, const std::string& romName,
                                  const std::string& romPath, const std::string& mode,
                                  const std::string& exe) {
  return "[Plugin ID]\r\nID=Zephyrdeck Plugin Data\r\n\r\n[Configuration]\r\nCfgPath=" + cfgPath +
         "\r\nRomName=" + romName + "\r\nRomPath=" + romPath + "\r\nMode=" + mode +
         "\r\nEmulatorEXE=" + exe + "\r\n";
}

}  // namespace zd::test
