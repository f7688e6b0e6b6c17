/*
 * Gathers the program's file work on a POSIX system: text files, Windows-style attribute bits
 * derived from stat, wildcard listings, depth-first tree searches and a recursive delete that asks
 * about doubtful files. Folder contents come from ReadEntries, which marks real folders using
 * lstat. A link to a folder is therefore a plain entry: the searches never descend into it, and
 * DelTree unlinks it rather than recursing. The tree searches share one SearchStop, whose poll
 * runs before each folder is read; once it has stopped, every level of the recursion returns at
 * once.
 */
#include "shell/modFileFunctions.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modFolders.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modPatterns.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

struct Entry {
  std::string name;
  std::string path;
  bool isFolder = false;  // a real folder, not a link to one
};

// The folder's entries in directory order, without "." and "..". A folder that cannot be read
// gives none, and `failure` (when asked for) gets the errno value.
std::vector<Entry> ReadEntries(const std::string& folder, int* failure = nullptr) {
  std::vector<Entry> entries;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                          ::closedir);
  // errno is taken straight after opendir, before any later call can change it.
  if (failure) *failure = dir ? 0 : errno;
  if (!dir) return entries;
  const std::string base = AddBackslash(folder);
  while (const dirent* item = ::readdir(dir.get())) {
    std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    Entry entry{name, base + name, false};
    struct stat info;
    // lstat is used rather than stat, so a link to a folder counts as a file; an entry whose lstat
    // fails is kept as a non-folder.
    entry.isFolder = ::lstat(entry.path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// A lone "/" is kept so the root stays a path: "/roms//" becomes "/roms", while "/" stays "/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsReadOnlyForUser(const struct stat& info, const std::string& path) {
  // The owner's write bit counts for the owner and for the superuser, whom access() would
  // let write anything: a file made read-only is read-only for them too.
  uid_t user = ::geteuid();
  if (user == 0 || user == info.st_uid) return (info.st_mode & S_IWUSR) == 0;
  // Any other user gets the kernel's own answer, which takes the group and other bits into
  // account.
  return ::access(path.c_str(), W_OK) != 0;
}

using FolderFilter = std::function<bool(const std::string& folder)>;

// A tree search's poll, asked once a folder; once it said stop, the search ends without
// reading or matching anything more.
struct SearchStop {
  const TreeSearchPoll& poll;
  bool stopped = false;

  bool GoOn() {
    // poll is called only until it first says stop, and an empty poll never stops the search.
    if (!stopped && poll && !poll()) stopped = true;
    return !stopped;
  }
};

std::string SearchTree(const std::string& fileName, const std::string& root,
                       const FolderFilter& accepts, SearchStop& stop) {
  if (!stop.GoOn()) return "";
  std::vector<Entry> entries = ReadEntries(root);
  // This folder's files are checked before any subfolder is entered, so a match nearer the root
  // wins over a deeper one.
  if (accepts(root)) {
    for (const Entry& entry : entries)
      if (!entry.isFolder && EqualsNoCase(entry.name, fileName)) return entry.path;
  }
  for (const Entry& entry : entries) {
    if (!entry.isFolder || IsPseudoFileSystemFolder(entry.path)) continue;
    std::string found = SearchTree(fileName, entry.path, accepts, stop);
    // A stop deep in the tree makes each level return "" here without visiting its remaining
    // entries.
    if (!found.empty() || stop.stopped) return found;
  }
  return "";
}

std::string SearchFolder(const std::string& namePattern, const std::string& root,
                         SearchStop& stop) {
  if (!stop.GoOn()) return "";
  for (const Entry& entry : ReadEntries(WithoutTrailingSlash(root))) {
    if (!entry.isFolder || IsPseudoFileSystemFolder(entry.path)) continue;
    // A matching folder is returned before its own subfolders are searched, and a folder that does
    // not match is searched into.
    if (MatchesLike(entry.name, namePattern)) return entry.path;
    std::string found = SearchFolder(namePattern, entry.path, stop);
    if (!found.empty() || stop.stopped) return found;
  }
  return "";
}

// reason begins with a space and ends with a full stop, so " is hidden." gives "The file /x/.a is
// hidden. Are you sure you want to delete it?".
std::string AskDeleteText(const std::string& path, const char* reason) {
  return "The file " + path + reason + " Are you sure you want to delete it?";
}

}  // namespace

