/*
 * Finds executable programs by name in three ways: in a given list of folders, in the system's
 * PATH plus common program folders, or by walking a whole folder tree. Folder lists carry a
 * trailing slash, so a file name can be appended directly. The folder search and the tree walk
 * both prefer a name spelled exactly as asked over one that matches only when case is ignored.
 * TreeWalk groups the asked names by their lower-case key and walks depth first in sorted order.
 * It skips folders already seen and pseudo file systems, and it stops once every name has an exact
 * match or the stop hook says so.
 */
#include "platform/modProgramSearch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/ProgramDiscovery.h"
#include "shell/modFileFunctions.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

// When this variable is set, its absolute entries replace the default common folders entirely;
// PATH is still searched first by SystemProgramFolders.
constexpr const char* kProgramFoldersVariable = "ZEPHYRDECK_PROGRAM_FOLDERS";

// Empty entries are kept: "a::b" gives "a", "" and "b", and "" gives one empty entry. Callers drop
// every entry that does not start with '/'.
std::vector<std::string> SplitColonList(std::string_view list) {
  std::vector<std::string> entries;
  while (true) {
    size_t colon = list.find(':');
    entries.emplace_back(list.substr(0, colon));
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return entries;
}

// An empty folder stays empty rather than becoming "/".
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool IsFolder(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// If fstatfs fails, the folder counts as an ordinary one and is walked.
bool IsPseudoFileSystem(int descriptor) {
  struct statfs system;
  if (::fstatfs(descriptor, &system) != 0) return false;
  return IsPseudoFileSystemType(static_cast<unsigned long>(system.f_type));
}

// What the tree walk has found for one name asked for.
struct Wanted {
  // The name exactly as the caller spelled it, used as the key of the result.
  std::string asked;
  // The first file found with exactly this spelling.
  std::string exactPath;
  // The first file found that matches only when case is ignored; it is kept as a fallback.
  std::string otherCasePath;
};

class TreeWalk {
 public:
  // Names that are empty or contain '/' are skipped. A repeated spelling is kept once, but
  // different spellings of one lower-case form, such as "Mame" and "mame", share a key as separate
  // entries. missingExact_ counts each such spelling.
  TreeWalk(const std::vector<std::string>& exeNames, const TreeSearchHooks& hooks) : hooks_(hooks) {
    for (const std::string& name : exeNames) {
      if (name.empty() || name.find('/') != std::string::npos) continue;
      auto& sameName = wanted_[LowerForCompare(name)];
      if (std::none_of(sameName.begin(), sameName.end(),
                       [&](const Wanted& one) { return one.asked == name; }))
        sameName.push_back({name, "", ""});
    }
    for (const auto& [lower, names] : wanted_) missingExact_ += names.size();
  }

  void Run(const std::string& root) {
    std::vector<std::string> pending{WithSlash(root)};
    // Matches that differ only in case do not end the walk early; only exact matches lower
    // missingExact_.
    while (!pending.empty() && missingExact_ > 0) {
      if (hooks_.stopRequested && hooks_.stopRequested()) break;
      std::string folder = std::move(pending.back());
      pending.pop_back();
      // Subfolders are pushed in reverse so that the first one in sorted order is popped next.
      std::vector<std::string> subfolders = Visit(folder);
      // Depth first: the first subfolder is walked next.
      for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
        pending.push_back(std::move(*it));
    }
  }

  // An exact path beats an other-case path. A name found neither way is left out, so an empty map
  // means nothing was found.
  std::map<std::string, std::string> Found() const {
    std::map<std::string, std::string> found;
    for (const auto& [lower, names] : wanted_)
      for (const Wanted& one : names) {
        const std::string& path = one.exactPath.empty() ? one.otherCasePath : one.exactPath;
        if (!path.empty()) found[one.asked] = path;
      }
    return found;
  }

 private:
  // Looks at the folder's files and returns its subfolders to walk.
  std::vector<std::string> Visit(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return {};
    const int descriptor = ::dirfd(listing.get());
    struct stat self;
    // A folder met twice (a bind mount of its own parent) is walked once.
    if (::fstat(descriptor, &self) != 0 || !visited_.insert({self.st_dev, self.st_ino}).second)
      return {};
    // A pseudo file system is skipped before onFolder, so the hook never sees it.
    if (IsPseudoFileSystem(descriptor)) return {};
    if (hooks_.onFolder) hooks_.onFolder(folder);

    std::vector<std::pair<std::string, unsigned char>> entries;
    while (const dirent* entry = ::readdir(listing.get())) {
      std::string_view name = entry->d_name;
      if (name != "." && name != "..") entries.emplace_back(name, entry->d_type);
    }
    // Entries are sorted bytewise by name, so "first found" means first in this order within a
    // depth-first walk.
    std::sort(entries.begin(), entries.end());

    std::vector<std::string> subfolders;
    for (auto& [name, type] : entries) {
      const std::string path = folder + name;
      // Some file systems leave d_type unset. lstat is used so that a link to a folder stays
      // DT_LNK and is never descended into.
      if (type == DT_UNKNOWN) type = TypeWithoutFollowing(path);
      if (type == DT_DIR) {
        subfolders.push_back(path + "/");
        continue;
      }
      // A link is a candidate; IsExecutableFile follows it and accepts it only if it ends at a
      // runnable regular file.
      if (type != DT_REG && type != DT_LNK) continue;
      auto match = wanted_.find(LowerForCompare(name));
      if (match == wanted_.end()) continue;
      if (!IsExecutableFile(path)) continue;
      // One file can fill the exact path of one spelling and the other-case path of other
      // spellings under the same key.
      for (Wanted& one : match->second) {
        if (name == one.asked) {
          if (one.exactPath.empty()) {
            one.exactPath = path;
            --missingExact_;
          }
        } else if (one.otherCasePath.empty()) {
          one.otherCasePath = path;
        }
      }
    }
    return subfolders;
  }

  // Anything that is not a folder, link or regular file, and any lstat failure, gives DT_UNKNOWN,
  // which Visit skips.
  static unsigned char TypeWithoutFollowing(const std::string& path) {
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) return DT_UNKNOWN;
    if (S_ISDIR(status.st_mode)) return DT_DIR;
    if (S_ISLNK(status.st_mode)) return DT_LNK;
    if (S_ISREG(status.st_mode)) return DT_REG;
    return DT_UNKNOWN;
  }

  const TreeSearchHooks& hooks_;
  // Names asked for, by their lower-case form.
  std::unordered_map<std::string, std::vector<Wanted>> wanted_;
  size_t missingExact_ = 0;
  std::set<std::pair<dev_t, ino_t>> visited_;
};

}  // namespace

