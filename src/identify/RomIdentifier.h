#pragma once
// Knowing the roms of the folder shown, on threads of its own: once the list's rows show, each
// rom's data is hashed (or its hashes taken from the folder's hash cache while the file is
// unchanged) and looked up in the index of the lists, which is loaded by one of them when a
// folder needs it. A few workers take the roms in the list's order, so that one reads while
// another hashes and every core has its share; what they find is told in that order. The
// selected rom goes ahead of the others. Nothing here waits for the hashing: the list and the
// launch ask what is known and go on.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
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

  // One worker a core, two at least: even one core reads a file while it hashes another.
  static int DefaultWorkers();

  explicit RomIdentifier(IndexLoader loadIndex, int workers = DefaultWorkers());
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

  // Called on a worker each time a rom of the folder shown becomes known, one call at a time in
  // the order the roms were taken (the list's, the selected one first). Known() may tell of a
  // rom before its call.
  void SetOnKnown(std::function<void(const std::string& folder, const std::string& name)> onKnown);
  // Called on a worker once every rom of the folder shown has been gone through
  // (after the last one's onKnown).
  void SetOnFolderDone(std::function<void(const std::string& folder)> onFolderDone);
  // Waits until every rom of the folder shown is known and its hashes are saved (tests, tools).
  void WaitUntilIdle();

 private:
  // A rom a worker has gone through, waiting to be told in its turn.
  struct Done {
    uint32_t rom = 0;  // its place in roms_
    bool known = false;
  };

  void Work();
  // Whether the worker should go on (the identifier is not ending).
  bool LoadIndex(std::unique_lock<std::mutex>& lock);
  void Identify(std::unique_lock<std::mutex>& lock);
  void TellInOrder(std::unique_lock<std::mutex>& lock);
  bool Idle() const;
  void FinishFolder(std::unique_lock<std::mutex>& lock);
  void LetGoOfFolderWork();

  IndexLoader loadIndex_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::atomic<bool> stopping_ = false;
  bool loadingIndex_ = false;
  // Loaded by a worker when a folder needs it, then only read; one read in place from its cache
  // file is let go once the folder is done (LetGoOfFolderWork), and mapped again for the next.
  std::optional<LoadedIndex> index_;
  std::vector<ListProblem> indexProblems_;  // of the index last loaded
  std::string folder_;
  std::string hashCachePath_;
  // The folder's roms in the list's order, and the places in it of those still to do; a
  // folder of 100,000 roms keeps each name once.
  std::vector<RomToIdentify> roms_;
  std::deque<uint32_t> queue_;
  // Which folder shown the work is for: a worker's result for an earlier one is dropped.
  uint64_t generation_ = 0;
  // Each rom taken gets the next turn; the roms gone through wait in done_ until theirs comes.
  uint64_t nextTurn_ = 0;
  uint64_t turnToTell_ = 0;
  std::map<uint64_t, Done> done_;
  bool telling_ = false;  // a worker is telling the roms whose turn has come
  RomHashCache hashes_;
  // What is known of each rom done: its digest, and a list's entry only where one matched.
  std::unordered_map<std::string, RomDataDigest> digests_;
  std::unordered_map<std::string, ListMatch> matches_;
  std::function<void(const std::string&, const std::string&)> onKnown_;
  std::function<void(const std::string&)> onFolderDone_;
  std::vector<std::thread> workers_;
};

}  // namespace zd
