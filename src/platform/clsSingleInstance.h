#pragma once
// One running copy of the front end per program folder: a lock file of the user's, named
// after the folder, held until the windows are closed. The lock is an flock on the open file,
// so it goes away with the process, even after a crash, and a stale file never keeps the
// program from starting. Copies for other program folders (--home) run side by side.
#include <string>

namespace zd {

class clsSingleInstance {
 public:
  // `lockFolder` "" means $XDG_RUNTIME_DIR, else the temporary folder.
  clsSingleInstance(std::string lockFolder, const std::string& programFolder);
  ~clsSingleInstance();
  clsSingleInstance(const clsSingleInstance&) = delete;
  clsSingleInstance& operator=(const clsSingleInstance&) = delete;

  // True when this process now holds the lock (or already held it); false when another
  // copy holds it. A lock file that cannot be made at all lets the program run.
  bool TryAcquire();
  void Release();

  const std::string& LockPath() const { return lockPath_; }
  // Where the running copy listens for a second start's request to show itself.
  std::string SocketPath() const;

  // The per-user folder of the lock files used when no folder is given.
  static std::string DefaultLockFolder();

 private:
  std::string lockPath_;
  int fd_ = -1;
};

}  // namespace zd
