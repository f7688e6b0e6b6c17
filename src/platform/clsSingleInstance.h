#pragma once
// One running copy of the front end per user: a lock file held for the process's life.
// The lock is an flock on the open file, so it goes away with the process, even after a
// crash, and a stale file never keeps the program from starting.
#include <string>

namespace zd {

class clsSingleInstance {
 public:
  // `lockFolder` "" means $XDG_RUNTIME_DIR, else the temporary folder.
  explicit clsSingleInstance(std::string lockFolder = "");
  ~clsSingleInstance();
  clsSingleInstance(const clsSingleInstance&) = delete;
  clsSingleInstance& operator=(const clsSingleInstance&) = delete;

  // True when this process now holds the lock (or already held it); false when another
  // copy holds it. A lock file that cannot be made at all lets the program run.
  bool TryAcquire();
  void Release();

  const std::string& LockPath() const { return lockPath_; }

  // The per-user lock file used when no folder is given.
  static std::string DefaultLockPath();

 private:
  std::string lockPath_;
  int fd_ = -1;
};

}  // namespace zd
