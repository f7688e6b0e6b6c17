/*
 * Unpacks an archive by running an external archiver program and then moving only acceptable
 * results into the destination. ExtractWithArchiver makes a private work folder next to the
 * destination and starts the program there with no terminal. While waiting, it polls
 * RunWatch::KeepWaiting, which ends the run on a stop request, a quiet archiver, or any size,
 * count or free-space limit. Afterwards MoveTree walks the work folder without following links and
 * hands each acceptable item to clsExtractionTarget. PrivateFolder removes the work folder however
 * the function returns.
 */
#include "archives/modArchiverExtract.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "archives/ArchiverMemberCheck.h"
#include "archives/modArjNames.h"
#include "archives/modLibraryExtract.h"
#include "archives/modMemberNames.h"
#include "launch/modCommandLine.h"
#include "launch/modShelling.h"
#include "platform/modProgramSearch.h"
#include "shell/ZdError.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

// At most this many non-empty lines of the archiver's output log are added to the note for a
// failed run.
constexpr size_t kOutputLinesShown = 5;
// arj takes the password of garbled members in its "-g" switch.
constexpr const char* kArjPasswordSwitch = "-g";

// Whether the ARJ archive holds a garbled member; one that cannot be read is left to arj.
bool ArjIsEncrypted(const std::string& archivePath) {
  try {
    const std::vector<ListedMember> members = ListArjMembers(FileByteSource(archivePath));
    return std::any_of(members.begin(), members.end(),
                       [](const ListedMember& member) { return member.encrypted; });
  } catch (const ZdError&) {
    return false;
  }
}

// Running totals filled in by Measure: entries counts every item, including folders and links,
// while bytes sums the sizes of everything that is not a folder.
struct FolderSize {
  uint64_t bytes = 0;
  size_t entries = 0;
};

// What the archiver has written so far, links not followed.
void Measure(const std::string& folder, FolderSize& size) {
  // The handle is closed by closedir on every path out; a folder that cannot be opened adds
  // nothing to the totals.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* item = ::readdir(dir.get())) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat info;
    // lstat measures a link by its own size, not its target's; an item that vanished after readdir
    // is skipped.
    if (::lstat(path.c_str(), &info) != 0) continue;
    ++size.entries;
    // A folder counts as one entry and its contents are added by recursion; for example, a/
    // holding a 10-byte file gives 2 entries and 10 bytes.
    if (S_ISDIR(info.st_mode))
      Measure(path, size);
    else
      size.bytes += static_cast<uint64_t>(info.st_size);
  }
}

// Keeps a sliding window of the last `count` non-empty lines, with trailing CRs and spaces
// stripped and each passed through DisplayName, and returns each line preceded by CRLF so the
// result can follow a sentence directly; a missing log gives an empty string.
std::string LastLines(const std::string& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) continue;
    lines.push_back(DisplayName(line));
    if (lines.size() > count) lines.erase(lines.begin());
  }
  std::string text;
  for (const std::string& kept : lines) text += "\r\n" + kept;
  return text;
}

// Finds the regular file with the latest modification time, comparing seconds and then nanoseconds
// and skipping links; it returns empty when there is no file or the walk fails at once.
std::string NewestFile(const std::string& folder) {
  std::string newest;
  struct timespec newestTime {};
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    struct stat info;
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // newest.empty() accepts the first file, so the zeroed starting time never has to be beaten.
    if (newest.empty() || info.st_mtim.tv_sec > newestTime.tv_sec ||
        (info.st_mtim.tv_sec == newestTime.tv_sec && info.st_mtim.tv_nsec > newestTime.tv_nsec)) {
      newest = it->path().string();
      newestTime = info.st_mtim;
    }
  }
  return newest;
}

