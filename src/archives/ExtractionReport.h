#pragma once
// What an extraction wrote and left out, and the message that tells the user. The numbers are
// Info-ZIP's return codes, kept for the first problem met; the message speaks in words.
#include <string>
#include <vector>

namespace zd {

inline constexpr int kUnpackLeftOut = 1;
inline constexpr int kUnpackDamaged = 2;
inline constexpr int kUnpackNotArchive = 9;
inline constexpr int kUnpackDiskFullOrLimit = 50;
inline constexpr int kUnpackTruncated = 51;
inline constexpr int kUnpackStopped = 80;
inline constexpr int kUnpackUnsupported = 81;
inline constexpr int kUnpackPassword = 82;

inline constexpr const char* kTextNotAllUnpacked = "Zephyrdeck couldn't unpack all of the archive.";

struct LeftOutMember {
  std::string name;
  std::string reason;
};

struct ExtractionReport {
  int firstProblem = 0;  // 0: every member was written
  std::vector<std::string> written;
  std::vector<LeftOutMember> leftOut;
  std::vector<std::string> kept;   // the user chose to keep the file that was there
  std::vector<std::string> notes;  // a limit met, an archiver's end and output

  // Keeps the first problem's code.
  void Problem(int code) {
    if (firstProblem == 0) firstProblem = code;
  }
  void LeaveOut(const std::string& name, const std::string& reason, int code) {
    leftOut.push_back({name, reason});
    Problem(code);
  }
  bool AllWritten() const { return firstProblem == 0 && leftOut.empty(); }
  // The notes, then one line for each member left out.
  std::string MessageText() const;
};

}  // namespace zd
