/*
 * Looks for outside programs by rules. Each ProgramRule lists steps tried in order, and StepSearch
 * returns what the first successful step finds, with the step's source and a label telling how it
 * was found. Paths under "/" and under the home are built through DiscoveryRoots, whose root can
 * come from an environment variable, so the whole search can run inside another tree. FolderLister
 * lists each folder once per key, by device and inode. One StepSearch shares its lister and its
 * PATH folders across every rule it runs.
 */
#include "platform/ProgramDiscovery.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/modProgramSearch.h"

namespace zd {
namespace {

constexpr char kRootVariable[] = "ZEPHYRDECK_DISCOVERY_ROOT";
constexpr char kSnapFolder[] = "/snap/bin/";
constexpr char kFlatpakSystemExports[] = "/var/lib/flatpak/exports/bin/";
constexpr char kFlatpakUserExports[] = ".local/share/flatpak/exports/bin/";
constexpr char kFlatpakProgram[] = "flatpak";

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The folder with no "/" at its end, "" for "/" itself: what a path beginning with "/" follows.
std::string Base(const std::string& folder) {
  std::string base = WithoutTrailingSlash(folder);
  // So System("/usr") with root "/" gives "/usr", not "//usr".
  return base == "/" ? "" : base;
}

class StepSearch {
 public:
  StepSearch(const DiscoveryRoots& roots, std::vector<std::string>* problems)
      : roots_(roots), problems_(problems) {}

  DiscoveredProgram Run(const ProgramRule& rule) {
    for (const ProgramRuleStep& step : rule.steps) {
      DiscoveredProgram found = Step(step);
      if (!found.Found()) continue;
      found.program = rule.program;
      found.source = step.source;
      return found;
    }
    // No step found the program: its name comes back with every other field empty.
    return {rule.program, "", "", "", ""};
  }

 private:
  DiscoveredProgram Step(const ProgramRuleStep& step) {
    if (step.key == kRuleKeyPath) {
      const std::string path = FindProgramInFolders(step.value, Folders(), &programFolderNames_);
      if (path.empty()) return {};
      const std::string snapFolder = roots_.System(kSnapFolder);
      // A PATH hit inside the snap folder is labelled as a snap.
      return Hit(path, path.starts_with(snapFolder) ? kFoundSnap : kFoundOnPath);
    }
    if (step.key == kRuleKeySnap)
      return Hit(Executable(roots_.System(kSnapFolder + step.value)), kFoundSnap);
    if (step.key == kRuleKeyFile) return Hit(Matching(step), kFoundStaticPath);
    if (step.key == kRuleKeyAppImage) return Hit(Matching(step), kFoundAppImage);
    // Every other key looks for a Flatpak export: the system's exports first, the user's only when
    // the system's has none. The label tells which one matched.
    const std::string system = roots_.System(kFlatpakSystemExports + step.value);
    const std::string user = roots_.Home(kFlatpakUserExports + step.value);
    const std::string systemFound = Executable(system);
    const std::string exportFound = systemFound.empty() ? Executable(user) : systemFound;
    if (exportFound.empty()) return {};
    const char* rule = systemFound.empty() ? kFoundFlatpakUser : kFoundFlatpakSystem;
    if (step.key == kRuleKeyFlatpak) return Hit(exportFound, rule);
    // Started through the flatpak program, asking for a program of the Flatpak by name.
    DiscoveredProgram run =
        Hit(FindProgramInFolders(kFlatpakProgram, Folders(), &programFolderNames_), rule);
    // Runs only when the flatpak program is on PATH. The arguments name the command, then the
    // Flatpak's name from the step value; the label stays that of the export found.
    if (run.Found()) run.runArguments = "run --command=" + step.command + " " + step.value;
    return run;
  }

  static DiscoveredProgram Hit(const std::string& path, const char* rule) {
    if (path.empty()) return {};
    DiscoveredProgram found;
    found.path = path;
    found.rule = rule;
    return found;
  }

  static std::string Executable(const std::string& path) {
    return !path.empty() && IsExecutableFile(path) ? path : "";
  }

  // A file or AppImage rule: the path itself, or the last file of its folder (in byte order:
  // the highest version of names that differ by it) whose name matches the glob.
  std::string Matching(const ProgramRuleStep& step) {
    // A value beginning "~/" is placed under the home, anything else under the root. A relative
    // value, or a "~/" value with no home, gives an empty path and no hit.
    const std::string path = step.value.starts_with("~/") ? roots_.Home(step.value.substr(2))
                                                          : roots_.System(step.value);
    if (path.empty()) return "";
    const size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1);
    const std::string pattern = path.substr(slash + 1);
    // Without glob characters the value is one path, checked as it stands.
    if (pattern.find_first_of("*?[") == std::string::npos) return Executable(path);
    std::string best;
    bool loop = false;
    const std::vector<std::string> names = lister_.ListOnce(folder, pattern, &loop);
    if (loop && problems_)
      problems_->push_back(step.source + ": " + WithoutTrailingSlash(folder) +
                           " is a loop of linked folders; passed over");
    // Names come sorted, so each later match replaces best: "x-1.10" sorts before "x-1.2", and
    // "x-1.2" is kept. Case is ignored, and a leading dot must be matched by a dot in the pattern.
    for (const std::string& name : names)
      if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0 &&
          IsExecutableFile(folder + name))
        best = folder + name;
    return best;
  }

