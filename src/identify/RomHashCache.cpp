/*
 * Keeps one folder's file digests in a map keyed by file name, each beside the stamp it was hashed
 * at. Load replaces the map from a file checked field by field. Find answers only while the stamp
 * still matches. Put and KeepOnly change the map and mark it changed, and Save writes the map out
 * and clears that mark.
 */
#include "identify/RomHashCache.h"

#include <sys/stat.h>

#include "identify/CacheBytes.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

// A file must begin with these eight bytes; any other start leaves the cache empty.
constexpr char kMagic[8] = {'Z', 'D', 'H', 'A', 'S', 'H', 'E', '1'};
// Far beyond the hashes of the largest folder (some 80 bytes a file).
constexpr int64_t kLargestHashFile = 256LL * 1024 * 1024;

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // Seconds and nanoseconds are joined into one count. For example, 1 s and 500000000 ns gives
  // 1500000000, so a rewrite within the same second still changes the stamp where the file system
  // keeps nanoseconds.
  return FileStamp{status.st_size,
                   int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec};
}

std::string RomHashCache::PathBeside(const std::string& databasePath) {
  std::string path = databasePath;
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // Only a dot after the last slash is taken as an extension. "/x/f.zddata" gives "/x/f.zdHashes",
  // and "/a.b/c" gives "/a.b/c.zdHashes".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
  return path + ".zdHashes";
}

void RomHashCache::Load(const std::string& path) {
  files_.clear();
  changed_ = false;
  std::optional<std::string> bytes;
  try {
    bytes = ReadFileIfPresentUpTo(path, kLargestHashFile, path + " is no hash cache");
  } catch (const ZdError&) {
    return;
  }
  if (!bytes) return;
  CacheReader in(*bytes);
  char magic[8];
  uint64_t count = 0;
  if (!in.Get(magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.Get(count)) return;
  std::unordered_map<std::string, Kept> files;
  for (uint64_t i = 0; i < count; ++i) {
    std::string name;
    Kept kept;
    if (!in.GetText(name) || !in.Get(kept.stamp.size) || !in.Get(kept.stamp.modifiedNs) ||
        !in.Get(kept.digest.crc32) || !in.Get(kept.digest.sha1) || !in.Get(kept.digest.size))
      return;
    files.emplace(std::move(name), kept);
  }
  // Bytes left after the last record also reject the file; only a file read exactly to its end is
  // taken.
  if (in.AtEnd()) files_ = std::move(files);
}

void RomHashCache::Save(const std::string& path) {
  CacheWriter out;
  out.Put(kMagic);
  out.Put<uint64_t>(files_.size());
  for (const auto& [name, kept] : files_) {
    out.PutText(name);
    out.Put(kept.stamp.size);
    out.Put(kept.stamp.modifiedNs);
    out.Put(kept.digest.crc32);
    out.Put(kept.digest.sha1);
    out.Put(kept.digest.size);
  }
  // changed_ is cleared only once the replacing write has returned without throwing.
  ReplaceFileAtomically(path, out.Bytes(), FileSync::kScratch);
  changed_ = false;
}

std::optional<RomDataDigest> RomHashCache::Find(const std::string& name,
                                                const FileStamp& stamp) const {
  auto found = files_.find(name);
  if (found == files_.end() || !(found->second.stamp == stamp)) return std::nullopt;
  return found->second.digest;
}

void RomHashCache::Put(const std::string& name, const FileStamp& stamp,
                       const RomDataDigest& digest) {
  files_[name] = Kept{stamp, digest};
  changed_ = true;
}

void RomHashCache::KeepOnly(const std::unordered_set<std::string>& names) {
  // The cache counts as changed only when at least one entry was dropped.
  changed_ |= std::erase_if(files_, [&](const auto& kept) { return !names.count(kept.first); }) > 0;
}

}  // namespace zd