// Moves what the archiver left in `folder` into the destination: folders, files and links
// that stay inside; links out, devices, pipes and sockets are left out.
void MoveTree(const std::string& folder, std::vector<std::string> parts,
              clsExtractionTarget& target, ExtractionReport& report, const std::string& cutOff,
              const ArchiverMemberCheck& check) {
  // A folder that cannot be opened contributes nothing; its own entry has already been handled by
  // the caller.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent* item = ::readdir(dir.get())) {
    const std::string name = item->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // Sorting makes the moving and the report order independent of readdir order.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (target.Stopped()) return;
    const std::string path = folder + "/" + name;
    // Each entry gets its own copy of the path parts, so siblings never see each other's names.
    std::vector<std::string> memberParts = parts;
    memberParts.push_back(DisplayName(name));
    const std::string shown = JoinParts(memberParts);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      // The folder is descended into only when the target took it in.
      if (target.MoveIn(path, memberParts, true))
        MoveTree(path, memberParts, target, report, cutOff, check);
    } else if (S_ISLNK(info.st_mode)) {
      std::error_code error;
      const std::string linkText = std::filesystem::read_symlink(path, error).string();
      // A link whose target cannot be read is treated like one that leads out of the folder.
      if (error || !LinkStaysInside(memberParts, linkText))
        report.LeaveOut(shown, "a link pointing out of the folder", kUnpackLeftOut);
      else
        target.MoveIn(path, memberParts, false);
    } else if (S_ISREG(info.st_mode)) {
      // cutOff is the file the archiver was likely writing when the run was ended; it is never
      // checked or moved.
      if (path == cutOff) {
        report.LeaveOut(shown, "cut off when the archiver was stopped", kUnpackDiskFullOrLimit);
        continue;
      }
      // An empty answer from ArchiverMemberCheck means the member is whole.
      const std::string notWhole = check.WhyNotWhole(shown, static_cast<uint64_t>(info.st_size));
      if (!notWhole.empty()) {
        report.LeaveOut(shown, notWhole, kUnpackDamaged);
        continue;
      }
      ::chmod(path.c_str(), (info.st_mode & 0111 & S_IXUSR) ? 0755 : 0644);
      target.MoveIn(path, memberParts, false);
    } else {
      report.LeaveOut(shown, "a device, pipe or socket", kUnpackLeftOut);
    }
  }
}

// The archiver may leave folders it cannot be walked into.
void MakeRemovable(const std::string& folder) {
  // Each folder is set to 0700 when the walk reaches it, before its contents are read, so folders
  // without search permission can still be entered and later removed.
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    struct stat info;
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      ::chmod(it->path().c_str(), 0700);
  }
}

// The archiver's private folder goes at the end of the run, however the run ends.
class PrivateFolder {
 public:
  explicit PrivateFolder(std::string path) : path_(std::move(path)) {}
  // MakeRemovable must come first, or remove_all could not enter locked folders; errors are
  // ignored so the destructor cannot throw.
  ~PrivateFolder() {
    std::error_code ignored;
    MakeRemovable(path_);
    std::filesystem::remove_all(path_, ignored);
  }
  // Copying is forbidden so the folder is removed only once.
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

 private:
  std::string path_;
};

