#include "platform/clsSingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zd {

namespace {

// A short, stable name for a program folder (FNV-1a), so that lock and socket names stay
// within the length a socket address takes.
std::string FolderKey(const std::string& programFolder) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : programFolder) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::string clsSingleInstance::DefaultLockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') return runtime;
  // The temporary folder is shared by every user: the uid keeps the copies apart.
  const char* temp = std::getenv("TMPDIR");
  std::string folder = (temp && *temp) ? temp : "/tmp";
  return folder + "/zephyrdeck-" + std::to_string(::getuid());
}

clsSingleInstance::clsSingleInstance(std::string lockFolder, const std::string& programFolder)
    : lockPath_((lockFolder.empty() ? DefaultLockFolder() : lockFolder) + "/zephyrdeck-" +
                FolderKey(programFolder) + ".lock") {}

std::string clsSingleInstance::SocketPath() const {
  return lockPath_.substr(0, lockPath_.size() - 5) + ".socket";
}

clsSingleInstance::~clsSingleInstance() { Release(); }

bool clsSingleInstance::TryAcquire() {
  if (fd_ >= 0) return true;
  // The temporary folder's own folder for this user; refused below if someone else made it.
  const std::string folder = lockPath_.substr(0, lockPath_.rfind('/'));
  ::mkdir(folder.c_str(), 0700);
  struct stat owner {};
  if (::lstat(folder.c_str(), &owner) != 0 || !S_ISDIR(owner.st_mode) || owner.st_uid != ::getuid())
    return true;
  // O_NOFOLLOW: a link planted in a shared temporary folder is not followed.
  int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return !held;
  }
  fd_ = fd;
  return true;
}

void clsSingleInstance::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace zd
