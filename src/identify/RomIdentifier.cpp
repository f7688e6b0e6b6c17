#include "identify/RomIdentifier.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "shell/ZdError.h"
#include "shell/modLargeBuffers.h"

namespace zd {

RomIdentifier::RomIdentifier(IndexLoader loadIndex) : loadIndex_(std::move(loadIndex)) {
  thread_ = std::thread([this] { Work(); });
}

RomIdentifier::~RomIdentifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // The roms hashed so far are not hashed again at the next start.
  std::unique_lock lock(mutex_);
  FinishFolder(lock);
}

void RomIdentifier::SetFolder(const std::string& folder, const std::vector<RomToIdentify>& roms,
                              const std::string& hashCachePath) {
  {
    std::unique_lock lock(mutex_);
    FinishFolder(lock);
    folder_ = folder;
    hashCachePath_ = hashCachePath;
    roms_ = roms;
    queue_.resize(roms_.size());
    std::iota(queue_.begin(), queue_.end(), 0u);
    digests_.clear();
    matches_.clear();
    if (!hashCachePath_.empty()) hashes_.Load(hashCachePath_);
  }
  wake_.notify_all();
}

void RomIdentifier::Prioritise(const std::string& name) {
  {
    std::lock_guard lock(mutex_);
    if (digests_.count(name)) return;
    auto queued = std::find_if(queue_.begin(), queue_.end(),
                               [&](uint32_t rom) { return roms_[rom].name == name; });
    if (queued == queue_.end()) return;
    const uint32_t rom = *queued;
    queue_.erase(queued);
    queue_.push_front(rom);
  }
  wake_.notify_all();
}

std::optional<RomIdentification> RomIdentifier::Known(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto found = digests_.find(name);
  if (found == digests_.end()) return std::nullopt;
  auto match = matches_.find(name);
  return RomIdentification{found->second, match == matches_.end()
                                              ? std::nullopt
                                              : std::optional<ListMatch>(match->second)};
}

std::vector<ListProblem> RomIdentifier::IndexProblems() const {
  std::lock_guard lock(mutex_);
  return indexProblems_;
}

void RomIdentifier::SetOnKnown(
    std::function<void(const std::string& folder, const std::string& name)> onKnown) {
  std::lock_guard lock(mutex_);
  onKnown_ = std::move(onKnown);
}

void RomIdentifier::SetOnFolderDone(std::function<void(const std::string& folder)> onFolderDone) {
  std::lock_guard lock(mutex_);
  onFolderDone_ = std::move(onFolderDone);
}

void RomIdentifier::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

// The folder's hashes are saved once its roms are done, when another folder is shown, and at the
// identifier's end.
void RomIdentifier::FinishFolder(std::unique_lock<std::mutex>&) {
  if (hashCachePath_.empty()) return;
  std::unordered_set<std::string> names;
  names.reserve(roms_.size());
  for (const RomToIdentify& rom : roms_) names.insert(rom.name);
  hashes_.KeepOnly(names);
  if (!hashes_.Changed()) return;
  try {
    hashes_.Save(hashCachePath_);
  } catch (const ZdError&) {
    // Only a cache: the folder is hashed again next time.
  }
}

// Once the folder is done, only what Known tells is kept: the folder's hashes (saved), its list
// of roms and an index mapped from its cache go, the pages of the index the lookups touched back
// to the system's cache.
void RomIdentifier::LetGoOfFolderWork() {
  hashes_ = RomHashCache();
  roms_ = std::vector<RomToIdentify>();
  if (index_ && index_->index.Mapped()) index_.reset();
  ReturnFreedMemory();  // what the folder's hashing and lookups freed on this thread
}

void RomIdentifier::Work() {
  // Behind the program's own work: the list and the launch come first.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    busy_ = true;
    if (!index_) {
      lock.unlock();
      LoadedIndex loaded = loadIndex_([this] { return stopping_.load(); });
      lock.lock();
      index_ = std::move(loaded);
      indexProblems_ = index_->problems;
      if (stopping_) return;
      if (queue_.empty()) {
        busy_ = false;
        idle_.notify_all();
        continue;
      }
    }
    const RomToIdentify rom = roms_[queue_.front()];
    const std::string& name = rom.name;
    queue_.pop_front();
    const std::string folder = folder_;
    const std::string path = folder + name;
    std::optional<FileStamp> stamp = StampOf(path);
    std::optional<RomDataDigest> digest;
    if (stamp) digest = hashes_.Find(name, *stamp);
    if (stamp && !digest && stamp->size <= kLargestRomToHash) {
      lock.unlock();
      try {
        digest = HashRom(rom.group, path);
      } catch (const ZdError&) {
        // Unreadable now: not known, and tried again when the folder is read again.
      }
      lock.lock();
      if (folder != folder_) {  // another folder was shown meanwhile
        busy_ = false;
        continue;
      }
      if (digest) hashes_.Put(name, *stamp, *digest);
    }
    std::function<void(const std::string&, const std::string&)> onKnown;
    if (digest) {
      digests_[name] = *digest;
      if (std::optional<ListMatch> match = index_->index.Find(*digest)) matches_[name] = *match;
      onKnown = onKnown_;
    }
    std::function<void(const std::string&)> onFolderDone;
    if (queue_.empty()) {
      FinishFolder(lock);
      LetGoOfFolderWork();
      onFolderDone = onFolderDone_;
    }
    if (onKnown || onFolderDone) {
      lock.unlock();
      if (onKnown) onKnown(folder, name);
      if (onFolderDone) onFolderDone(folder);
      lock.lock();
    }
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace zd
