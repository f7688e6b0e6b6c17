#pragma once
// Which emulator group a file belongs to, by its extension, as the folder scan decides it.
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/AppState.h"
#include "shell/SetupRecords.h"

namespace zd {

struct FileGroups {
  int group = -1;      // the last group whose extension list holds the file's extension
  int nameGroup = -1;  // the last such group with a name method: it names the file
};

// The thirteen built-in groups with their defaults, as a fresh program folder has them.
std::vector<EmuGroup> BuiltInGroupTable();

// Every group in index order, displayed or not, is tried; extensions compare without regard
// to letter case. A file without a "." matches no group.
FileGroups ClassifyFile(const std::vector<EmuGroup>& groups, const std::string& fileName);

// The same decision for the many files of one scan: each group's extension list is folded to
// lower case once, and each extension is looked for once, not once a file.
class FileClassifier {
 public:
  explicit FileClassifier(const std::vector<EmuGroup>& groups);
  // `extensionKey` as ExtensionKeyOf gives it (" smc "); "" matches no group.
  FileGroups Classify(const std::string& extensionKey);

 private:
  FileGroups Search(const std::string& extensionKey) const;

  struct Group {
    std::string lowerExtensions;
    bool namesFiles;
  };
  std::vector<Group> groups_;
  std::unordered_map<std::string, FileGroups> found_;
};

// The name the rom list shows for a file in a fresh scan: read with the name group's method,
// else made from the file name. Throws ZdError when the file cannot be read.
std::string ScanName(AppState& state, const std::vector<EmuGroup>& groups, const std::string& path);

}  // namespace zd
