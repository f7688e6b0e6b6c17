#include "platform/clsSingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zd {

std::string clsSingleInstance::DefaultLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/') return std::string(runtime) + "/zephyrdeck.lock";
  // The temporary folder is shared by every user: the uid keeps the copies apart.
  const char* temp = std::getenv("TMPDIR");
  std::string folder = (temp && *temp) ? temp : "/tmp";
  return folder + "/zephyrdeck-" + std::to_string(::getuid()) + ".lock";
}

clsSingleInstance::clsSingleInstance(std::string lockFolder)
    : lockPath_(lockFolder.empty() ? DefaultLockPath() : lockFolder + "/zephyrdeck.lock") {}

clsSingleInstance::~clsSingleInstance() { Release(); }

bool clsSingleInstance::TryAcquire() {
  if (fd_ >= 0) return true;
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
