/*
 * Chooses how to unpack an archive from its extension and runs that path. ZIP, RAR sets and any
 * extension the user put in the archive group go through the archive library. ARJ and LHA go
 * through archiver programs, and a RAR set the library refuses falls back to the RAR archiver.
 * ExtractArchive wraps the unpacking in a busy, disabled main window and reports failures.
 * ExtractToScratch does the same into a fresh scratch folder.
 */
#include "archives/modUnArchive.h"

#include <sys/stat.h>

#include "archives/modArchiverExtract.h"
#include "archives/modLibraryExtract.h"
#include "archives/modUnrar.h"
#include "shell/modFolders.h"
#include "shell/modMessages.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

// Keys are padded with spaces, so " rar " matches only a whole word of the list and never "ar"
// inside it. The match ignores case.
bool Listed(const char* words, const std::string& key) {
  return FindNoCase(words, key) != std::string::npos;
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void LibraryOrTell(AppState& state, const std::vector<std::string>& volumes,
                   const std::string& destination, const ExtractionLimits& limits,
                   ExtractionReport& report) {
  if (ExtractWithLibrary(state, volumes, destination, limits, report) == LibraryOutcome::Refused) {
    report.notes.push_back(FileNameOf(volumes.front()) + kTextNotAnArchive);
    report.Problem(kUnpackNotArchive);
  }
}

}  // namespace

ExtractionReport UnpackArchive(AppState& state, const std::string& archivePath,
                               const std::string& destination, const ExtractionLimits& limits) {
  ExtractionReport report;
  // A dot before the last slash belongs to a folder, so "dir.v2/file" has no extension. "a.tar.gz"
  // gives "gz".
  const size_t dot = archivePath.find_last_of('.');
  const size_t slash = archivePath.find_last_of('/');
  const std::string extension =
      dot == std::string::npos || (slash != std::string::npos && dot < slash)
          ? ""
          : archivePath.substr(dot + 1);
  const std::string key = " " + extension + " ";
  ::mkdir(destination.c_str(), 0700);

  if (Listed(" zip ", key)) {
    LibraryOrTell(state, {archivePath}, destination, limits, report);
  } else if (Listed(" rar ", key)) {
    // Only the library gets the volume list. The archiver is handed the path that was opened.
    const std::vector<std::string> volumes = FindRarVolumes(state, archivePath, report);
    // RAR 1.5/2.x with an old comment and RAR with encrypted headers go to the archiver.
    if (ExtractWithLibrary(state, volumes, destination, limits, report) == LibraryOutcome::Refused)
      ExtractWithArchiver(state, kArchiverRar, archivePath, destination, limits, report);
  } else if (Listed(" arj a00 ", key)) {
    ExtractWithArchiver(state, kArchiverArj, archivePath, destination, limits, report);
  } else if (Listed(" lha lzh ", key)) {
    ExtractWithArchiver(state, kArchiverLha, archivePath, destination, limits, report);
  } else if (!extension.empty()) {
    // An empty extension never gets here. An extension that is in no list leaves the report
    // untouched.
    const EmuGroup* archives = state.setup.Group(kGroupArchive);
    if (archives && FindNoCase(archives->Extensions, key) != std::string::npos)
      LibraryOrTell(state, {archivePath}, destination, limits, report);
  }
  return report;
}

ExtractionReport ExtractArchive(AppState& state, const std::string& archivePath,
                                const std::string& destination, const ExtractionLimits& limits) {
  Host& host = state.GetHost();
  // The windows keep painting between members but take no commands.
  host.SetBusy(true);
  // The main window is enabled again before the busy state ends, undoing the steps in reverse
  // order.
  host.SetMainWindowEnabled(false);
  const ExtractionReport report = UnpackArchive(state, archivePath, destination, limits);
  host.SetMainWindowEnabled(true);
  host.SetBusy(false);
  host.SetStatus("");
  // The report is shown only when AllWritten is false, meaning something was skipped or failed.
  if (!report.AllWritten()) ShowMessage(state, report.MessageText(), kMbOk);
  return report;
}

bool ExtractToScratch(AppState& state, const std::string& archivePath) {
  struct stat info;
  // Folders, devices and missing paths return false before any scratch folder is made.
  if (::stat(archivePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const std::string scratch = CreateScratchFolder();
  if (scratch.empty()) {
    // The message text ends in an open parenthesis, which the temp folder path and ")." close.
    ShowMessage(state, kTextNoScratchFolder + GetTempFolder() + ").", kMbOk | kMbExclamation);
    return false;
  }
  const ExtractionReport report = ExtractArchive(state, archivePath, scratch);
  // Nothing came out of a damaged archive: the list stays where it is.
  return report.AllWritten() || !report.written.empty();
}

}  // namespace zd
