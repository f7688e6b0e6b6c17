#pragma once
// The destination folder of an extraction. Every member goes in through here: folders are made
// and entered one at a time without following links, a file is written under a temporary name
// and renamed only when whole, links are made only when they point inside, and the limits on
// size, free space and member count stop the writing. Every folder made counts as a member and
// costs the size limit what it takes on the disk; a member lying too deep is left out.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archives/ExtractionReport.h"

namespace zd {

struct ExtractionLimits {
  uint64_t leastBytes = uint64_t{1} << 30;  // the byte limit is at least this ...
  uint64_t archiveFactor = 100;             // ... or this many times the archive's size
  uint64_t leastFreeBytes = uint64_t{256} << 20;
  uint64_t freeCheckStep = uint64_t{16} << 20;
  size_t maxMembers = 100000;  // files, links and the folders made for them
  size_t maxDepth = 64;        // the levels of one member's name
  // An archiver program that adds nothing to its files or its output for this long is ended.
  std::chrono::milliseconds archiverQuietLimit = std::chrono::minutes(1);
};

// What the user says to overwriting one existing file.
enum class OverwriteAnswer { Yes, No, None };

class clsExtractionTarget {
 public:
  using OverwriteQuestion = std::function<OverwriteAnswer(const std::string& path)>;
  // Reads up to `size` bytes of the current member: the count, 0 at its end, -1 on a failure.
  using MemberReader = std::function<long(char* buffer, size_t size)>;

  clsExtractionTarget(const std::string& destination, uint64_t archiveBytes,
                      const ExtractionLimits& limits, ExtractionReport& report,
                      OverwriteQuestion overwrite);
  ~clsExtractionTarget();
  clsExtractionTarget(const clsExtractionTarget&) = delete;
  clsExtractionTarget& operator=(const clsExtractionTarget&) = delete;

  bool Usable() const { return root_ >= 0; }
  // A limit was met: nothing more is written.
  bool Stopped() const { return stopped_; }
  uint64_t ByteLimit() const { return byteLimit_; }
  uint64_t BytesWritten() const { return bytes_; }
  const std::string& Destination() const { return destination_; }

  // Each returns true when the member was written; otherwise it is in the report. A file whose
  // reading fails is left out whole; `readFailure` gives the reason and its code.
  bool AddFolder(const std::string& storedName);
  bool AddFile(const std::string& storedName, bool executable, const MemberReader& read,
               const std::function<LeftOutMember(int& code)>& readFailure);
  bool AddSymlink(const std::string& storedName, const std::string& target);
  bool AddHardlink(const std::string& storedName, const std::string& targetName);
  void LeaveOut(const std::string& storedName, const std::string& reason, int code);
  // Moves a file or link already unpacked elsewhere on this file system in as `parts`.
  bool MoveIn(const std::string& sourcePath, const std::vector<std::string>& parts, bool isFolder);
  // Stops the writing because of a limit; the user is told which.
  void Stop(const std::string& which);

 private:
  bool CountMember(const std::string& shown);
  void StopAtMemberLimit();
  // The member's path parts when it may go in; else it is counted and reported.
  std::optional<std::vector<std::string>> Admit(const std::string& storedName);
  void LeaveOutShown(const std::string& shown, const std::string& reason, int code);
  // The folder of `parts` (all but the last part, or all with `includeLast`: the member is
  // that folder, counted already), made where missing; -1 with a reason.
  int OpenParent(const std::vector<std::string>& parts, bool includeLast, std::string& reason);
  // Makes room for the last part: true when nothing is there or the user lets it go.
  bool MayReplace(int folder, const std::vector<std::string>& parts, bool isFolder,
                  std::string& reason);
  bool CheckFreeSpace(int descriptor);
  // Whether `more` bytes may go to the disk: within the size limit, and enough stays free;
  // else the writing stops and `reason` says why.
  bool MayWrite(uint64_t more, int descriptor, std::string& reason);
  // Counts a folder just made at `folder` as a member and its size on the disk; false (the
  // folder removed) past a limit.
  bool CountNewFolder(int parent, const std::string& name, int folder, bool countedAlready,
                      std::string& reason);
  // Makes a link under a temporary name with `make` and renames it into place.
  bool PlaceLink(int folder, const std::vector<std::string>& parts, const std::string& storedName,
                 const std::function<int(const char* temporary)>& make);

  std::string destination_;
  int root_ = -1;
  ExtractionLimits limits_;
  ExtractionReport& report_;
  OverwriteQuestion overwrite_;
  bool overwriteNone_ = false;
  bool stopped_ = false;
  uint64_t byteLimit_ = 0;
  uint64_t bytes_ = 0;
  uint64_t nextFreeCheck_ = 0;
  size_t members_ = 0;
  std::vector<std::string> writtenFiles_;  // hard links may point to these only
};

}  // namespace zd
