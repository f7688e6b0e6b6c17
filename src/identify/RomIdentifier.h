#pragma once
// Knowing the roms of the folder shown, on a thread of its own: once the list's rows show, each
// rom's data is hashed (or its hashes taken from the folder's hash cache while the file is
// unchanged) and looked up in the index of the lists, which is loaded on that thread when a
// folder needs it. The selected rom goes ahead of the others. Nothing here waits for the hashing:
// the list and the launch ask what is known and go on.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "identify/RomHashCache.h"
#include "identify/SoftwareListCache.h"

namespace zd {

// Roms larger than this (disc images) are left unhashed: no list counts them by their bytes.
inline constexpr int64_t kLargestRomToHash = 256LL * 1024 * 1024;

// A rom of the folder: its name on disk and its emulator group, as the list has them.
struct RomToIdentify {
  std::string name;
  int group = -1;
};

struct RomIdentification {
  RomDataDigest digest;
  std::optional<ListMatch> match;
};

class RomIdentifier {
 public:
  // Reads the index; the identifier's end asks it to stop through its argument.
  using IndexLoader = std::function<LoadedIndex(const StopRequested& stop)>;

  explicit RomIdentifier(IndexLoader loadIndex);
  // Saves the hashes of the folder's roms done so far.
  ~RomIdentifier();
  RomIdentifier(const RomIdentifier&) = delete;
  RomIdentifier& operator=(const RomIdentifier&) = delete;

  // The folder shown (ending in "/") and its roms: the work on the folder before is dropped
  // (its hashes saved), and these are hashed in the list's order. `hashCachePath` is the
  // folder's hash cache ("" for none).
  void SetFolder(const std::string& folder, const std::vector<RomToIdentify>& roms,
                 const std::string& hashCachePath);
  // The selected rom of the folder shown goes next.
  void Prioritise(const std::string& name);
  // What is known of a rom of the folder shown; nullopt while it is not (yet).
  std::optional<RomIdentification> Known(const std::string& name) const;
  // Problems of the lists as the index was loaded (empty before).
  std::vector<ListProblem> IndexProblems() const;

  // Called on the identifier's thread each time a rom of the folder shown becomes known.
  void SetOnKnown(std::function<void(const std::string& folder, const std::string& name)> onKnown);
  // Called on the identifier's thread once every rom of the folder shown has been gone through
  // (after the last one's onKnown).
  void SetOnFolderDone(std::function<void(const std::string& folder)> onFolderDone);
  // Waits until every rom of the folder shown is known and its hashes are saved (tests, tools).
  void WaitUntilIdle();

 private:
  void Work();
  void FinishFolder(std::unique_lock<std::mutex>& lock);
  void LetGoOfFolderWork();

  IndexLoader loadIndex_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::atomic<bool> stopping_ = false;
  bool busy_ = false;
  // Loaded on the thread when a folder needs it, then only read; one read in place from its
  // cache file is let go once the folder is done (LetGoOfFolderWork), and mapped again for the
  // next.
  std::optional<LoadedIndex> index_;
  std::vector<ListProblem> indexProblems_;  // of the index last loaded
  std::string folder_;
  std::string hashCachePath_;
  // The folder's roms in the list's order, and the places in it of those still to do; a
  // folder of 100,000 roms keeps each name once.
  std::vector<RomToIdentify> roms_;
  std::deque<uint32_t> queue_;
  RomHashCache hashes_;
  // What is known of each rom done: its digest, and a list's entry only where one matched.
  std::unordered_map<std::string, RomDataDigest> digests_;
  std::unordered_map<std::string, ListMatch> matches_;
  std::function<void(const std::string&, const std::string&)> onKnown_;
  std::function<void(const std::string&)> onFolderDone_;
  std::thread thread_;
};

}  // namespace zd