// Returns 0 when the file does not exist yet, as with the output log before the archiver writes
// it.
uint64_t FileBytes(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// "1 minute", "30 seconds", "250 milliseconds".
std::string DurationText(std::chrono::milliseconds time) {
  auto counted = [](long long count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
  };
  if (time.count() % 60000 == 0) return counted(time.count() / 60000, "minute");
  if (time.count() % 1000 == 0) return counted(time.count() / 1000, "second");
  return counted(time.count(), "millisecond");
}

// Watches an archiver between the waiting steps: what it has written against the limits, how
// long it has added nothing, and whether Zephyrdeck was asked to stop.
class RunWatch {
 public:
  // The byte limit is the larger of leastBytes and archiveFactor times the archive size; for
  // example, a 10 MiB archive with factor 20 and a 100 MiB floor allows 200 MiB. The quiet timer
  // starts at construction.
  RunWatch(Host& host, std::string files, std::string output, std::string archiver,
           uint64_t archiveBytes, const ExtractionLimits& limits)
      : host_(host),
        files_(std::move(files)),
        output_(std::move(output)),
        archiver_(std::move(archiver)),
        byteLimit_(std::max(limits.leastBytes, archiveBytes * limits.archiveFactor)),
        limits_(limits),
        lastGrowth_(Clock::now()) {}

  // False once the archiver must be ended; the reason is then kept.
  bool KeepWaiting() {
    if (host_.StopRequested()) return Stop(kUnpackStopped, "Zephyrdeck was asked to stop");
    FolderSize size;
    Measure(files_, size);
    const uint64_t outputBytes = FileBytes(output_);
    // Any change counts as progress, including a shrink or a change in only the output log, and it
    // restarts the quiet timer.
    if (size.bytes != seen_.bytes || size.entries != seen_.entries || outputBytes != seenOutput_) {
      seen_ = size;
      seenOutput_ = outputBytes;
      lastGrowth_ = Clock::now();
    } else if (Clock::now() - lastGrowth_ >= limits_.archiverQuietLimit) {
      return Stop(kUnpackDamaged, "the " + archiver_ + " archiver wrote nothing for " +
                                      DurationText(limits_.archiverQuietLimit));
    }
    // The limits are checked on every call, even right after progress.
    if (size.bytes > byteLimit_)
      return Stop(kUnpackDiskFullOrLimit,
                  "the unpacked files would pass " + std::to_string(byteLimit_ >> 20) + " MiB");
    if (size.entries > limits_.maxMembers)
      return Stop(kUnpackDiskFullOrLimit,
                  "the archive holds more than " + std::to_string(limits_.maxMembers) + " members");
    struct statvfs disk;
    // Free space is f_bavail times f_frsize; if statvfs fails, this check is skipped for the call.
    if (::statvfs(files_.c_str(), &disk) == 0 &&
        static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < limits_.leastFreeBytes)
      return Stop(kUnpackDiskFullOrLimit, "less than " +
                                              std::to_string(limits_.leastFreeBytes >> 20) +
                                              " MiB would stay free on the disk");
    return true;
  }
  const std::string& StopReason() const { return reason_; }
  int StopCode() const { return code_; }

 private:
  using Clock = std::chrono::steady_clock;
  // Returns false so callers can return its result directly; a later stop would replace the code
  // and reason.
  bool Stop(int code, std::string reason) {
    code_ = code;
    reason_ = std::move(reason);
    return false;
  }

  Host& host_;
  std::string files_, output_, archiver_;
  uint64_t byteLimit_;
  ExtractionLimits limits_;
  Clock::time_point lastGrowth_;
  FolderSize seen_;
  uint64_t seenOutput_ = 0;
  // Code 0 and an empty reason remain until Stop is called; ExtractWithArchiver checks the empty
  // reason to tell whether the watch ended the run.
  int code_ = 0;
  std::string reason_;
};

// "The ARJ archiver ended with exit status 3.", "The ARJ archiver was ended by signal 6
// (Aborted)."
std::string ArchiverEndText(int index, const ProcessState& end) {
  return "The " + ArchiverName(index) + " archiver " + (end.signalled ? "was " : "ended with ") +
         DescribeExit(end) + ".";
}

}  // namespace

// Indices 0 to 2 map to names, and any other index gives "?".
std::string ArchiverName(int index) {
  static const char* const kNames[] = {"ARJ", "RAR", "LHA"};
  return index >= 0 && index < 3 ? kNames[index] : "?";
}

std::string NoArchiverText(int index) {
  return "No " + ArchiverName(index) +
         " archiver is set up, so this archive cannot be unpacked. Choose the " +
         ArchiverName(index) + " program on the Archivers page of Setup.";
}

