#include "archives/modArchiverExtract.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "archives/modLibraryExtract.h"
#include "archives/modMemberNames.h"
#include "emulators/modCommandLine.h"
#include "emulators/modShelling.h"
#include "platform/modProgramSearch.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

constexpr size_t kOutputLinesShown = 5;

struct FolderSize {
  uint64_t bytes = 0;
  size_t entries = 0;
};

// What the archiver has written so far, links not followed.
void Measure(const std::string& folder, FolderSize& size) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  while (const dirent* item = ::readdir(dir.get())) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) continue;
    ++size.entries;
    if (S_ISDIR(info.st_mode))
      Measure(path, size);
    else
      size.bytes += static_cast<uint64_t>(info.st_size);
  }
}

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

std::string NewestFile(const std::string& folder) {
  std::string newest;
  struct timespec newestTime {};
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    struct stat info;
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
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
              clsExtractionTarget& target, ExtractionReport& report, const std::string& cutOff) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent* item = ::readdir(dir.get())) {
    const std::string name = item->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (target.Stopped()) return;
    const std::string path = folder + "/" + name;
    std::vector<std::string> memberParts = parts;
    memberParts.push_back(DisplayName(name));
    const std::string shown = JoinParts(memberParts);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (target.MoveIn(path, memberParts, true))
        MoveTree(path, memberParts, target, report, cutOff);
    } else if (S_ISLNK(info.st_mode)) {
      std::error_code error;
      const std::string linkText = std::filesystem::read_symlink(path, error).string();
      if (error || !LinkStaysInside(memberParts, linkText))
        report.LeaveOut(shown, "a link pointing out of the folder", kUnpackLeftOut);
      else
        target.MoveIn(path, memberParts, false);
    } else if (S_ISREG(info.st_mode)) {
      if (path == cutOff) {
        report.LeaveOut(shown, "cut off when the archiver was stopped", kUnpackDiskFullOrLimit);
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
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    struct stat info;
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      ::chmod(it->path().c_str(), 0700);
  }
}

}  // namespace

std::string ArchiverName(int index) {
  static const char* const kNames[] = {"ARJ", "RAR", "LHA"};
  return index >= 0 && index < 3 ? kNames[index] : "?";
}

std::string NoArchiverText(int index) {
  return "No " + ArchiverName(index) +
         " archiver is set up, so this archive cannot be unpacked. Choose the " +
         ArchiverName(index) + " program on the Archivers page of Setup.";
}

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
  std::string work = destination + ".zd-archiver-XXXXXX";
  if (program.empty() || !::mkdtemp(work.data())) {
    const std::string why = program.empty() ? "The " + ArchiverName(index) + " archiver " +
                                                  configured + " is not there."
                                            : "No folder could be made in " + destination + ".";
    ShowMessage(state, why, kMbOk | kMbExclamation);
    report.Problem(kUnpackUnsupported);
    return true;
  }
  const std::string files = work + "/files";
  ::mkdir(files.c_str(), 0700);
  ProcessRequest request;
  request.program = program;
  request.arguments = BuildArguments(state.setup.archivers.ExtractParams[index], {});
  request.arguments.push_back(std::filesystem::absolute(archivePath).string());
  request.workingFolder = files;
  request.outputFile = work + "/output.log";

  const uint64_t byteLimit =
      std::max(limits.leastBytes, TotalSize({archivePath}) * limits.archiveFactor);
  std::string limitMet;
  state.GetHost().SetStatus(archivePath.substr(archivePath.find_last_of('/') + 1) + ": " +
                            ArchiverName(index) + " archiver running");
  const WaitedRun run = ShellAndWaitForever(state, request, [&] {
    FolderSize size;
    Measure(files, size);
    if (size.bytes > byteLimit)
      limitMet = "the unpacked files would pass " + std::to_string(byteLimit >> 20) + " MiB";
    else if (size.entries > limits.maxMembers)
      limitMet = "the archive holds more than " + std::to_string(limits.maxMembers) + " members";
    struct statvfs disk;
    if (limitMet.empty() && ::statvfs(files.c_str(), &disk) == 0 &&
        static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < limits.leastFreeBytes)
      limitMet = "less than " + std::to_string(limits.leastFreeBytes >> 20) +
                 " MiB would stay free on the disk";
    return limitMet.empty();
  });
  if (run.started) {
    MakeRemovable(files);
    const std::string cutOff = run.timedOut ? NewestFile(files) : "";
    if (!limitMet.empty()) {
      report.notes.push_back("Unpacking stopped: " + limitMet + ". What was whole stays.");
      report.Problem(kUnpackDiskFullOrLimit);
    }
    clsExtractionTarget target(destination, TotalSize({archivePath}), limits, report,
                               AskOverwrite(state));
    if (target.Usable()) MoveTree(files, {}, target, report, cutOff);
    if (!run.timedOut && (run.end.signalled || run.end.exitStatus != 0)) {
      report.notes.push_back("The " + ArchiverName(index) + " archiver ended with " +
                             DescribeExit(run.end) + "." +
                             LastLines(request.outputFile, kOutputLinesShown));
      report.Problem(kUnpackDamaged);
    }
  } else {
    report.Problem(kUnpackUnsupported);
  }
  std::error_code ignored;
  MakeRemovable(work);
  std::filesystem::remove_all(work, ignored);
  return true;
}

}  // namespace zd
