#include "browser/FileGroups.h"

#include "browser/modRomNameRetreival.h"
#include "emulators/modSetupData.h"
#include "shell/TextLines.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

std::vector<EmuGroup> BuiltInGroupTable() {
  std::vector<EmuGroup> groups;
  for (int number = 0; number < kBuiltInGroupCount; ++number)
    groups.push_back(BuiltInGroup(number));
  return groups;
}

FileGroups ClassifyFile(const std::vector<EmuGroup>& groups, const std::string& fileName) {
  FileGroups found;
  size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return found;
  std::string extension = " " + TrimSpaces(fileName.substr(dot + 1)) + " ";
  if (extension == "  ") return found;
  for (size_t index = 0; index < groups.size(); ++index) {
    const EmuGroup& group = groups[index];
    if (FindNoCase(group.Extensions, extension) == std::string::npos) continue;
    found.group = static_cast<int>(index);
    if (HasNameMethod(group.NameOffset, group.NameLength))
      found.nameGroup = static_cast<int>(index);
  }
  return found;
}

std::string ScanName(AppState& state, const std::vector<EmuGroup>& groups,
                     const std::string& path) {
  std::string fileName = FileNameOf(path);
  FileGroups found = ClassifyFile(groups, fileName);
  std::string name;
  if (found.nameGroup >= 0) {
    const EmuGroup& group = groups[static_cast<size_t>(found.nameGroup)];
    name = ReadRomName(state, path, group.NameOffset, group.NameLength);
  }
  return RomListName(name, fileName);
}

}  // namespace zd
