/*
 * Reads the header names of the odd-numbered files of a folder on a thread of its own while the
 * scan reads the even-numbered ones, and hands each name over through Take. Run fills names_ in
 * index order and raises passed_ past each file, and Take blocks until passed_ has gone beyond the
 * index it asks for. The destructor's stop flag ends the loop early.
 */
#include "browser/NamesReadAside.h"

#include "browser/RomFile.h"
#include "browser/modRomNameRetreival.h"

namespace zd {

// names_ starts with one empty slot per file, so a file the reading never reaches gives nothing
// from Take.
NamesReadAside::NamesReadAside(const std::vector<FolderFile>& files, int folderDescriptor,
                               const std::string& folder, const std::vector<EmuGroup>& groups)
    : files_(files),
      folderDescriptor_(folderDescriptor),
      folder_(folder),
      groups_(groups),
      names_(files.size()),
      thread_([this] { Run(); }) {}

NamesReadAside::~NamesReadAside() {
  stop_.store(true, std::memory_order_relaxed);
  thread_.join();
}

std::optional<std::string> NamesReadAside::Take(size_t index) {
  // An index past the end gives nothing instead of reading outside names_.
  if (index % 2 == 0 || index >= names_.size()) return std::nullopt;
  for (size_t passed = passed_.load(std::memory_order_acquire); passed <= index;
       passed = passed_.load(std::memory_order_acquire))
    passed_.wait(passed, std::memory_order_acquire);
  // The acquire load that saw passed_ beyond `index` makes Run's write of this slot visible here.
  return std::move(names_[index]);
}

void NamesReadAside::Run() {
  // A classifier of its own, made on this thread, so the scan's classifier is not touched from
  // here.
  FileClassifier classifier(groups_);
  for (size_t index = 1; index < files_.size() && !stop_.load(std::memory_order_relaxed);
       index += 2) {
    names_[index] = ReadOne(files_[index], classifier);
    // index + 1, because Take waits for passed_ to exceed its index: after file 3, passed_ is 4
    // and Take(3) returns.
    passed_.store(index + 1, std::memory_order_release);
    passed_.notify_one();
  }
  // Stopped or done: nothing more comes, so no one waits for it.
  passed_.store(files_.size(), std::memory_order_release);
  // Jumping to the end wakes every waiter, and the unread slots still hold nothing.
  passed_.notify_all();
}

std::optional<std::string> NamesReadAside::ReadOne(const FolderFile& file,
                                                   FileClassifier& classifier) const {
  try {
    const FileGroups found = classifier.Classify(file.extension);
    if (found.nameGroup < 0) return std::nullopt;
    const EmuGroup& group = groups_[static_cast<size_t>(found.nameGroup)];
    // folder_ ends in "/", so the path is the folder followed by the name.
    const std::string path = folder_ + file.name;
    const RomFile rom(folderDescriptor_, file.name, path, file.size);
    return ReadRomNameQuietly(rom, path, group.NameOffset, group.NameLength);
  } catch (...) {
    return std::nullopt;  // the scan reads the file again and reports what went wrong
  }
}

}  // namespace zd
