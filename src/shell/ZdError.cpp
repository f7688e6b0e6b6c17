/*
 * Maps the errno of a failed system call to the program's error numbers, with a description that
 * adds the system's own text and the path.
 */
#include "shell/ZdError.h"

#include <cerrno>
#include <cstring>

namespace zd {

ZdError ZdError::FromErrno(int errnoValue, const std::string& path) {
  int number = kErrPathFileAccess;
  std::string text;
  switch (errnoValue) {
    case ENOENT:
      number = kErrFileNotFound;
      text = "File not found";
      break;
    case ENOTDIR:
      number = kErrPathNotFound;
      text = "Path not found";
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      number = kErrPermissionDenied;
      text = "Permission denied";
      break;
    case ENOSPC:
    case EDQUOT:
      number = kErrDiskFull;
      text = "Disk full";
      break;
    case ENAMETOOLONG:
      number = kErrBadFileNameOrNumber;
      text = "Bad file name or number";
      break;
    default:
      text = "Path/File access error";
      break;
  }
  // ENOENT on "a.cfg" gives number 53 and "File not found (" + strerror's text + "): a.cfg"; an
  // empty path adds nothing.
  text += " (" + std::string(std::strerror(errnoValue)) + ")";
  if (!path.empty()) text += ": " + path;
  ZdError error(number, text);
  // Set after construction, since the constructor takes no system code.
  error.systemCode_ = errnoValue;
  return error;
}

}  // namespace zd
