#pragma once
// The member names of one archive (ZIP, RAR, ARJ, LZH/LHA), read from the archive's own
// headers without unpacking anything; the details pane lists them. One object is reused for
// every archive: each read replaces the whole list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archives/ArchiveSource.h"

namespace zd {

// The list's placeholder entries.
inline constexpr const char* kNotAnArchiveEntry = "-None-";
inline constexpr const char* kNoFilesFoundEntry = "*No files found in archive, might be broken!";

// Error number for an index outside the list's bounds.
inline constexpr int kErrSubscriptOutOfRange = 9;

class clsArchiveFileList {
 public:
  // Picks the reader by the file's extension ("zip"; "arj", "a00"; "lha", "lzh"; "rar", in any
  // letter case); any other extension gives the "-None-" list. A file that cannot be opened or
  // read throws ZdError.
  void ReadArchive(const std::string& path);
  void ReadZip(const std::string& sZipFilename);
  void ReadRar(const std::string& sRarFilename);
  void ReadArj(const std::string& sArjFilename);
  void ReadLzh(const std::string& sLzhFilename);
  // Sets the single entry "*No files found in archive, might be broken!".
  void NoValidFiles();

  // The name at `index`, from nLBound() to nUBound(); throws ZdError outside them.
  const std::string& GetFilename(int16_t index) const;
  int16_t nLBound() const { return 0; }
  // Number of names - 1; 0 for a placeholder list, -1 before the first read.
  int16_t nUBound() const { return static_cast<int16_t>(static_cast<int>(names_.size()) - 1); }
  // The ZIP read last is damaged (cut short, its directory broken): names after the damage
  // may be missing.
  bool Damaged() const { return damaged_; }

 private:
  using Walk = std::function<std::vector<std::string>(const ByteSource&)>;
  void ReadWith(const std::string& path, const Walk& walk);
  void SetSingleEntry(const char* entry);

  std::vector<std::string> names_;
  bool damaged_ = false;
};

}  // namespace zd
