#include "browser/modFolderScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "browser/modRomNameRetreival.h"
#include "shell/RunAside.h"
#include "shell/TextLines.h"
#include "shell/ZdError.h"
#include "shell/modLargeBuffers.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

enum class EntryKind { kFile, kFolder, kOther };

// What an entry is, following links; d_type saves the stat call where the file system
// fills it in.
EntryKind KindOf(int folderDescriptor, const dirent& entry, struct stat& info, bool& haveInfo) {
  haveInfo = false;
  if (entry.d_type == DT_REG) return EntryKind::kFile;
  if (entry.d_type == DT_DIR) return EntryKind::kFolder;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return EntryKind::kOther;
  if (::fstatat(folderDescriptor, entry.d_name, &info, 0) != 0) return EntryKind::kOther;
  haveInfo = true;
  if (S_ISREG(info.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(info.st_mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

// The words of a text that separates them by spaces.
std::vector<std::string> SpaceSeparatedWords(const std::string& text) {
  std::vector<std::string> words;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Whether files of each extension are wanted: a folder holds few kinds of file, each looked
// for in the wanted list once.
class WantedKinds {
 public:
  explicit WantedKinds(const std::string& wanted) : wanted_(wanted) {}
  bool IsWanted(const std::string& extension) {
    for (const auto& [kind, isWanted] : kinds_)
      if (kind == extension) return isWanted;
    const bool isWanted = wanted_.find(extension) != std::string::npos;
    // A folder of very many kinds looks the rest up each time.
    if (kinds_.size() < kKindsKept) kinds_.emplace_back(extension, isWanted);
    return isWanted;
  }

 private:
  static constexpr size_t kKindsKept = 32;
  const std::string& wanted_;
  std::vector<std::pair<std::string, bool>> kinds_;
};

// Files from which half of a folder's sizes are asked for on another core.
constexpr size_t kStatAsideFiles = 2048;

void StatSizesOf(int folderDescriptor, FolderFile* files, size_t count) {
  for (FolderFile* file = files; file != files + count; ++file) {
    if (file->size != kFileSizeUnknown) continue;
    struct stat info {};
    file->size =
        ::fstatat(folderDescriptor, file->name.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode)
            ? static_cast<int64_t>(info.st_size)
            : kFileGone;
  }
}

}  // namespace

// A large folder's sizes are asked for on two cores, half each.
void StatFolderFiles(int folderDescriptor, std::vector<FolderFile>& files) {
  size_t here = files.size();
  std::future<void> aside;
  if (files.size() >= kStatAsideFiles) {
    here = files.size() / 2;
    aside =
        RunAside([&] { StatSizesOf(folderDescriptor, files.data() + here, files.size() - here); });
    if (!aside.valid()) here = files.size();  // no thread to spare: all of them here
  }
  StatSizesOf(folderDescriptor, files.data(), here);
  if (aside.valid()) aside.get();
}

std::string WantedExtensions(const std::vector<EmuGroup>& groups) {
  std::string wanted;
  for (const EmuGroup& group : groups)
    if (group.Displayed) wanted += group.Extensions;
  return LowerForCompare(wanted);
}

bool IsNeverListed(const std::string& name) {
  static const std::string lowerNames = LowerForCompare(kNeverListedNames);
  if (name.size() + 2 > lowerNames.size()) return false;
  // A name without a space can only be one of the listed names, whole: most names differ
  // from each of them in length already.
  if (name.find(' ') == std::string::npos) {
    static const std::vector<std::string> listed = SpaceSeparatedWords(lowerNames);
    for (const std::string& listedName : listed)
      if (EqualsNoCase(listedName, name)) return true;
    return false;
  }
  return lowerNames.find(LowerForCompare(" " + name + " ")) != std::string::npos;
}

std::string ExtensionKeyOf(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  const std::string_view after = std::string_view(name).substr(dot + 1);
  const std::string_view extension = TrimSpacesView(after);
  if (extension.empty()) return {};
  // Made in one piece: a folder of many files asks this for each of them.
  std::string key;
  key.reserve(extension.size() + 2);
  key += ' ';
  key += extension;
  key += ' ';
  CaseFolder folder;
  for (size_t i = 1; i + 1 < key.size(); ++i)
    key[i] = static_cast<char>(folder.Next(static_cast<unsigned char>(key[i])));
  return key;
}

FolderEntries ReadFolderEntries(const std::string& folder, const std::string& wanted,
                                bool listFolders, size_t expectedFiles) {
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) throw ZdError::FromErrno(errno, folder);
  const int folderDescriptor = ::dirfd(dir.get());
  FolderEntries entries;
  ReserveLarge(entries.files, expectedFiles);
  WantedKinds kinds(wanted);
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string name = entry->d_name;
    if (name.empty() || name[0] == '.' || IsNeverListed(name)) continue;
    struct stat info {};
    bool haveInfo = false;
    EntryKind kind = KindOf(folderDescriptor, *entry, info, haveInfo);
    if (kind == EntryKind::kFolder) {
      if (listFolders) entries.folders.push_back(std::move(name));
      continue;
    }
    if (kind != EntryKind::kFile) continue;
    std::string extension = ExtensionKeyOf(name);
    if (extension.empty()) continue;
    ++entries.filesWithExtension;
    if (!kinds.IsWanted(extension)) continue;
    entries.files.push_back({std::move(name), std::move(extension),
                             haveInfo ? static_cast<int64_t>(info.st_size) : kFileSizeUnknown});
  }
  // A file that went away since the folder was read is not listed.
  StatFolderFiles(folderDescriptor, entries.files);
  std::erase_if(entries.files, [](const FolderFile& file) { return file.size == kFileGone; });
  return entries;
}

}  // namespace zd