// Returns false only when no program is configured. Every other failure returns true after
// recording a problem in the report.
bool ExtractWithArchiver(AppState& state, int index, const std::string& archivePath,
                         const std::string& destination, const ExtractionLimits& limits,
                         ExtractionReport& report) {
  const std::string configured = state.setup.archivers.ProgramPaths[index];
  if (configured.empty()) {
    ShowMessage(state, NoArchiverText(index), kMbOk | kMbExclamation);
    report.Problem(kUnpackUnsupported);
    return false;
  }
  const std::string program = FindProgram(configured);
  // mkdtemp replaces the X's in place, which needs the string's own buffer. The folder sits beside
  // the destination because only a suffix is added to its path.
  std::string work = destination + ".zd-archiver-XXXXXX";
  if (program.empty() || !::mkdtemp(work.data())) {
    const std::string why = program.empty() ? "The " + ArchiverName(index) + " archiver " +
                                                  configured + " is not there."
                                            : "No folder could be made in " + destination + ".";
    ShowMessage(state, why, kMbOk | kMbExclamation);
    report.Problem(kUnpackUnsupported);
    return true;
  }
  // Declared right after the folder exists, so every later return or exception removes it.
  const PrivateFolder removedAtEnd(work);
  const std::string files = work + "/files";
  ::mkdir(files.c_str(), 0700);
  ProcessRequest request;
  request.program = program;
  request.arguments = BuildArguments(state.setup.archivers.ExtractParams[index], {});
  // Only ARJ is asked for a password, and only when a garbled member is listed; if the user
  // declines, no switch is added.
  if (index == kArchiverArj && ArjIsEncrypted(archivePath))
    if (const std::optional<std::string> password = AskPassword(state))
      request.arguments.push_back(kArjPasswordSwitch + *password);
  // The path is made absolute because the archiver runs in the files folder, not the caller's
  // current folder.
  request.arguments.push_back(std::filesystem::absolute(archivePath).string());
  request.workingFolder = files;
  request.outputFile = work + "/output.log";

  // find_last_of returning npos plus 1 gives 0, so a path without a slash is shown whole.
  state.GetHost().SetStatus(archivePath.substr(archivePath.find_last_of('/') + 1) + ": " +
                            ArchiverName(index) + " archiver running");
  RunWatch watch(state.GetHost(), files, request.outputFile, ArchiverName(index),
                 TotalSize({archivePath}), limits);
  // KeepWaiting is called between waiting steps; it returns false to end the archiver.
  const WaitedRun run = ShellAndWaitForever(state, request, [&] { return watch.KeepWaiting(); });
  if (run.started) {
    // Folders must be enterable before MoveTree and NewestFile walk them.
    MakeRemovable(files);
    // Only a timed-out run has a cut-off file to leave out.
    const std::string cutOff = run.timedOut ? NewestFile(files) : "";
    if (!watch.StopReason().empty()) {
      report.notes.push_back("Unpacking stopped: " + watch.StopReason() +
                             ". What was whole stays.");
      report.Problem(watch.StopCode());
    }
    // Nothing is moved if the target is not usable, but the work folder is still removed.
    clsExtractionTarget target(destination, TotalSize({archivePath}), limits, report,
                               AskOverwrite(state));
    // The failure flag, the archive and the output log go to ArchiverMemberCheck, which judges
    // each member's wholeness.
    const bool failed = run.timedOut || run.end.signalled || run.end.exitStatus != 0;
    const ArchiverMemberCheck check(index, archivePath, request.outputFile, failed);
    if (target.Usable()) MoveTree(files, {}, target, report, cutOff, check);
    // A timed-out run gets no exit-status note; the archiver's own failure adds its exit text and
    // the last lines of its output.
    if (!run.timedOut && failed) {
      report.notes.push_back(ArchiverEndText(index, run.end) +
                             LastLines(request.outputFile, kOutputLinesShown));
      report.Problem(kUnpackDamaged);
    }
  } else {
    // The program never started.
    report.Problem(kUnpackUnsupported);
  }
  return true;
}

}  // namespace zd
