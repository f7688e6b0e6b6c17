// zdtool history and zdtool favourite: the program folder's play history, the roms played
// most recently first, and the favourites marked, listed and cleared.
#include <ctime>
#include <filesystem>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "history/PlayTexts.h"
#include "history/modPlayHistory.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modPathNames.h"

namespace zd::tool {
namespace {

std::string JsonText(const std::string& bytes) {
  // Names are shown as the list shows them (UTF-8), with every control character escaped.
  const std::string text = ShownFileName(bytes);
  std::string json = "\"";
  for (const char c : text) {
    // The unsigned copy keeps bytes 0x80 and above out of the control test; as a plain char they
    // could be negative and fall under 0x20, which would break UTF-8 names apart.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// Zero or a negative count of seconds means the rom was never played. Such a value gets the
// never-played text instead of a date at the epoch. Any other value is shown in the local time
// zone as "YYYY-MM-DD HH:MM".
std::string LocalTime(std::int64_t when) {
  if (when <= 0) return kTextNeverPlayed;
  const auto time = static_cast<std::time_t>(when);
  std::tm local{};
  // The POSIX reentrant form writes into the caller's struct rather than a shared static one.
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Writes JSON or a tab table. In the JSON, lastPlayed and secondsPlayed stay as raw numbers; in
// the table they are formatted as text.
void PrintRoms(const std::vector<PlayedRom>& roms, bool json, std::ostream& out) {
  if (json) {
    out << "[";
    for (size_t i = 0; i < roms.size(); ++i) {
      const PlayedRom& rom = roms[i];
      // The first object is preceded by "\n " and each later one by ",\n ", so every object sits
      // on its own line indented by one space.
      out << (i ? ",\n " : "\n ") << "{\"path\": " << JsonText(rom.path)
          << ", \"name\": " << JsonText(rom.name) << ", \"size\": " << rom.identity.size
          << ", \"sha1\": \"" << rom.identity.sha1 << "\", \"playCount\": " << rom.playCount
          << ", \"secondsPlayed\": " << rom.secondsPlayed << ", \"lastPlayed\": " << rom.lastPlayed
          << ", \"favourite\": " << (rom.favourite ? "true" : "false") << "}";
    }
    // An empty list prints "[]" on one line; a non-empty one closes its bracket on a new line.
    out << (roms.empty() ? "]\n" : "\n]\n");
    return;
  }
  // The name and the path are escaped, so a tab or newline inside them cannot shift the columns.
  out << "LastPlayed\tPlays\tTimePlayed\tFavourite\tName\tPath\n";
  for (const PlayedRom& rom : roms)
    out << LocalTime(rom.lastPlayed) << '\t' << rom.playCount << '\t'
        << FormatPlayTime(rom.secondsPlayed) << '\t' << (rom.favourite ? "yes" : "no") << '\t'
        << EscapeControlCharacters(rom.name) << '\t' << EscapeControlCharacters(rom.path) << '\n';
}

// Returns null after a message when HOME is no folder. It also returns null when OpenPlayHistory
// gives no store, so callers treat null as failure either way.
std::unique_ptr<HistoryStore> OpenStore(AppState& state, const std::string& home,
                                        std::ostream& err) {
  if (!std::filesystem::is_directory(home)) {
    err << "zdtool: " << EscapeControlCharacters(home) << " is no folder\n";
    return nullptr;
  }
  // appDir is set before OpenPlayHistory, which gets only the state to find the folder.
  state.appDir = AddBackslash(home);
  return OpenPlayHistory(state);
}

int History(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  // Looked up once, on the first call, after the static Registrars have filled the command list.
  static const ToolCommand* self = FindCommand("history");
  std::vector<std::string> args = words;
  // Every "--json", wherever it stands, is removed. After that only HOME may be left.
  const bool json = std::erase(args, "--json") > 0;
  if (args.size() != 1) return UsageError(*self, err);
  ConsoleHost host;
  AppState state(host);
  std::unique_ptr<HistoryStore> store = OpenStore(state, args[0], err);
  if (!store) return kExitFailed;
  PrintRoms(store->Recent(-1), json, out);
  return kExitOk;
}

// The words are HOME, then the action, then FILE for add or remove. "list" takes exactly two words
// and add or remove exactly three, so "list FILE" is a usage error.
int Favourite(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("favourite");
  const bool list = args.size() == 2 && args[1] == "list";
  const bool mark = args.size() == 3 && (args[1] == "add" || args[1] == "remove");
  if (!list && !mark) return UsageError(*self, err);
  ConsoleHost host;
  AppState state(host);
  std::unique_ptr<HistoryStore> store = OpenStore(state, args[0], err);
  if (!store) return kExitFailed;
  if (list) {
    // Favourites are always printed as the tab table; this command has no JSON form.
    PrintRoms(store->Favourites(), false, out);
    return kExitOk;
  }
  // Made absolute and normalised, so "/roms/a/../b.gba" and "/roms/b.gba" are stored as the same
  // path.
  const std::string file = std::filesystem::absolute(args[2]).lexically_normal().string();
  try {
    FileStamp stamp;
    // The mark is keyed by the file's identity, which IdentifyFile derives from the file and
    // returns together with its stamp.
    const RomIdentity identity = store->IdentifyFile(file, stamp);
    const std::optional<PlayedRom> known = store->Find(identity);
    // A name the history already holds is kept. Otherwise the file name is used, for example
    // "b.gba" for "/roms/b.gba".
    const std::string name = known && !known->name.empty()
                                 ? known->name
                                 : std::filesystem::path(file).filename().string();
    // A false result means the store was busy. Only a message is printed, and the command still
    // exits 0.
    if (!store->SetFavourite(identity, file, name, args[1] == "add", stamp)) {
      err << "zdtool favourite: the play history is in use; the change is written when it is "
             "free\n";
    }
  } catch (const ZdError& error) {
    // Any ZdError thrown while identifying, looking up or marking the file is printed escaped and
    // ends the command with exit code 1.
    err << "zdtool favourite: " << EscapeControlCharacters(error.Description()) << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

// Registered during static initialisation; no other file names this command.
const Registrar history({"history", "HOME [--json]",
                         "lists the roms played from the program folder HOME, the most recent "
                         "first, with their plays, time played and favourite mark",
                         History});
const Registrar favourite({"favourite", "HOME add|remove|list [FILE]",
                           "marks a rom file as a favourite, clears the mark, or lists the "
                           "favourites of the program folder HOME",
                           Favourite});

}  // namespace
}  // namespace zd::tool
