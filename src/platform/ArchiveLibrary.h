#pragma once
// Reading archives through libarchive: every format it knows (ZIP with its encryptions, RAR
// 2.9 to 5 with volume sets, 7z, tar ...). This layer only hands over entries and their bytes;
// where they go, and what is refused, is decided by the caller.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zd {

enum class ArchiveEntryKind { File, Folder, Symlink, Hardlink, Special };

struct ArchiveEntry {
  std::string name;  // the bytes as stored: UTF-8 for Unicode names, else as they stand
  ArchiveEntryKind kind = ArchiveEntryKind::File;
  std::string linkTarget;  // symbolic link text, or the member a hard link names
  int64_t size = -1;       // -1 when the header does not tell
  bool encrypted = false;
  bool executable = false;
};

enum class ArchiveStep { Entry, End, Failed };

class ArchiveLibraryReader {
 public:
  // Called each time the library needs a password; nullopt gives up on the entry.
  using PasswordSource = std::function<std::optional<std::string>()>;

  // `volumes`: the archive, or every volume of a set in order.
  ArchiveLibraryReader(const std::vector<std::string>& volumes, PasswordSource passwords);
  ~ArchiveLibraryReader();
  ArchiveLibraryReader(const ArchiveLibraryReader&) = delete;
  ArchiveLibraryReader& operator=(const ArchiveLibraryReader&) = delete;

  bool Opened() const { return opened_; }
  ArchiveStep Next(ArchiveEntry& entry);
  // Bytes of the current entry: the count read, 0 at its end, -1 on a failure.
  long Read(char* buffer, size_t size);
  // After a failure: whether the archive can be read on (the next entry).
  bool CanGoOn() const { return !fatal_; }
  std::string Error() const { return error_; }
  // The library's format name ("ZIP 2.0 (deflation)", "RAR5" ...), "" before the first entry.
  std::string FormatName() const;
  // The library's decision about a failed entry: it was encrypted and no password opened it.
  bool FailedOnPassword() const { return passwordFailure_; }

 private:
  struct State;
  void TakeError(int result);

  std::unique_ptr<State> state_;
  bool opened_ = false;
  bool fatal_ = false;
  bool passwordFailure_ = false;
  std::string error_;
};

}  // namespace zd
