// zdtool arcade and zdtool autoscan: an arcade set as the list shows it, and the auto-scan of
// a scan file into a set, without windows.
#include <filesystem>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "arcade/modArcadeSet.h"
#include "arcade/modAutoScan.h"
#include "shell/TextEncoding.h"
#include "shell/modProgramFolder.h"

namespace zd::tool {
namespace {

// A picture with no file name is one of the built-in ones and prints by its number; a file name is
// escaped so that it cannot reach the terminal as a control sequence.
std::string PictureText(const IconPicture& picture) {
  return picture.file.empty() ? "built-in " + std::to_string(picture.builtIn)
                              : EscapeControlCharacters(picture.file);
}

// Caption, file name, large and small picture of each row, in list order.
int ShowArcadeSet(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Looked up once, on the first call, and kept for later usage errors.
  static const ToolCommand* self = FindCommand("arcade");
  if (args.size() != 1 || args[0].empty()) return UsageError(*self, err);
  // Checked before loading, so a file of another kind gets a message and exit failure instead of
  // being loaded as a set.
  if (!IsArcadeSetFile(args[0])) {
    err << "zdtool arcade: " << EscapeControlCharacters(NotAnArcadeSetText(args[0])) << "\n";
    return kExitFailed;
  }
  ConsoleHost host;
  AppState state(host);
  clsZdFileDatabase set(state);
  set.Load(args[0]);
  ArcadeView view = BuildArcadeView(set, IsPictureFile);
  // The list shows an add-emulator row when the set has none of its own. Row icons count from 1
  // (see the loop below), so an icon number equal to the icon count names the last icon.
  if (!view.hasAddEntry) {
    RomListRow row;
    row.text = kAddEmuCaption;
    row.icon = static_cast<int>(view.icons.size());
    view.rows.push_back(row);
  }
  for (const RomListRow& row : view.rows) {
    // Icon numbers are 1-based: a row with icon 3 reads icons[2].
    const BaseIcon& icon = view.icons[static_cast<size_t>(row.icon - 1)];
    out << EscapeControlCharacters(row.text) << "\t" << EscapeControlCharacters(row.fileName)
        << "\t" << PictureText(icon.large) << "\t" << PictureText(icon.small) << "\n";
  }
  return kExitOk;
}

// Answers the scan's folder question with the folder of the command line.
class StartFolderHost : public ConsoleHost {
 public:
  explicit StartFolderHost(std::string folder) : folder_(std::move(folder)) {}
  // The prompt and the initial folder are both ignored: every folder question gets the --start
  // folder.
  std::string BrowseForFolder(const std::string&, const std::string&) override { return folder_; }

 private:
  std::string folder_;
};

int AutoScan(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("autoscan");
  std::vector<std::string> args = words;
  std::string home, start;
  bool missingValue = false;
  TakeOption(args, "--home", home, missingValue);
  TakeOption(args, "--start", start, missingValue);
  // Two words must remain, the scan file and then the set file, and --start is required; --home
  // may be left out.
  if (missingValue || args.size() != 2 || start.empty()) return UsageError(*self, err);
  const std::string& setFile = args[1];
  if (!IsArcadeSetFile(setFile)) {
    err << "zdtool autoscan: " << EscapeControlCharacters(NotAnArcadeSetText(setFile)) << "\n";
    return kExitFailed;
  }
  // The start folder is made absolute and normalised here, so a relative --start is taken from the
  // current directory.
  StartFolderHost host(std::filesystem::absolute(start).lexically_normal().string());
  AppState state(host);
  state.appDir = ResolveProgramFolder(ProgramFolderInputsFromSystem(home, ExecutableFolder()));
  clsZdFileDatabase set(state);
  set.Load(setFile);
  std::vector<ItemRecord> added;
  const ScanResult result = ProcessScanFile(state, set, args[0], &added);
  // The set is written back only when the scan added entries, so a scan that adds nothing leaves
  // the file untouched.
  if (!added.empty()) set.Save(setFile);
  for (const ItemRecord& entry : added)
    out << EscapeControlCharacters(entry.RomName) << "\t" << EscapeControlCharacters(entry.FileName)
        << "\n";
  // Any result other than Failed exits OK, including one that added no entries.
  return result == ScanResult::Failed ? kExitFailed : kExitOk;
}

const Registrar arcadeRegistrar({"arcade", "SETFILE",
                                 "prints the rows an arcade set shows: caption, file name, large "
                                 "and small picture",
                                 ShowArcadeSet});
const Registrar autoscanRegistrar({"autoscan", "SARFILE SETFILE --start FOLDER [--home DIR]",
                                   "runs an auto-scan file over an arcade set, saves the set and "
                                   "prints each entry added",
                                   AutoScan});

}  // namespace
}  // namespace zd::tool
