#include "platform/modProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace zd {
namespace {

// Games often live outside a desktop session's PATH (Debian puts them in /usr/games).
constexpr const char* kFurtherFolders[] = {
    "/usr/games", "/usr/local/games", "/usr/local/bin", "/usr/bin", "/bin", "/snap/bin"};

std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  if (const char* path = std::getenv("PATH")) {
    std::string_view rest(path);
    while (true) {
      size_t colon = rest.find(':');
      std::string_view folder = rest.substr(0, colon);
      // An empty entry would mean the current folder, which means nothing to the front end.
      if (!folder.empty()) folders.emplace_back(folder);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  folders.insert(folders.end(), std::begin(kFurtherFolders), std::end(kFurtherFolders));
  return folders;
}

}  // namespace

bool IsExecutableFile(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::string FindProgram(const std::string& name) {
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : "";
  for (const std::string& folder : SearchFolders()) {
    std::string candidate = folder.back() == '/' ? folder + name : folder + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return "";
}

}  // namespace zd
