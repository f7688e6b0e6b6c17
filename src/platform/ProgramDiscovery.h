#pragma once
// Finding an installed program by its rule (ProgramRules.h): on PATH and in the usual program
// folders, in /snap/bin, at a path with a glob in its file name (AppImages), and among the
// Flatpak exports of the system and of the user. Only looks: a found program is never run, no
// folder is walked below the one a rule names, and a folder is listed once however many links
// lead to it.
#include <sys/types.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ProgramRules.h"

namespace zd {

// The places discovery starts from. Tests move both into a made-up tree.
struct DiscoveryRoots {
  std::string root = "/";  // the system's absolute paths (/snap/bin, /var/lib/flatpak, /opt ...)
  std::string home;        // "~"; "" when there is none
  // "/" (or ZEPHYRDECK_DISCOVERY_ROOT) and HOME.
  static DiscoveryRoots FromEnvironment();
  // The absolute path under the root; "" when `absolute` does not begin with "/".
  std::string System(const std::string& absolute) const;
  // The path below the home folder; "" when there is none.
  std::string Home(const std::string& relative) const;
};

// The rule that found a program, as reports name it.
inline constexpr char kFoundOnPath[] = "PATH";
inline constexpr char kFoundStaticPath[] = "static path";
inline constexpr char kFoundFlatpakSystem[] = "Flatpak system";
inline constexpr char kFoundFlatpakUser[] = "Flatpak user";
inline constexpr char kFoundSnap[] = "Snap";
inline constexpr char kFoundAppImage[] = "AppImage";
inline constexpr char kFoundCoreFolder[] = "core folder";

struct DiscoveredProgram {
  std::string program;       // the name asked for
  std::string path;          // the file to start; "" when not found
  std::string rule;          // a kFound* text
  std::string source;        // the rule line that found it ("file:line"), "" for a default rule
  std::string runArguments;  // put before the emulator's own ("run --command=... ID"), or ""
  bool Found() const { return !path.empty(); }
};

// Whether the program starts a Flatpak application: an export of the system's or the user's
// installation, or the flatpak program asked to run one ("run" first in `paramOrder`).
bool StartsFlatpak(const std::string& programPath, const std::string& paramOrder,
                   const DiscoveryRoots& roots);
// Whether `folder` is the home folder or lies below it (links in either resolved).
bool InsideHome(const std::string& folder, const DiscoveryRoots& roots);

// Lists folders for one search, each folder (its device and inode, links followed) once per
// key however many links lead to it.
class FolderLister {
 public:
  // The folder's names in byte order; none when it was listed for the key already, is no
  // folder or cannot be read. `loop` (when given) tells whether the path is a loop of links;
  // `plainFiles` (when given) gets the names the listing itself shows as regular files.
  std::vector<std::string> ListOnce(const std::string& folder, const std::string& key = "",
                                    bool* loop = nullptr,
                                    std::set<std::string>* plainFiles = nullptr);

 private:
  std::set<std::tuple<dev_t, ino_t, std::string>> listed_;
};

// The first step of the rule that finds an executable file. Problems met on the way (a loop of
// linked folders) are added to `problems` with the step's file and line.
DiscoveredProgram DiscoverProgram(const ProgramRule& rule, const DiscoveryRoots& roots,
                                  std::vector<std::string>* problems = nullptr);
// The program found by the first step of the rule that starts it by itself, for callers that
// keep a program path only: a step that needs run arguments (flatpak-run) is passed over.
// "" when none is found.
std::string DiscoverProgramPath(const ProgramRule& rule, const DiscoveryRoots& roots);
// The same for each rule, the folders each listed once for all of them.
std::vector<DiscoveredProgram> DiscoverPrograms(const std::vector<ProgramRule>& rules,
                                                const DiscoveryRoots& roots,
                                                std::vector<std::string>* problems = nullptr);

}  // namespace zd