std::string CutAtNul(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string ReadTextFile(const std::string& path) { return DecodeFileText(ReadFileBytes(path)); }

std::string ReadTextFileCut(const std::string& path, bool mark) {
  try {
    // One byte past the cut tells that there is more; a huge file is never read whole.
    std::string bytes = ReadFileStart(path, kTextFileCutLength + 1);
    // Getting 65,536 bytes or fewer back means the whole file was read, so it is decoded as usual.
    if (bytes.size() <= kTextFileCutLength) return DecodeFileText(bytes);
    // CutUtf8 ends the head before any split character. When that head is still not valid UTF-8,
    // the bytes are taken as Windows-1252, one character per byte, and the plain 65,536-byte cut
    // is kept.
    std::string_view head = CutUtf8(bytes, kTextFileCutLength);
    std::string text =
        IsValidUtf8(head)
            ? std::string(head)
            : Windows1252ToUtf8(std::string_view(bytes).substr(0, kTextFileCutLength));
    return mark ? text + kTextFileCutMark : text;
  } catch (const ZdError&) {
    return "";
  }
}

void WriteTextFile(const std::string& path, const std::string& text, FileSync sync) {
  // CR LF is appended whatever the text already ends with.
  ReplaceFileAtomically(path, text + "\r\n", sync);
}

int FileAttributes(const std::string& path) {
  struct stat info;
  // stat follows a link to its target; for a broken link it fails, and lstat then describes the
  // link itself, so the link still counts as existing.
  if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) return -1;
  std::string name = WithoutTrailingSlash(path);
  // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  name = name.substr(name.find_last_of('/') + 1);
  // Every existing entry gets either Directory or Archive, so a found entry never yields 0.
  int attributes = S_ISDIR(info.st_mode) ? kAttrDirectory : kAttrArchive;
  if (!name.empty() && name[0] == '.') attributes |= kAttrHidden;
  if (IsReadOnlyForUser(info, path)) attributes |= kAttrReadOnly;
  return attributes;
}

std::string ListFiles(const std::string& pattern, int attributeMask) {
  size_t slash = pattern.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  int failure = 0;
  std::vector<Entry> entries = ReadEntries(folder, &failure);
  // A folder that does not exist lists as a bare "|"; any other failure to read it is thrown.
  if (failure != 0 && failure != ENOENT) throw ZdError::FromErrno(failure, folder);
  std::string list = "|";
  for (const Entry& entry : entries) {
    if (!MatchesWildcard(entry.name, namePattern)) continue;
    int attributes = FileAttributes(entry.path);
    // attributes > 0 passes over entries that vanished after the listing and now give -1.
    if (attributes > 0 && (attributes & attributeMask) != 0) list += entry.name + "|";
  }
  return list;
}

bool IsPseudoFileSystemType(unsigned long type) {
  // The kernel's own file systems: endless or changing trees that hold no user's files
  // (proc lists every process, sysfs holds link loops).
  static constexpr unsigned long kPseudoTypes[] = {
      0x9fa0,      // proc
      0x62656572,  // sysfs
      0x27e0eb,    // cgroup
      0x63677270,  // cgroup2
      0x1cd1,      // devpts
      0x19800202,  // mqueue
      0x64626720,  // debugfs
      0x74726163,  // tracefs
      0x73636673,  // securityfs
      0x6165676C,  // pstore
      0xcafe4a11,  // bpf
      0x62656570,  // configfs
      0x65735543,  // fusectl
      0x958458f6,  // hugetlbfs
      0x0187,      // autofs
      0x42494e4d,  // binfmt_misc
      0xde5e81e4,  // efivarfs
      0x6e736673,  // nsfs
      0xf97cff8c,  // selinuxfs
  };
  // Only the low 32 bits are compared, so a type that arrived sign-extended, such as
  // 0xffffffffcafe4a11, still matches 0xcafe4a11.
  type &= 0xffffffffUL;
  return std::find(std::begin(kPseudoTypes), std::end(kPseudoTypes), type) !=
         std::end(kPseudoTypes);
}

bool IsPseudoFileSystemFolder(const std::string& folder) {
  struct statfs info;
  // A folder that statfs cannot examine is not treated as a pseudo file system, so the searches
  // still try to read it.
  if (::statfs(folder.c_str(), &info) != 0) return false;
  return IsPseudoFileSystemType(static_cast<unsigned long>(info.f_type));
}

