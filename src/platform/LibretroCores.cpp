/*
 * Finds libretro cores. CoreSearch walks the core folders in order, keeps each *_libretro.so
 * regular file the first time its name is seen, and describes it from a .info file, found beside
 * the core or else in the info folders. The info folders are listed once, when the first core has
 * no .info beside it. Each folder is opened once, its descriptor is reused for reading, and all
 * descriptors are closed when the search ends. ParseLibretroInfo reads the few keys used and
 * leaves the core unchanged when the text holds a NUL byte, adding a problem line.
 */
#include "platform/LibretroCores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "shell/TextLines.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

constexpr char kCoreSuffix[] = "_libretro.so";
// .info files are a few kilobytes: more is read no further.
constexpr size_t kLargestInfo = 64 * 1024;

// The start of a small file in one read (a core folder holds a couple of hundred of them); a
// folder, a pipe or a file that cannot be read gives nullopt.
std::optional<std::string> ReadSmallFile(int folder, const std::string& name) {
  // O_NONBLOCK keeps a FIFO with no writer from blocking the open. A folder does open, but its
  // read fails, which gives nullopt.
  const int descriptor = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  char buffer[kLargestInfo];
  ssize_t got;
  // A single read: whatever one read returns is taken as the whole file.
  do got = ::read(descriptor, buffer, sizeof buffer);
  while (got < 0 && errno == EINTR);
  ::close(descriptor);
  if (got < 0) return std::nullopt;
  return std::string(buffer, static_cast<size_t>(got));
}

constexpr const char* kUserCoreFolders[] = {
    ".config/retroarch/cores/",
    ".var/app/org.libretro.RetroArch/config/retroarch/cores/",
    "snap/retroarch/current/.config/retroarch/cores/",
};
constexpr const char* kSystemCoreFolders[] = {
    "/usr/lib/x86_64-linux-gnu/libretro/",
    "/usr/lib/libretro/",
    "/usr/lib64/libretro/",
};
// Where .info files are, besides the core's own folder.
constexpr const char* kUserInfoFolders[] = {
    ".config/retroarch/info/",
    ".var/app/org.libretro.RetroArch/config/retroarch/info/",
    "snap/retroarch/current/.config/retroarch/info/",
};
constexpr const char* kSystemInfoFolders[] = {
    "/usr/share/libretro/info/",
    "/usr/lib/x86_64-linux-gnu/libretro/info/",
    "/usr/lib/libretro/info/",
};

// User folders come first, and only when a home is known. System and Home place each name under
// the discovery roots.
std::vector<std::string> Folders(const DiscoveryRoots& roots, const auto& user,
                                 const auto& system) {
  std::vector<std::string> folders;
  if (!roots.home.empty())
    for (const char* folder : user) folders.push_back(roots.Home(folder));
  for (const char* folder : system) folders.push_back(roots.System(folder));
  return folders;
}

// The value of a `key = "value"` line, unquoted.
std::string Unquoted(std::string_view value) {
  value = TrimBlanks(value);
  // Only one pair of enclosing quotes is removed; a lone quote or inner quotes stay. Example: '
  // "NES" ' becomes NES.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::vector<std::string> SplitExtensions(const std::string& list) {
  std::vector<std::string> extensions;
  size_t start = 0;
  // The <= lets the text after the last bar be taken too. Example: "NES| .Fds|" gives nes and fds,
  // and the empty last piece is dropped.
  while (start <= list.size()) {
    const size_t bar = std::min(list.find('|', start), list.size());
    std::string one = LowerForCompare(TrimSpaces(list.substr(start, bar - start)));
    if (!one.empty() && one.front() == '.') one.erase(0, 1);
    if (!one.empty()) extensions.push_back(std::move(one));
    start = bar + 1;
  }
  return extensions;
}

class CoreSearch {
 public:
  CoreSearch(const DiscoveryRoots& roots, std::vector<std::string>* problems)
      : roots_(roots), problems_(problems) {}
  ~CoreSearch() {
    for (const auto& [folder, descriptor] : folders_)
      if (descriptor >= 0) ::close(descriptor);
  }
  CoreSearch(const CoreSearch&) = delete;
  CoreSearch& operator=(const CoreSearch&) = delete;