// Every kind of entry is listed, sorted. A folder that cannot be opened gives an empty list.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing.get())) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// stat follows links. access checks execute permission for the real user and group ids.
bool IsExecutableFile(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::string FindProgram(const std::string& name) {
  if (name.empty()) return "";
  // A name with a slash is checked as given, so a relative one is taken from the current folder.
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : "";
  return FindProgramOnSystem(name);
}

std::string FindProgram(const std::string& name, const ProgramRules& rules) {
  if (name.empty() || name.find('/') != std::string::npos) return FindProgram(name);
  // A bare name is handed to the discovery code with that name's rules and the roots taken from
  // the environment.
  return DiscoverProgramPath(rules.For(name), DiscoveryRoots::FromEnvironment());
}

std::vector<std::string> CommonProgramFolders() {
  std::vector<std::string> folders;
  if (const char* chosen = std::getenv(kProgramFoldersVariable)) {
    for (const std::string& folder : SplitColonList(chosen))
      if (folder.starts_with('/')) folders.push_back(WithSlash(folder));
    return folders;
  }
  folders = {"/usr/games/", "/usr/local/games/"};
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    folders.push_back(WithSlash(home) + ".local/bin/");
    folders.push_back(WithSlash(home) + "bin/");
  }
  // Programs installed whole into /opt keep their launcher in their own folder or its bin/.
  for (const std::string& name : FolderNames("/opt/")) {
    const std::string folder = "/opt/" + name + "/";
    if (!IsFolder(folder)) continue;
    folders.push_back(folder);
    folders.push_back(folder + "bin/");
  }
  return folders;
}

std::vector<std::string> SystemProgramFolders() {
  std::vector<std::string> folders;
  auto add = [&](std::string folder) {
    folder = WithSlash(std::move(folder));
    // A duplicate keeps its first position, so PATH order comes before the common folders.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  };
  // Relative PATH entries, including empty ones, are dropped.
  if (const char* path = std::getenv("PATH"))
    for (std::string& folder : SplitColonList(path))
      if (folder.starts_with('/')) add(std::move(folder));
  for (std::string& folder : CommonProgramFolders()) add(std::move(folder));
  return folders;
}

std::string FindProgramOnSystem(const std::string& exeName) {
  if (exeName.empty() || exeName.find('/') != std::string::npos) return "";
  return FindProgram(exeName, ProgramRules{});
}

std::string FindProgramInFolders(const std::string& exeName,
                                 const std::vector<std::string>& folders,
                                 std::map<std::string, std::vector<std::string>>* listed) {
  if (exeName.empty() || exeName.find('/') != std::string::npos) return "";
  // First pass: the exact name in every folder. So with folders A and B, an exact match in B beats
  // a case-only match in A.
  for (const std::string& folder : folders)
    if (IsExecutableFile(folder + exeName)) return folder + exeName;
  std::map<std::string, std::vector<std::string>> ownListing;
  // Without a caller's cache, folder listings are made for this call only. With one, they are
  // reused across calls and never refreshed.
  if (!listed) listed = &ownListing;
  for (const std::string& folder : folders) {
    auto names = listed->find(folder);
    // An unreadable folder is cached as an empty listing, so it is not opened again.
    if (names == listed->end()) names = listed->emplace(folder, FolderNames(folder)).first;
    for (const std::string& name : names->second)
      if (EqualsNoCase(name, exeName) && IsExecutableFile(folder + name)) return folder + name;
  }
  return "";
}

std::map<std::string, std::string> SearchTreeForPrograms(const std::string& root,
                                                         const std::vector<std::string>& exeNames,
                                                         const TreeSearchHooks& hooks) {
  // An empty root gives an empty map without any walk.
  if (root.empty()) return {};
  TreeWalk walk(exeNames, hooks);
  walk.Run(root);
  return walk.Found();
}

}  // namespace zd
