#include "shell/modReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>

#include "shell/ZdError.h"
#include "shell/modRegularFile.h"

namespace zd {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now so that a failing close (delayed write errors) can be seen.
  int Close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

std::string FollowLink(const std::string& path) {
  struct stat link;
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;  // a dangling link: replace the link itself
  std::string target = real;
  ::free(real);
  return target;
}

mode_t NewFileMode() {
  // The mask can only be read by setting it, which a save on another thread must not see half
  // done: it is read once, at the first save (the program never changes it).
  static const mode_t kMask = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  return 0666 & ~kMask;
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw ZdError::FromErrno(errno, path);
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// The temporary files of a file are named "." + its name (cut so that the whole is a file name)
// + "." + the six letters or digits mkstemp puts for "XXXXXX".
constexpr size_t kTemporaryRandomLength = 6;

bool IsTemporaryOf(std::string_view entry, std::string_view start) {
  if (entry.size() != start.size() + kTemporaryRandomLength || !entry.starts_with(start))
    return false;
  return std::all_of(
      entry.begin() + static_cast<std::ptrdiff_t>(start.size()), entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      });
}

// When this run began. A temporary file written since may be another copy's that has just made
// it and not yet locked it. Read from the coarse clock the file system stamps files with: the
// precise clock runs up to a tick ahead of it, so a file written just after the start could
// otherwise look older than the run.
const timespec kRunStart = [] {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}();

bool WrittenBeforeThisRun(const struct stat& info) {
  return info.st_mtim.tv_sec < kRunStart.tv_sec ||
         (info.st_mtim.tv_sec == kRunStart.tv_sec && info.st_mtim.tv_nsec < kRunStart.tv_nsec);
}

// Removes the temporary files that saves of one file, killed part-way in earlier runs, left in
// `folder`: names starting with `start` as the file's temporary names do, written before this
// run began and held by no writer (a writer keeps its temporary file locked until it is renamed
// into place). Nothing here is worth failing the save for.
void RemoveLeftTemporaries(const std::string& folder, std::string_view start) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const int folderDescriptor = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, start)) continue;
    const int file =
        ::openat(folderDescriptor, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) continue;
    struct stat info {};
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && WrittenBeforeThisRun(info) &&
        ::flock(file, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(folderDescriptor, entry->d_name, 0);
    ::close(file);
  }
  ::closedir(dir);
}

// Leftovers appear when a run is killed, so each file's are looked for at its first save in a
// run.
void RemoveLeftTemporariesOnce(const std::string& folder, const std::string& start) {
  static std::mutex guard;
  static std::set<std::string> looked;
  {
    const std::lock_guard lock(guard);
    if (!looked.insert(folder + start).second) return;
  }
  RemoveLeftTemporaries(folder, start);
}

}  // namespace

void ReplaceFileAtomically(const std::string& path, std::string_view bytes, FileSync sync) {
  const std::string target = FollowLink(path);
  struct stat old;
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) throw ZdError::FromErrno(EISDIR, path);

  size_t slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // "." + name + ".XXXXXX" must itself be a file name: a long name is cut for it.
  const std::string start = "." + name.substr(0, kLongestFileName - 8) + ".";
  RemoveLeftTemporariesOnce(folder, start);
  std::string temporary = folder + start + "XXXXXX";
  FileDescriptor file(::mkstemp(temporary.data()));
  if (file.Get() < 0) throw ZdError::FromErrno(errno, path);
  try {
    // Held while the file is written: another run's save of the same file leaves a locked
    // temporary file alone, and clears one whose writer was killed (which lets go of it).
    ::flock(file.Get(), LOCK_EX);
    ::fchmod(file.Get(), exists ? (old.st_mode & 07777) : NewFileMode());
    // Keep the owner when an administrator rewrites someone's file; refusal is harmless.
    if (exists && ::geteuid() == 0) {
      [[maybe_unused]] int refused = ::fchown(file.Get(), old.st_uid, old.st_gid);
    }
    WriteAll(file.Get(), bytes, path);
    // Delayed allocation reports a full disk only here.
    if (sync == FileSync::kToDisk && ::fsync(file.Get()) != 0)
      throw ZdError::FromErrno(errno, path);
    if (file.Close() != 0) throw ZdError::FromErrno(errno, path);
    if (::rename(temporary.c_str(), target.c_str()) != 0) throw ZdError::FromErrno(errno, path);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

std::string ReadFileBytes(const std::string& path) {
  return ReadFileStart(path, std::string::npos);
}

namespace {

// Reads straight into the string, made as large as the file is said to be (and one byte more,
// to see it end) so that a large file takes one read and no copy.
std::string ReadFrom(int descriptor, const std::string& path, size_t maxBytes,
                     size_t expected = 0) {
  constexpr size_t kFirstRead = 65536;
  std::string bytes;
  bytes.resize(std::min(maxBytes, std::max(kFirstRead, expected + 1)));
  size_t have = 0;
  while (have < maxBytes) {
    if (have == bytes.size()) bytes.resize(std::min(maxBytes, bytes.size() * 2));
    ssize_t got = ::read(descriptor, bytes.data() + have, bytes.size() - have);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw ZdError::FromErrno(errno, path);
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  bytes.resize(have);
  if (bytes.capacity() > 2 * have + kFirstRead) bytes.shrink_to_fit();
  return bytes;
}

}  // namespace

std::string ReadFileStart(const std::string& path, size_t maxBytes) {
  const RegularFile opened = OpenRegularFile(path);
  FileDescriptor file(opened.descriptor);
  // Room for the whole file at once: a large one read in doubling pieces would be copied into
  // a new string at each step, each on pages never touched before.
  return ReadFrom(file.Get(), path, maxBytes, std::min(static_cast<size_t>(opened.size), maxBytes));
}

std::optional<std::string> ReadFileBytesIfPresent(const std::string& path) {
  try {
    return ReadFileBytes(path);
  } catch (const ZdError& error) {
    if (error.SystemCode() == ENOENT) return std::nullopt;
    throw;
  }
}

std::string SettingsFileTooLargeText(const std::string& path) {
  return "The settings file " + path +
         " is larger than 16 MiB, far more than any settings file holds. It was not read and "
         "is left as it is.";
}

std::optional<std::string> ReadFileIfPresentUpTo(const std::string& path, int64_t largest,
                                                 const std::string& tooLargeText) {
  RegularFile opened;
  try {
    opened = OpenRegularFile(path);
  } catch (const ZdError& error) {
    if (error.SystemCode() == ENOENT) return std::nullopt;
    throw;
  }
  FileDescriptor file(opened.descriptor);
  const size_t limit = static_cast<size_t>(largest);
  // One byte more than allowed tells a file that grew since it was measured.
  std::string bytes = opened.size > largest
                          ? std::string()
                          : ReadFrom(file.Get(), path, limit + 1, static_cast<size_t>(opened.size));
  if (opened.size > largest || bytes.size() > limit)
    throw ZdError(kErrPathFileAccess, tooLargeText);
  return bytes;
}

std::optional<std::string> ReadSettingsFileIfPresent(const std::string& path) {
  return ReadFileIfPresentUpTo(path, kLargestSettingsFile, SettingsFileTooLargeText(path));
}

bool IsSettingsFileTooLarge(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         info.st_size > kLargestSettingsFile;
}

}  // namespace zd
