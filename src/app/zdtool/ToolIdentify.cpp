// zdtool identify: which entry of the software lists and DAT files each rom's data is.
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "browser/FileGroups.h"
#include "identify/ListMatchText.h"
#include "identify/RomIdentity.h"
#include "identify/modSoftwareLists.h"
#include "shell/Host.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modPathNames.h"
#include "shell/modProgramFolder.h"

namespace zd::tool {
namespace {

// Writes one indented "label: value" line with the value escaped.
void Line(std::ostream& out, const char* label, const std::string& value) {
  out << "  " << label << ": " << EscapeControlCharacters(value) << "\n";
}

// One rom: true when a list holds its data.
bool IdentifyOne(const std::string& path, const SoftwareListIndex& index,
                 const std::vector<EmuGroup>& groups, std::ostream& out, std::ostream& err) {
  // A negative group means that no group claims the file's extension; it is printed as "none"
  // below.
  int group = ClassifyFile(groups, FileNameOf(path)).group;
  HashedRom rom;
  try {
    // The group is handed to the hashing. A file that cannot be hashed is reported, prints nothing
    // on out, and counts as unmatched.
    rom = HashRomAndLayout(group, path);
  } catch (const ZdError& error) {
    err << "zdtool identify: " << EscapeControlCharacters(error.Description()) << "\n";
    return false;
  }
  const RomDataDigest& digest = rom.digest;
  // Looks up the digest in the loaded lists and DAT files; the result is empty when none of them
  // holds the data.
  std::optional<ListMatch> match = index.Find(digest);
  out << EscapeControlCharacters(path) << "\n";
  // The cast is reached only after the group has been checked to be non-negative.
  Line(out, "group", group >= 0 ? groups[static_cast<size_t>(group)].Name : "none");
  if (match) {
    Line(out, "list", match->list);
    Line(out, "entry", match->entry);
    Line(out, "title", match->title);
    Line(out, "year", match->year);
    Line(out, "publisher", match->publisher);
  }
  Line(out, "crc32", digest.Crc32Hex());
  Line(out, "sha1", digest.Sha1Hex());
  // For example, a match with a layout note prints "by <how>; <note>", and a miss with a note
  // prints "nothing; <note>".
  std::string how = match ? "by " + MatchedByText(match->how) : "nothing";
  if (!rom.layout.note.empty()) how += "; " + rom.layout.note;
  Line(out, "matched", how);
  // DumpText receives the match even when it is empty.
  Line(out, "dump", DumpText(match));
  return match.has_value();
}

int Identify(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("identify");
  std::vector<std::string> files = arguments;
  std::string home, lists, dats;
  bool missingValue = false;
  // Without --home the value stays empty, and the program folder is then resolved from the
  // executable's folder.
  TakeOption(files, "--home", home, missingValue);
  bool listsGiven = TakeOption(files, "--lists", lists, missingValue);
  bool datsGiven = TakeOption(files, "--dats", dats, missingValue);
  // A missing value for any of the three options, or no file left over, is a usage error.
  if (missingValue || files.empty()) return UsageError(*self, err);

  ConsoleHost host;
  AppState state(host);
  state.appDir = ResolveProgramFolder(ProgramFolderInputsFromSystem(home, ExecutableFolder()));
  ListFolders folders = ReadListFolders(state);
  // A --lists or --dats given on the command line replaces the folder read from the program
  // folder's settings.
  if (listsGiven) folders.lists = lists;
  if (datsGiven) folders.dats = dats;
  LoadedIndex loaded = LoadSoftwareLists(state.appDir, folders);
  // Problems with the lists are reported but do not stop the run or change the exit code.
  for (const ListProblem& problem : loaded.problems)
    err << "zdtool identify: " << EscapeControlCharacters(problem.file) << ": "
        << EscapeControlCharacters(problem.text) << "\n";

  const std::vector<EmuGroup> groups = BuiltInGroupTable();
  bool allMatched = true;
  for (const std::string& file : files)
    allMatched = IdentifyOne(file, loaded.index, groups, out, err) && allMatched;
  // Exits 1 when any file was unreadable or matched nothing.
  return allMatched ? kExitOk : kExitFailed;
}

const Registrar registrar({"identify", "[--home DIR] [--lists DIR] [--dats DIR] FILE...",
                           "names each rom from the software lists (Mame's hash folder) and the "
                           "DAT files that hold its data: group, list, entry, title, year, "
                           "publisher, CRC32, SHA-1 and how it matched; exits 1 when a file "
                           "matched nothing",
                           Identify});

}  // namespace
}  // namespace zd::tool
