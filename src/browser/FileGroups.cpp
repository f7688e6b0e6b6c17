/*
 * Works out which emulator group a file belongs to from its extension, and what name the rom list
 * shows for it. FileClassifier folds each group's extension list to lower case once and caches the
 * result for each extension key. Search tries every group, and later matches overwrite earlier
 * ones. ClassifyFile wraps a throwaway classifier, and ScanName reads the name through the group
 * it picks.
 */
#include "browser/FileGroups.h"

#include "browser/modFolderScan.h"
#include "browser/modRomNameRetreival.h"
#include "emulators/modSetupData.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

std::vector<EmuGroup> BuiltInGroupTable() {
  std::vector<EmuGroup> groups;
  for (int number = 0; number < kBuiltInGroupCount; ++number)
    groups.push_back(BuiltInGroup(number));
  return groups;
}

FileClassifier::FileClassifier(const std::vector<EmuGroup>& groups) {
  groups_.reserve(groups.size());
  for (const EmuGroup& group : groups)
    groups_.push_back(
        {LowerForCompare(group.Extensions), HasNameMethod(group.NameOffset, group.NameLength)});
}

FileGroups FileClassifier::Classify(const std::string& extensionKey) {
  // try_emplace inserts a default entry only for an unseen key, so Search runs once for each key
  // and repeats come from the cache.
  auto [known, isNew] = found_.try_emplace(extensionKey);
  if (isNew) known->second = Search(extensionKey);
  return known->second;
}

FileGroups FileClassifier::Search(const std::string& extensionKey) const {
  FileGroups found;
  // Without this check, find("") would return 0 and an empty key would match every group.
  if (extensionKey.empty()) return found;
  for (size_t index = 0; index < groups_.size(); ++index) {
    const Group& group = groups_[index];
    if (group.lowerExtensions.find(extensionKey) == std::string::npos) continue;
    // There is no break, so the last matching group wins; nameGroup likewise keeps the last
    // matching group that has a name method.
    found.group = static_cast<int>(index);
    if (group.namesFiles) found.nameGroup = static_cast<int>(index);
  }
  return found;
}

FileGroups ClassifyFile(const std::vector<EmuGroup>& groups, const std::string& fileName) {
  // A new classifier is built on every call, so nothing is cached between calls.
  return FileClassifier(groups).Classify(ExtensionKeyOf(fileName));
}

std::string ScanName(AppState& state, const std::vector<EmuGroup>& groups,
                     const std::string& path) {
  std::string fileName = FileNameOf(path);
  FileGroups found = ClassifyFile(groups, fileName);
  std::string name;
  // When no group can name the file, name stays empty and RomListName gets only the file name to
  // work from.
  if (found.nameGroup >= 0) {
    const EmuGroup& group = groups[static_cast<size_t>(found.nameGroup)];
    name = ReadRomName(state, path, group.NameOffset, group.NameLength);
  }
  return RomListName(name, fileName);
}

}  // namespace zd
