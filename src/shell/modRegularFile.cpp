#include "shell/modRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shell/ZdError.h"

namespace zd {

RegularFile OpenRegularFile(const std::string& path) {
  // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer. It
  // changes nothing for the regular files that are read afterwards.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) throw ZdError::FromErrno(errno, path);
  struct stat info {};
  int failure = ::fstat(descriptor, &info) != 0 ? errno : 0;
  if (failure == 0 && S_ISDIR(info.st_mode)) failure = EISDIR;
  if (failure != 0) {
    ::close(descriptor);
    throw ZdError::FromErrno(failure, path);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(descriptor);
    throw ZdError(
        kErrPathFileAccess,
        "Path/File access error (not a regular file but a pipe, socket or device): " + path);
  }
  return {descriptor, static_cast<int64_t>(info.st_size)};
}

}  // namespace zd