  std::vector<LibretroCore> Run() {
    std::vector<LibretroCore> cores;
    std::set<std::string> taken;
    for (const std::string& folder : LibretroCoreFolders(roots_)) {
      std::set<std::string> plainFiles;
      // plainFiles gets the names whose directory entry says regular file, so stat is needed only
      // for the rest, such as links or entries of unknown type.
      const std::vector<std::string> names = lister_.ListOnce(folder, "", nullptr, &plainFiles);
      // All names of this folder, so a .info beside the core is found without another lookup.
      const std::set<std::string> besideCores(names.begin(), names.end());
      for (const std::string& name : names) {
        // taken holds file names across folders, so a core already found in an earlier folder is
        // skipped. The insert runs last, so a name is taken only after it passes the other tests.
        if (!name.ends_with(kCoreSuffix) ||
            (!plainFiles.contains(name) && !IsRegularFile(folder + name)) ||
            !taken.insert(name).second)
          continue;
        LibretroCore core;
        core.path = folder + name;
        core.fileName = name;
        // The stem: "nestopia_libretro.so" gives "nestopia", the name kept when no .info gives
        // one.
        core.displayName = name.substr(0, name.size() - (sizeof(kCoreSuffix) - 1));
        Describe(core, folder, besideCores);
        cores.push_back(std::move(core));
      }
    }
    return cores;
  }

 private:
  // The core's .info: beside it, else in the first info folder that has one.
  void Describe(LibretroCore& core, const std::string& coreFolder,
                const std::set<std::string>& besideCore) {
    // Only ".so" is dropped: "nestopia_libretro.so" looks for "nestopia_libretro.info".
    const std::string infoName = core.fileName.substr(0, core.fileName.size() - 3) + ".info";
    std::string folder = coreFolder;
    if (!besideCore.contains(infoName)) {
      auto elsewhere = InfoFiles().find(infoName);
      if (elsewhere == InfoFiles().end()) return;
      folder = elsewhere->second;
    }
    // Opened from its folder: a couple of hundred files of one folder need not each have
    // their whole path looked up again.
    std::optional<std::string> text = ReadSmallFile(OpenFolder(folder), infoName);
    const std::string path = folder + infoName;
    // infoPath is set only when the text parsed. A .info that cannot be read, or is not text,
    // leaves it empty.
    if (text && ParseLibretroInfo(*text, path, core, problems_)) core.infoPath = path;
  }

  int OpenFolder(const std::string& folder) {
    auto open = folders_.find(folder);
    if (open == folders_.end())
      open =
          folders_.emplace(folder, ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)).first;
    return open->second;
  }

  // The folder holding each .info file of the info folders, by name, the first folder's where
  // two have one; listed at the first core that needs them.
  const std::map<std::string, std::string>& InfoFiles() {
    if (infoFiles_) return *infoFiles_;
    infoFiles_.emplace();
    for (const std::string& folder : Folders(roots_, kUserInfoFolders, kSystemInfoFolders))
      for (const std::string& name : lister_.ListOnce(folder, "info"))
        if (name.ends_with(".info")) infoFiles_->emplace(name, folder);
    return *infoFiles_;
  }

  static bool IsRegularFile(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  }

  const DiscoveryRoots& roots_;
  std::vector<std::string>* problems_;
  FolderLister lister_;
  std::optional<std::map<std::string, std::string>> infoFiles_;
  std::map<std::string, int> folders_;
};

}  // namespace

std::vector<std::string> LibretroCoreFolders(const DiscoveryRoots& roots) {
  return Folders(roots, kUserCoreFolders, kSystemCoreFolders);
}

bool ParseLibretroInfo(const std::string& text, const std::string& fileName, LibretroCore& core,
                       std::vector<std::string>* problems) {
  // The work goes on a copy, so a text rejected partway leaves core untouched.
  LibretroCore read = core;
  int lineNumber = 0;
  for (const TextLine& span : SplitLines(text)) {
    ++lineNumber;
    const std::string_view line = std::string_view(text).substr(span.start, span.end - span.start);
    // A NUL byte on any line rejects the whole file; the message gives its 1-based line number.
    if (line.find('\0') != std::string_view::npos) {
      if (problems)
        problems->push_back(fileName + ":" + std::to_string(lineNumber) +
                            ": not a text file; passed over");
      return false;
    }
    const size_t equals = line.find('=');
    // Lines without "=" are passed over. A later line with the same key overrides an earlier one.
    if (equals == std::string_view::npos) continue;
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    const std::string value = Unquoted(line.substr(equals + 1));
    // An empty display_name keeps the stem name, while an empty systemname or extension list does
    // replace the earlier value.
    if (key == "display_name" && !value.empty())
      read.displayName = value;
    else if (key == "systemname")
      read.systemName = value;
    else if (key == "supported_extensions")
      read.extensions = SplitExtensions(value);
  }
  core = std::move(read);
  return true;
}

std::vector<LibretroCore> FindLibretroCores(const DiscoveryRoots& roots,
                                            std::vector<std::string>* problems) {
  return CoreSearch(roots, problems).Run();
}

}  // namespace zd
