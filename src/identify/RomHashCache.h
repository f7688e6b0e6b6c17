#pragma once
// The data hashes of one folder's roms, kept beside the folder's database (its ".zddata" name
// with ".zdHashes" in place of the extension) and keyed by file name, size and time: a folder
// read again hashes only the files that changed.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "identify/RomIdentity.h"

namespace zd {

struct FileStamp {
  int64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The file's size and time; nullopt when it is no regular file or cannot be seen.
std::optional<FileStamp> StampOf(const std::string& path);

class RomHashCache {
 public:
  // The cache file that goes with a folder database's file.
  static std::string PathBeside(const std::string& databasePath);

  // Reads the file; a missing or damaged one gives an empty cache (it is only a cache).
  void Load(const std::string& path);
  // Writes the hashes beside the file and renames them over it; throws ZdError.
  void Save(const std::string& path);
  bool Changed() const { return changed_; }

  // The digest kept for the file when its size and time are still those it was hashed at.
  std::optional<RomDataDigest> Find(const std::string& name, const FileStamp& stamp) const;
  // Whether hashes are kept for the file at all, whatever size and time they were taken at.
  bool Holds(const std::string& name) const { return files_.count(name) > 0; }
  void Put(const std::string& name, const FileStamp& stamp, const RomDataDigest& digest);
  // Forgets the files that are no longer there.
  void KeepOnly(const std::unordered_set<std::string>& names);

 private:
  struct Kept {
    FileStamp stamp;
    RomDataDigest digest;
  };
  std::unordered_map<std::string, Kept> files_;
  bool changed_ = false;
};

}  // namespace zd