std::string FindFolder(const std::string& namePattern, const std::string& root,
                       const TreeSearchPoll& poll) {
  SearchStop stop{poll};
  return SearchFolder(namePattern, root, stop);
}

std::string FindFileInTree(const std::string& fileName, const std::string& root,
                           const TreeSearchPoll& poll) {
  SearchStop stop{poll};
  // Every folder is accepted, so the file is looked for at every level.
  return SearchTree(
      fileName, WithoutTrailingSlash(root), [](const std::string&) { return true; }, stop);
}

std::string FindFileInTreeUnder(const std::string& fileName, const std::string& root,
                                const std::string& folderText, const TreeSearchPoll& poll) {
  SearchStop stop{poll};
  return SearchTree(
      fileName, WithoutTrailingSlash(root),
      [&](const std::string& folder) {
        // folderText may appear anywhere in the folder's path, in any letter case. A folder that
        // fails the test still has its subfolders searched; only its own files are skipped.
        return FindNoCase(folder, folderText) != std::string::npos;
      },
      stop);
}

bool IsDosProgram(const std::string& path) {
  constexpr size_t kHeaderBytes = 34 + 26;  // the signature up to the end of the reserved words
  std::string bytes;
  try {
    bytes = ReadFileStart(path, kHeaderBytes);
  } catch (const ZdError&) {
    return false;
  }
  // A file shorter than the two signature bytes is not a program. Past the signature, any nonzero
  // byte at offsets 34 to 59 gives true, and a file ending before offset 34 gives false.
  if (bytes.size() < 2) return false;
  std::string signature = bytes.substr(0, 2);
  if (signature != "MZ" && signature != "ZM") return false;
  // Bytes past the end count as zeros.
  for (size_t i = 34; i < kHeaderBytes && i < bytes.size(); ++i)
    if (bytes[i] != '\0') return true;
  return false;
}

std::string GetShortPathName(AppState& state, const std::string& path) {
  struct stat info;
  // lstat is used, so a broken link counts as existing and is returned as it stands.
  if (!path.empty() && ::lstat(path.c_str(), &info) == 0) return path;
  ReportError(state, "modFileFunctions.GetShortPathName",
              ZdError(kErrFileNotFound, "File not found"));
  return "";
}

void DelTree(AppState& state, const std::string& folder) {
  if (folder.empty()) return;
  // Nothing is touched unless the user says Yes here.
  if (ShowMessage(state, "About to deltree: " + folder + "\r\n\r\nProceed?",
                  kMbYesNo | kMbQuestion) != kIdYes)
    return;
  const std::string path = WithoutTrailingSlash(folder);
  struct stat info;
  // Anything that is not a real folder is left alone, a link to a folder included.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;

  for (const Entry& entry : ReadEntries(path)) {
    if (entry.isFolder) {
      // Each subfolder goes through DelTree again, so its own "About to deltree" question comes
      // before it is emptied.
      DelTree(state, entry.path);
      continue;
    }
    struct stat file;
    // An entry that vanished after the listing is passed over.
    if (::lstat(entry.path.c_str(), &file) != 0) continue;
    const char* reason = nullptr;
    // Read-only is checked first, so a hidden read-only file is asked about as read only.
    if (S_ISREG(file.st_mode) && IsReadOnlyForUser(file, entry.path))
      reason = " is read only.";
    else if (entry.name[0] == '.')
      reason = " is hidden.";
    if (reason &&
        ShowMessage(state, AskDeleteText(entry.path, reason), kMbYesNo | kMbExclamation) != kIdYes)
      continue;
    // Only a regular file the user agreed to gets the owner's write bit before it is unlinked.
    if (reason && S_ISREG(file.st_mode)) ::chmod(entry.path.c_str(), file.st_mode | S_IWUSR);
    ::unlink(entry.path.c_str());
  }

  // The folder itself is removed last, and rmdir leaves it in place when anything inside was kept.
  char current[4096];
  // When the folder is the working folder, the program first moves to its parent: "/tmp/x" moves
  // to "/tmp", and "/x" moves to "/".
  if (::getcwd(current, sizeof current) && path == current) {
    std::string parent = path.substr(0, path.find_last_of('/'));
    [[maybe_unused]] int ignored = ::chdir(parent.empty() ? "/" : parent.c_str());
  }
  ::rmdir(path.c_str());
}

// When GetScratchFolder gives "", DelTree returns at once without asking.
void DeleteScratchFolder(AppState& state) { DelTree(state, GetScratchFolder()); }

}  // namespace zd
