/*
 * Writes archive members under one destination folder, working through descriptors relative to the
 * opened root. Each Add method runs Admit first (member count, name check), then OpenParent
 * (folders made and entered one level at a time, each new one charged to the limits). Files and
 * links then go through MayReplace, are made under a temporary name and renamed into place. Byte
 * counts, member counts and the stopped flag are shared across all members: once Stop has run,
 * CountMember refuses every later member. Hard links may point only at files this object wrote.
 */
#include "archives/clsExtractionTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "archives/modMemberNames.h"

namespace zd {
namespace {

// Files get kFileMode, or kProgramMode when marked executable, once their bytes are written;
// kBufferSize is the most each read call is asked for.
constexpr mode_t kFolderMode = 0755;
constexpr mode_t kFileMode = 0644;
constexpr mode_t kProgramMode = 0755;
constexpr size_t kBufferSize = 256 * 1024;
// LeaveOutShown tells this reason apart by comparing its text: a member left out with it goes to
// the kept list and sets no problem code.
constexpr const char* kKeptReason = "the file that was there is kept";
constexpr const char* kMemberLimitReason = "the member limit was reached";

// ENOSPC and EDQUOT are both told as a full disk; any other error number falls back to the
// system's text for it.
std::string WriteFailure(int error) {
  if (error == ENAMETOOLONG) return "the name is too long for the file system";
  if (error == ENOSPC || error == EDQUOT) return "the disk is full";
  return std::strerror(error);
}

// A name no member can have: the temporary file of a member being written.
std::string TemporaryName() {
  // The process id keeps names apart between processes writing at once, and the atomic counter,
  // shared by every object, keeps them apart between members and threads of one process.
  static std::atomic<unsigned> counter{0};
  return ".zd-part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Owns one file descriptor and closes it on scope exit; release hands the number back without
// closing it, for a caller that closes it itself and checks the result.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace

clsExtractionTarget::clsExtractionTarget(const std::string& destination, uint64_t archiveBytes,
                                         const ExtractionLimits& limits, ExtractionReport& report,
                                         OverwriteQuestion overwrite)
    : destination_(destination),
      limits_(limits),
      report_(report),
      overwrite_(std::move(overwrite)) {
  // O_NOFOLLOW and O_DIRECTORY make the open fail when the destination is a link or not a folder;
  // root_ then stays -1, which Usable reports.
  root_ = ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // Example: a 20 MiB archive with the factor 100 gives 2000 MiB, above the 1 GiB floor; a 5 MiB
  // archive gives 500 MiB, so the 1 GiB floor applies.
  byteLimit_ = std::max(limits.leastBytes, archiveBytes * limits.archiveFactor);
}

clsExtractionTarget::~clsExtractionTarget() {
  if (root_ >= 0) ::close(root_);
}

void clsExtractionTarget::Stop(const std::string& which) {
  // Only the first stop is noted, so the message names the limit that was met first.
  if (stopped_) return;
  stopped_ = true;
  report_.notes.push_back("Unpacking stopped: " + which + ". What was whole stays.");
  report_.Problem(kUnpackDiskFullOrLimit);
}

void clsExtractionTarget::LeaveOut(const std::string& storedName, const std::string& reason,
                                   int code) {
  LeaveOutShown(DisplayName(storedName), reason, code);
}

void clsExtractionTarget::LeaveOutShown(const std::string& shown, const std::string& reason,
                                        int code) {
  if (reason == kKeptReason)
    report_.kept.push_back(shown);
  else
    report_.LeaveOut(shown, reason, code);
}

bool clsExtractionTarget::CountMember(const std::string& shown) {
  if (stopped_) return false;
  // The counter rises before the test, so with maxMembers 100000 the 100001st member is the first
  // refused and reported; every later one returns false without a report, since stopped_ is then
  // set.
  if (++members_ > limits_.maxMembers) {
    StopAtMemberLimit();
    report_.LeaveOut(shown, kMemberLimitReason, kUnpackDiskFullOrLimit);
    return false;
  }
  return true;
}

void clsExtractionTarget::StopAtMemberLimit() {
  Stop("the archive holds more than " + std::to_string(limits_.maxMembers) + " members");
}

bool clsExtractionTarget::CheckFreeSpace(int descriptor) {
  struct statvfs info;
  // When the file system cannot be asked, writing goes on.
  if (::fstatvfs(descriptor, &info) != 0) return true;
  const uint64_t free = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  // The margin is one check step above the floor, because the next check comes only after
  // freeCheckStep more bytes: with 256 MiB and 16 MiB, at least 272 MiB must be free.
  if (free >= limits_.leastFreeBytes + limits_.freeCheckStep) return true;
  Stop("less than " + std::to_string(limits_.leastFreeBytes >> 20) +
       " MiB would stay free on the disk");
  return false;
}

bool clsExtractionTarget::MayWrite(uint64_t more, int descriptor, std::string& reason) {
  // bytes_ holds file data and folder costs together, so both count against the one limit.
  if (bytes_ + more > byteLimit_) {
    Stop("the unpacked files would pass " + std::to_string(byteLimit_ >> 20) + " MiB");
    reason = "the size limit was reached";
    return false;
  }
  // nextFreeCheck_ starts at 0, so the first write asks the disk; after that a check comes each
  // time the bytes pass freeCheckStep beyond the last check.
  if (bytes_ + more >= nextFreeCheck_) {
    nextFreeCheck_ = bytes_ + limits_.freeCheckStep;
    if (!CheckFreeSpace(descriptor)) {
      reason = "the disk is nearly full";
      return false;
    }
  }
  return true;
}

bool clsExtractionTarget::CountNewFolder(int parent, const std::string& name, int folder,
                                         bool countedAlready, std::string& reason) {
  // A folder takes at least one block of its file system, whatever it holds.
  struct stat info;
  // The cost is the larger of the blocks the folder holds (st_blocks counts 512-byte units) and
  // the file system's block size; 8 blocks and a 4096 st_blksize give 4096. When fstat fails, 4096
  // is charged.
  uint64_t cost = 4096;
  if (::fstat(folder, &info) == 0)
    cost = std::max<uint64_t>(static_cast<uint64_t>(info.st_blocks) * 512,
                              static_cast<uint64_t>(info.st_blksize));
  bool allowed = MayWrite(cost, folder, reason);
  // Only the folder the member itself names was counted already, by Admit; every other new folder
  // costs one member, so a file "a/b/c.txt" in an empty destination costs three.
  if (allowed && !countedAlready && ++members_ > limits_.maxMembers) {
    StopAtMemberLimit();
    reason = kMemberLimitReason;
    allowed = false;
  }
  if (!allowed) {
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    return false;
  }
  bytes_ += cost;
  return true;
}

int clsExtractionTarget::OpenParent(const std::vector<std::string>& parts, bool includeLast,
                                    std::string& reason) {
  // The depth test comes before anything is made, so a member lying too deep leaves no folders
  // behind.
  if (parts.size() > limits_.maxDepth) {
    reason = "it lies more than " + std::to_string(limits_.maxDepth) + " levels deep";
    return -1;
  }
  // Working on a copy of root_ lets each step close the folder it leaves without ever closing the
  // root.
  int folder = ::dup(root_);
  const size_t count = includeLast ? parts.size() : parts.size() - 1;
  for (size_t i = 0; i < count && folder >= 0; ++i) {
    const char* name = parts[i].c_str();
    // An entry already there (EEXIST) is accepted here; whether it is a folder the openat below
    // finds out.
    const bool made = ::mkdirat(folder, name, kFolderMode) == 0;
    if (!made && errno != EEXIST) {
      reason = "its folder cannot be made: " + WriteFailure(errno);
      ::close(folder);
      return -1;
    }
    // O_NOFOLLOW: a link standing where a folder goes is never entered.
    const int next = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // The link test runs first so its reason wins over ENOTDIR. The loop does not return here:
    // folder becomes -1 below, which ends the loop and is returned.
    if (next < 0) {
      const int error = errno;
      struct stat info;
      if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        reason = "it would be written through a link";
      else if (error == ENOTDIR)
        reason = "a file stands where its folder goes";
      else
        reason = WriteFailure(error);
    }
    // Only folders this call made are charged; a folder already present costs neither bytes nor a
    // member.
    if (made && next >= 0 &&
        !CountNewFolder(folder, parts[i], next, includeLast && i + 1 == count, reason)) {
      ::close(next);
      ::close(folder);
      return -1;
    }
    ::close(folder);
    folder = next;
    // A folder stored without write permission would hold none of its members.
    struct stat info;
    // Example: a folder found with mode 0555 is raised to 0755 so the members under it can be
    // written.
    if (folder >= 0 && ::fstat(folder, &info) == 0 && (info.st_mode & 0700) != 0700)
      ::fchmod(folder, (info.st_mode & 0777) | 0700);
  }
  return folder;
}

bool clsExtractionTarget::MayReplace(int folder, const std::vector<std::string>& parts,
                                     bool isFolder, std::string& reason) {
  const std::string& name = parts.back();
  struct stat info;
  // When nothing stands at the name, or it cannot be looked at, the name is taken as free.
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (S_ISDIR(info.st_mode)) {
    if (isFolder) return true;
    reason = "a folder of that name is there";
    return false;
  }
  if (isFolder) {
    reason = "a file of that name is there";
    return false;
  }
  // When the user answers None, or when no question was given, every later existing file is kept
  // without asking; No keeps just this one and asks again for the next.
  OverwriteAnswer answer = OverwriteAnswer::None;
  if (!overwriteNone_ && overwrite_) answer = overwrite_(destination_ + JoinParts(parts));
  if (answer == OverwriteAnswer::None) overwriteNone_ = true;
  if (answer == OverwriteAnswer::Yes) return true;
  reason = kKeptReason;
  return false;
}

std::optional<std::vector<std::string>> clsExtractionTarget::Admit(const std::string& storedName) {
  std::string reason;
  // A name that fails the check still costs a member. When the member limit is met, the limit is
  // the reason reported, not the name's.
  auto parts = MemberPathParts(storedName, reason);
  if (!CountMember(DisplayName(storedName))) return std::nullopt;
  if (!parts) LeaveOut(storedName, reason, kUnpackLeftOut);
  return parts;
}

bool clsExtractionTarget::AddFolder(const std::string& storedName) {
  std::string reason;
  const auto parts = Admit(storedName);
  if (!parts) return false;
  // With includeLast the member is the folder itself, so it is made and entered; the descriptor is
  // held only to close it.
  Descriptor folder(OpenParent(*parts, true, reason));
  if (folder.get() < 0) {
    LeaveOut(storedName, reason, kUnpackLeftOut);
    return false;
  }
  // Folders go into the report with a trailing "/" so they read apart from files.
  report_.written.push_back(JoinParts(*parts) + "/");
  return true;
}

bool clsExtractionTarget::AddFile(const std::string& storedName, bool executable,
                                  const MemberReader& read,
                                  const std::function<LeftOutMember(int& code)>& readFailure) {
  std::string reason;
  const auto parts = Admit(storedName);
  if (!parts) return false;
  Descriptor folder(OpenParent(*parts, false, reason));
  if (folder.get() < 0) {
    LeaveOut(storedName, reason, kUnpackLeftOut);
    return false;
  }
  // The user is asked before any byte is read, so a kept file costs no reading.
  if (!MayReplace(folder.get(), *parts, false, reason)) {
    LeaveOut(storedName, reason, kUnpackLeftOut);
    return false;
  }
  const std::string temporary = TemporaryName();
  // O_EXCL with O_NOFOLLOW means nothing already at the temporary name, link or file, is written
  // through; 0600 holds until the final mode is set.
  Descriptor file(::openat(folder.get(), temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (file.get() < 0) {
    LeaveOut(storedName, WriteFailure(errno), kUnpackDiskFullOrLimit);
    return false;
  }
  // Each failure from here on removes the temporary file, so a cut-off member never shows under
  // its own name.
  auto discard = [&] { ::unlinkat(folder.get(), temporary.c_str(), 0); };
  std::vector<char> buffer(kBufferSize);
  for (;;) {
    const long count = read(buffer.data(), buffer.size());
    // A reader that gives 0 at once yields an empty file, which is still renamed into place.
    if (count == 0) break;
    if (count < 0) {
      discard();
      // readFailure may change the code from kUnpackDamaged, and may leave the name empty, in
      // which case the member's display name is reported.
      int code = kUnpackDamaged;
      LeftOutMember failure = readFailure(code);
      report_.LeaveOut(failure.name.empty() ? DisplayName(storedName) : failure.name,
                       failure.reason, code);
      return false;
    }
    // The limits are checked before each chunk is written, so a member that would pass them is
    // dropped whole rather than cut short.
    if (!MayWrite(static_cast<uint64_t>(count), file.get(), reason)) {
      discard();
      LeaveOut(storedName, reason, kUnpackDiskFullOrLimit);
      return false;
    }
    const char* data = buffer.data();
    long left = count;
    // write may take fewer bytes than asked: the loop sends the rest, and an EINTR interruption is
    // retried.
    while (left > 0) {
      const ssize_t done = ::write(file.get(), data, static_cast<size_t>(left));
      if (done < 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        discard();
        LeaveOut(storedName, WriteFailure(error), kUnpackDiskFullOrLimit);
        // A full disk stops the whole extraction, not just this member.
        if (error == ENOSPC || error == EDQUOT) Stop("the disk is full");
        return false;
      }
      data += done;
      left -= done;
    }
    // bytes_ rises only after a chunk is wholly written; chunks of a member dropped later stay
    // counted.
    bytes_ += static_cast<uint64_t>(count);
  }
  ::fchmod(file.get(), executable ? kProgramMode : kFileMode);
  // close can report a late write error, so its result is checked before the rename replaces any
  // entry the user let go.
  if (::close(file.release()) != 0 ||
      ::renameat(folder.get(), temporary.c_str(), folder.get(), parts->back().c_str()) != 0) {
    const int error = errno;
    discard();
    LeaveOut(storedName, WriteFailure(error), kUnpackLeftOut);
    return false;
  }
  const std::string joined = JoinParts(*parts);
  report_.written.push_back(joined);
  // Only regular files written here are kept as hard-link targets.
  writtenFiles_.push_back(joined);
  return true;
}

bool clsExtractionTarget::AddSymlink(const std::string& storedName, const std::string& target) {
  std::string reason;
  const auto parts = Admit(storedName);
  if (!parts) return false;
  // The link's target is checked before any folder is made for it.
  if (!LinkStaysInside(*parts, target)) {
    LeaveOut(storedName, "a link pointing out of the folder", kUnpackLeftOut);
    return false;
  }
  Descriptor folder(OpenParent(*parts, false, reason));
  if (folder.get() < 0 || !MayReplace(folder.get(), *parts, false, reason)) {
    LeaveOut(storedName, reason, kUnpackLeftOut);
    return false;
  }
  // symlinkat makes the link under the temporary name, and PlaceLink renames it into place.
  return PlaceLink(folder.get(), *parts, storedName, [&](const char* temporary) {
    return ::symlinkat(target.c_str(), folder.get(), temporary);
  });
}

bool clsExtractionTarget::PlaceLink(int folder, const std::vector<std::string>& parts,
                                    const std::string& storedName,
                                    const std::function<int(const char*)>& make) {
  const std::string temporary = TemporaryName();
  // errno is read straight after the failing call, before unlinkat can change it; when make itself
  // failed, the unlinkat finds no name and does nothing.
  if (make(temporary.c_str()) != 0 ||
      ::renameat(folder, temporary.c_str(), folder, parts.back().c_str()) != 0) {
    const int error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    LeaveOut(storedName, WriteFailure(error), kUnpackLeftOut);
    return false;
  }
  report_.written.push_back(JoinParts(parts));
  return true;
}

bool clsExtractionTarget::AddHardlink(const std::string& storedName,
                                      const std::string& targetName) {
  std::string reason;
  const auto parts = Admit(storedName);
  if (!parts) return false;
  std::string targetReason;
  const auto targetParts = MemberPathParts(targetName, targetReason);
  // The target must be a file this object wrote, matched by its joined path: a member that was
  // left out cannot be linked to.
  if (!targetParts || std::find(writtenFiles_.begin(), writtenFiles_.end(),
                                JoinParts(*targetParts)) == writtenFiles_.end()) {
    LeaveOut(storedName, "a hard link to a file that is not one of the archive's", kUnpackLeftOut);
    return false;
  }
  Descriptor targetFolder(OpenParent(*targetParts, false, reason));
  // The member's folder is opened only when the target's folder opened; otherwise the target's
  // reason is the one reported.
  Descriptor folder(targetFolder.get() < 0 ? -1 : OpenParent(*parts, false, reason));
  if (folder.get() < 0 || !MayReplace(folder.get(), *parts, false, reason)) {
    LeaveOut(storedName, reason, kUnpackLeftOut);
    return false;
  }
  struct stat info;
  // The target is looked at again on the disk: an entry there that is now a link, a folder or
  // missing is refused.
  if (::fstatat(targetFolder.get(), targetParts->back().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(info.st_mode)) {
    LeaveOut(storedName, "a hard link to a file that is not one of the archive's", kUnpackLeftOut);
    return false;
  }
  // No AT_SYMLINK_FOLLOW: the link is made to the entry itself, never to where a link leads.
  return PlaceLink(folder.get(), *parts, storedName, [&](const char* temporary) {
    return ::linkat(targetFolder.get(), targetParts->back().c_str(), folder.get(), temporary, 0);
  });
}

bool clsExtractionTarget::MoveIn(const std::string& sourcePath,
                                 const std::vector<std::string>& parts, bool isFolder) {
  // A member moved in has no stored name, so it is counted and reported under its joined path.
  const std::string shown = JoinParts(parts);
  if (!CountMember(shown)) return false;
  std::string reason;
  Descriptor folder(OpenParent(parts, isFolder, reason));
  if (folder.get() < 0) {
    LeaveOutShown(shown, reason, kUnpackLeftOut);
    return false;
  }
  // A folder member needs only its path made; nothing is moved.
  if (isFolder) {
    report_.written.push_back(shown + "/");
    return true;
  }
  if (!MayReplace(folder.get(), parts, false, reason)) {
    LeaveOutShown(shown, reason, kUnpackLeftOut);
    return false;
  }
  // renameat works only within one file system; from another one it fails with EXDEV and the
  // member is left out.
  if (::renameat(AT_FDCWD, sourcePath.c_str(), folder.get(), parts.back().c_str()) != 0) {
    report_.LeaveOut(shown, WriteFailure(errno), kUnpackLeftOut);
    return false;
  }
  report_.written.push_back(shown);
  return true;
}

}  // namespace zd
