#pragma once
// RetroArch's cores (libretro): the *_libretro.so files of the usual core folders, each
// described by its .info file where one is installed (Debian's libretro-core-info).
#include <string>
#include <vector>

#include "platform/ProgramDiscovery.h"

namespace zd {

struct LibretroCore {
  std::string path;         // the core, absolute
  std::string fileName;     // "nestopia_libretro.so"
  std::string displayName;  // the .info's display_name; the file name's stem without one
  std::string systemName;   // the .info's systemname, or ""
  std::vector<std::string> extensions;  // lower case, without dots
  std::string infoPath;                 // the .info read, or ""
};

// The folders cores are looked for in, in order: the user's RetroArch (its own, the Flatpak's,
// the Snap's), then the system's.
std::vector<std::string> LibretroCoreFolders(const DiscoveryRoots& roots);

// The cores of the core folders, each file name once (the first folder's), in folder order
// and then by name. A .info that cannot be read as text is reported with its file and line
// and passed over: the core is kept under its file name.
std::vector<LibretroCore> FindLibretroCores(const DiscoveryRoots& roots,
                                            std::vector<std::string>* problems = nullptr);

// Reads display_name, systemname and supported_extensions of a .info text into `core`; false
// (with the problem added) when the text is no text.
bool ParseLibretroInfo(const std::string& text, const std::string& fileName, LibretroCore& core,
                       std::vector<std::string>* problems);

}  // namespace zd
