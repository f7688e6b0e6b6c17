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

int RomIdentifier::DefaultWorkers() {
  // Past a few, the disk and not the processor sets the pace.
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
}

RomIdentifier::RomIdentifier(IndexLoader loadIndex, int workers)
    : loadIndex_(std::move(loadIndex)) {
  for (int i = 0; i < std::max(workers, 1); ++i) workers_.emplace_back([this] { Work(); });
}

RomIdentifier::~RomIdentifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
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
    ++generation_;
    nextTurn_ = 0;
    turnToTell_ = 0;
    done_.clear();
    telling_ = false;  // a worker still telling the folder before stops at its next rom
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
  idle_.wait(lock, [this] { return Idle(); });
}

bool RomIdentifier::Idle() const {
  return queue_.empty() && turnToTell_ == nextTurn_ && !telling_ && !loadingIndex_;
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
    wake_.wait(lock, [this] { return stopping_ || (!queue_.empty() && !loadingIndex_); });
    if (stopping_) return;
    if (!index_) {
      if (!LoadIndex(lock)) return;
      continue;
    }
    Identify(lock);
    if (stopping_) return;
    if (Idle()) idle_.notify_all();
  }
}

bool RomIdentifier::LoadIndex(std::unique_lock<std::mutex>& lock) {
  loadingIndex_ = true;
  lock.unlock();
  LoadedIndex loaded = loadIndex_([this] { return stopping_.load(); });
  lock.lock();
  index_ = std::move(loaded);
  indexProblems_ = index_->problems;
  loadingIndex_ = false;
  wake_.notify_all();  // the other workers waited for it
  if (Idle()) idle_.notify_all();
  return !stopping_;
}

// The next rom of the queue: its hashes from the cache or its data, then told in its turn.
void RomIdentifier::Identify(std::unique_lock<std::mutex>& lock) {
  const uint32_t place = queue_.front();
  queue_.pop_front();
  const uint64_t generation = generation_;
  const uint64_t turn = nextTurn_++;
  const RomToIdentify rom = roms_[place];
  const std::string path = folder_ + rom.name;
  // The rom as many places on as there are workers is read from the disk meanwhile, so the
  // workers find their roms' bytes waiting for them; not one whose hashes are kept.
  const size_t ahead = workers_.size();
  const std::string readAhead = queue_.size() > ahead && !hashes_.Holds(roms_[queue_[ahead]].name)
                                    ? folder_ + roms_[queue_[ahead]].name
                                    : "";
  lock.unlock();
  if (!readAhead.empty()) StartReadingRom(readAhead);
  const std::optional<FileStamp> stamp = StampOf(path);
  lock.lock();
  if (generation != generation_) return;  // another folder was shown meanwhile
  std::optional<RomDataDigest> digest;
  if (stamp) digest = hashes_.Find(rom.name, *stamp);
  if (stamp && !digest && stamp->size <= kLargestRomToHash) {
    lock.unlock();
    try {
      digest = HashRom(rom.group, path);
    } catch (const ZdError&) {
      // Unreadable now: not known, and tried again when the folder is read again.
    }
    lock.lock();
    if (generation != generation_ || stopping_) return;
    if (digest) hashes_.Put(rom.name, *stamp, *digest);
  }
  if (digest) {
    digests_[rom.name] = *digest;
    if (std::optional<ListMatch> match = index_->index.Find(*digest)) matches_[rom.name] = *match;
  }
  done_[turn] = Done{place, digest.has_value()};
  if (!telling_) TellInOrder(lock);
}

// Tells the roms gone through whose turn has come, and the folder's end after its last.
void RomIdentifier::TellInOrder(std::unique_lock<std::mutex>& lock) {
  telling_ = true;
  const uint64_t generation = generation_;
  for (auto next = done_.find(turnToTell_); next != done_.end(); next = done_.find(turnToTell_)) {
    const Done done = next->second;
    done_.erase(next);
    ++turnToTell_;
    const std::string folder = folder_;
    const std::string name = roms_[done.rom].name;
    std::function<void(const std::string&, const std::string&)> onKnown;
    if (done.known) onKnown = onKnown_;
    std::function<void(const std::string&)> onFolderDone;
    if (queue_.empty() && turnToTell_ == nextTurn_) {
      FinishFolder(lock);
      LetGoOfFolderWork();
      onFolderDone = onFolderDone_;
    }
    if (!onKnown && !onFolderDone) continue;
    lock.unlock();
    if (onKnown) onKnown(folder, name);
    if (onFolderDone) onFolderDone(folder);
    lock.lock();
    // Another folder shown meanwhile is told by the workers on it.
    if (stopping_ || generation != generation_) return;
  }
  telling_ = false;
}

}  // namespace zd
