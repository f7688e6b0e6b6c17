/*
 * Unpacks through the archive library, one entry at a time, into a clsExtractionTarget. It also
 * supplies the overwrite and password questions that target and reader call back into.
 * ExtractWithLibrary reads entries from ArchiveLibraryReader, sends each one by kind to the
 * target, and shows it on the status line. It stops on the end of the archive, a reader failure,
 * or a stop from the target. Read failures are turned into report codes and reasons by matching
 * the library's error text. For ZIPs, members that share data are left out before any are written.
 */
#include "archives/modLibraryExtract.h"

#include <sys/stat.h>

#include <set>

#include "archives/ArchiveSource.h"
#include "archives/modMemberNames.h"
#include "archives/modZipNames.h"
#include "platform/ArchiveLibrary.h"
#include "shell/ZdError.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Info-ZIP's code for a member the library could not read to its end.
int CodeOfReadFailure(const ArchiveLibraryReader& reader) {
  // A password failure is checked first, whatever the error text says.
  if (reader.FailedOnPassword()) return kUnpackPassword;
  const std::string error = reader.Error();
  // The fragments match both capitalised and lower-case forms of the words.
  if (Contains(error, "runcated") || Contains(error, "remature end")) return kUnpackTruncated;
  if (Contains(error, "nsupported") || Contains(error, "not supported")) return kUnpackUnsupported;
  return kUnpackDamaged;
}

std::string ReasonOfReadFailure(const ArchiveLibraryReader& reader, int code) {
  if (code == kUnpackPassword) return "no password opened it";
  if (code == kUnpackTruncated) return "the archive ends inside it (" + reader.Error() + ")";
  return reader.Error();
}

// A ZIP whose members share their bytes (directory entries pointing at one stored member, a
// member inside another's data) would write the same bytes again and again, or fewer members
// than it lists: each of them is left out. Returns their names as the user reads them.
std::set<std::string> LeaveOutMembersSharingData(const std::string& archive,
                                                 clsExtractionTarget& target) {
  std::vector<std::string> names;
  // A failing second parse leaves `names` empty, so nothing is left out.
  try {
    names = ZipMembersSharingData(FileByteSource(archive));
  } catch (const ZdError&) {
    // The library read it; a second look that fails finds nothing shared.
  }
  for (const std::string& name : names)
    target.LeaveOut(name, "it shares its data with another member", kUnpackLeftOut);
  // These are the display forms, compared against DisplayName of each entry below.
  return {names.begin(), names.end()};
}

// A path without a slash is returned whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// stat follows links; a file that cannot be stat'ed adds 0, and an empty list gives 0.
uint64_t TotalSize(const std::vector<std::string>& files) {
  uint64_t total = 0;
  for (const std::string& file : files) {
    struct stat info;
    if (::stat(file.c_str(), &info) == 0) total += static_cast<uint64_t>(info.st_size);
  }
  return total;
}

clsExtractionTarget::OverwriteQuestion AskOverwrite(AppState& state) {
  // The question captures `state` by reference, so `state` must outlive it. Cancel and any other
  // answer map to None.
  return [&state](const std::string& path) {
    const int answer = ShowMessage(state, "Overwrite " + path + "?",
                                   kMbYesNoCancel | kMbExclamation, kTitleFileExists);
    if (answer == kIdYes) return OverwriteAnswer::Yes;
    if (answer == kIdNo) return OverwriteAnswer::No;
    return OverwriteAnswer::None;
  };
}

std::optional<std::string> AskPassword(AppState& state) {
  // Once skipped, a password is never asked for again on this state; an empty answer counts as
  // declining.
  if (state.passwordSkipped) return std::nullopt;
  bool accepted = false;
  std::string password = state.GetHost().InputBox(kTextPasswordPrompt, "", "", &accepted);
  if (!accepted || password.empty()) {
    state.passwordSkipped = true;
    return std::nullopt;
  }
  return password;
}

LibraryOutcome ExtractWithLibrary(AppState& state, const std::vector<std::string>& volumes,
                                  const std::string& destination, const ExtractionLimits& limits,
                                  ExtractionReport& report) {
  Host& host = state.GetHost();
  // The target exists before any read so its limits cover the whole run. An unwritable folder
  // still returns Unpacked, with the problem recorded in the report.
  clsExtractionTarget target(destination, TotalSize(volumes), limits, report, AskOverwrite(state));
  if (!target.Usable()) {
    report.notes.push_back("The folder " + destination + " cannot be written.");
    report.Problem(kUnpackDiskFullOrLimit);
    return LibraryOutcome::Unpacked;
  }
  // The reader calls this only when it needs a password.
  ArchiveLibraryReader reader(volumes, [&state] { return AskPassword(state); });
  // `volumes` must not be empty.
  const std::string archiveName = FileNameOf(volumes.front());
  size_t members = 0;
  std::string lastMember;
  std::set<std::string> sharingData;
  for (;;) {
    ArchiveEntry entry;
    const ArchiveStep step = reader.Next(entry);
    if (step == ArchiveStep::End) break;
    if (step == ArchiveStep::Failed) {
      // Failing before the first member returns Refused with nothing written; a later failure
      // keeps what was already unpacked.
      if (members == 0) return LibraryOutcome::Refused;
      report.notes.push_back("The archive is damaged after " + lastMember + ": " + reader.Error());
      report.Problem(Contains(reader.Error(), "runcated") ? kUnpackTruncated : kUnpackDamaged);
      break;
    }
    // rfind at position 0 tests whether the name starts with "ZIP". The sharing check runs once,
    // at the first member.
    if (members == 0 && reader.FormatName().rfind("ZIP", 0) == 0)
      sharingData = LeaveOutMembersSharingData(volumes.front(), target);
    ++members;
    lastMember = DisplayName(entry.name);
    host.SetStatus(archiveName + ": " + lastMember);
    // Lets the windows repaint between members.
    host.DoEvents();
    // A shared member was already reported by LeaveOutMembersSharingData, so it is skipped here.
    if (sharingData.count(lastMember)) continue;
    switch (entry.kind) {
      case ArchiveEntryKind::Folder:
        target.AddFolder(entry.name);
        break;
      case ArchiveEntryKind::File:
        // The target pulls bytes through the first callback and, when a read fails, gets the code
        // and reason from the second.
        target.AddFile(
            entry.name, entry.executable,
            [&reader](char* buffer, size_t size) { return reader.Read(buffer, size); },
            [&](int& code) {
              code = CodeOfReadFailure(reader);
              return LeftOutMember{"", ReasonOfReadFailure(reader, code)};
            });
        break;
      case ArchiveEntryKind::Symlink:
        target.AddSymlink(entry.name, entry.linkTarget);
        break;
      case ArchiveEntryKind::Hardlink:
        target.AddHardlink(entry.name, entry.linkTarget);
        break;
      case ArchiveEntryKind::Special:
        target.LeaveOut(entry.name, "a device, pipe or socket", kUnpackLeftOut);
        break;
    }
    if (target.Stopped()) break;
    // Stops after a member the reader cannot get past, keeping the note but adding no problem
    // code.
    if (!reader.CanGoOn()) {
      report.notes.push_back("The archive cannot be read past " + lastMember + ": " +
                             reader.Error());
      break;
    }
  }
  return LibraryOutcome::Unpacked;
}

}  // namespace zd
