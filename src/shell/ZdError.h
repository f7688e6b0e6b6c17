#pragma once
// The error value that file and platform routines throw: a number in the classic
// numbering the program's messages and callers test for, plus a description.
#include <stdexcept>
#include <string>

namespace zd {

// Error numbers that callers test by value.
inline constexpr int kErrInvalidCall = 5;
inline constexpr int kErrBadFileNameOrNumber = 52;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrBadFileMode = 54;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrInputPastEnd = 62;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;

class ZdError : public std::runtime_error {
 public:
  ZdError(int number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}

  int Number() const { return number_; }
  const std::string& Description() const { return description_; }
  // The errno value of a failed system call, 0 for errors of the program's own.
  int SystemCode() const { return systemCode_; }

  // Turns a failed system call's errno into the program's numbering; the path is named
  // in the description so the user can tell which file was meant.
  static ZdError FromErrno(int errnoValue, const std::string& path);

 private:
  int number_;
  std::string description_;
  int systemCode_ = 0;
};

}  // namespace zd