  const DiscoveryRoots& roots_;
  std::vector<std::string>* problems_;
  const std::vector<std::string>& Folders() {
    // SystemProgramFolders is called once per search, at the first PATH or flatpak-run step.
    if (!programFolders_) programFolders_ = SystemProgramFolders();
    return *programFolders_;
  }

  FolderLister lister_;
  std::optional<std::vector<std::string>> programFolders_;
  std::map<std::string, std::vector<std::string>> programFolderNames_;
};

}  // namespace

std::vector<std::string> FolderLister::ListOnce(const std::string& folder, const std::string& key,
                                                bool* loop, std::set<std::string>* plainFiles) {
  struct stat status;
  const bool found = ::stat(folder.c_str(), &status) == 0;
  // ELOOP from stat means a loop of links; any other failure leaves loop false.
  if (loop) *loop = !found && errno == ELOOP;
  if (!found || !S_ISDIR(status.st_mode) ||
      !listed_.insert({status.st_dev, status.st_ino, key}).second)
    return {};
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  // When stat succeeds but opendir fails, there are no names.
  if (!listing) return names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
    // d_type can be DT_UNKNOWN on some file systems, so plainFiles can miss regular files; callers
    // check those with stat.
    if (plainFiles && entry->d_type == DT_REG) plainFiles->emplace(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

DiscoveryRoots DiscoveryRoots::FromEnvironment() {
  DiscoveryRoots roots;
  // Only absolute values are taken; a relative or empty variable leaves root empty, so paths stay
  // under the real "/".
  if (const char* root = std::getenv(kRootVariable); root && root[0] == '/') roots.root = root;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') roots.home = home;
  return roots;
}

std::string DiscoveryRoots::System(const std::string& absolute) const {
  // A path not beginning with "/" gives "", which callers treat as not found.
  if (!absolute.starts_with('/')) return "";
  return Base(root) + absolute;
}

std::string DiscoveryRoots::Home(const std::string& relative) const {
  if (home.empty()) return "";
  // Example: home "/home/u/" and "snap/x" give "/home/u/snap/x".
  return Base(home) + "/" + relative;
}

bool StartsFlatpak(const std::string& programPath, const std::string& paramOrder,
                   const DiscoveryRoots& roots) {
  // The folder part keeps its slash, so it can be compared with the two export folders exactly.
  const std::string folder = programPath.substr(0, programPath.rfind('/') + 1);
  if (folder == roots.System(kFlatpakSystemExports) || folder == roots.Home(kFlatpakUserExports))
    return true;
  const std::string_view name = std::string_view(programPath).substr(folder.size());
  const size_t first = paramOrder.find_first_not_of(" \t");
  // Otherwise the program file must be named exactly flatpak, and its parameters must begin with
  // "run " after any blanks.
  return name == kFlatpakProgram && first != std::string::npos &&
         paramOrder.compare(first, 4, "run ") == 0;
}

bool InsideHome(const std::string& folder, const DiscoveryRoots& roots) {
  if (roots.home.empty()) return false;
  std::error_code ignored;
  const std::string home =
      WithoutTrailingSlash(std::filesystem::weakly_canonical(roots.home, ignored).string());
  // A slash is added on both sides, so "/home/u2" does not count as inside "/home/u"; a home of
  // "/" holds every path.
  const std::string path = std::filesystem::weakly_canonical(folder, ignored).string() + "/";
  return path.starts_with(home == "/" ? home : home + "/");
}

DiscoveredProgram DiscoverProgram(const ProgramRule& rule, const DiscoveryRoots& roots,
                                  std::vector<std::string>* problems) {
  return StepSearch(roots, problems).Run(rule);
}

std::string DiscoverProgramPath(const ProgramRule& rule, const DiscoveryRoots& roots) {
  ProgramRule plain = rule;
  // Flatpak-run steps are dropped, so the path found is never the flatpak program standing in for
  // a run with arguments.
  std::erase_if(plain.steps,
                [](const ProgramRuleStep& step) { return step.key == kRuleKeyFlatpakRun; });
  return DiscoverProgram(plain, roots).path;
}

std::vector<DiscoveredProgram> DiscoverPrograms(const std::vector<ProgramRule>& rules,
                                                const DiscoveryRoots& roots,
                                                std::vector<std::string>* problems) {
  // One search serves all rules, so the PATH folders are read once for the whole list.
  StepSearch search(roots, problems);
  std::vector<DiscoveredProgram> found;
  for (const ProgramRule& rule : rules) found.push_back(search.Run(rule));
  return found;
}

}  // namespace zd
