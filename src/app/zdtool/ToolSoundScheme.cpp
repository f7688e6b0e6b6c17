// zdtool sound-scheme: shows a sound scheme file, or sets one event's sound in it.
#include <algorithm>
#include <filesystem>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "sound/SoundSchemeFile.h"

namespace zd::tool {
namespace {

// The records of an existing scheme; a damaged file is refused rather than overwritten.
std::vector<EventSound> ReadScheme(const std::string& path) {
  // headerMatches false means the file exists but is not a scheme, so both commands stop here
  // before printing or writing anything.
  SoundSchemeContents contents = ReadSoundSchemeFile(path);
  // Throwing stops SetSchemeEvent before WriteSoundSchemeFile, so a file with a wrong header is
  // left as it was.
  if (!contents.headerMatches) throw ZdError(kErrBadFileMode, "not a sound scheme file: " + path);
  return contents.events;
}

int ShowScheme(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Static, so the search through the command list runs only on the first call.
  static const ToolCommand* self = FindCommand("sound-scheme");
  if (args.size() != 1) return UsageError(*self, err);
  std::vector<EventSound> events = ReadScheme(args[0]);
  // Events are numbered from 0 in file order, so the first printed column is the EVENT that
  // sound-scheme-set takes.
  for (size_t event = 0; event < events.size(); ++event)
    out << event << "\t" << (events[event].wait ? "wait" : "async") << "\t"
        << EscapeControlCharacters(events[event].soundPath) << "\n";
  return kExitOk;
}

int SetSchemeEvent(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  static const ToolCommand* self = FindCommand("sound-scheme-set");
  std::vector<std::string> words = args;
  // --wait may stand anywhere, but only its first occurrence is removed: "f 2 p --wait --wait"
  // still has four words after the erase and is a usage error.
  auto waitFlag = std::find(words.begin(), words.end(), "--wait");
  const bool wait = waitFlag != words.end();
  if (wait) words.erase(waitFlag);
  if (words.size() != 3) return UsageError(*self, err);
  int event = -1;
  try {
    // stoi reads a leading number and ignores what follows, so "3x" gives event 3; text with no
    // number throws, leaving event at -1, which the range check below turns into a usage error.
    event = std::stoi(words[1]);
  } catch (const std::exception&) {
  }
  if (event < 0 || event >= kSoundSchemeRecords) return UsageError(*self, err);
  // A missing file starts from kSoundSchemeRecords default records, so setting one event on a new
  // file writes all of them.
  std::vector<EventSound> events(kSoundSchemeRecords);
  std::error_code ignored;
  // If exists itself fails it returns false, so the file is then treated as missing and written
  // from the defaults.
  if (std::filesystem::exists(words[0], ignored)) events = ReadScheme(words[0]);
  events[event].soundPath = words[2];
  events[event].wait = wait;
  WriteSoundSchemeFile(words[0], events);
  return kExitOk;
}

const Registrar show({"sound-scheme", "FILE",
                      "prints the 15 events of a Sounds.zdData scheme: number, wait or async, "
                      "sound path",
                      ShowScheme});
const Registrar set({"sound-scheme-set", "FILE EVENT PATH [--wait]",
                     "sets one event's sound in a Sounds.zdData scheme (made when missing); "
                     "relative paths belong to the scheme's folder",
                     SetSchemeEvent});

}  // namespace
}  // namespace zd::tool
