/*
 * Builds the rom list's image pairs: the built-in pictures, then one pair per user group, whose
 * picture files are checked with the given test (PictureFileExists, outside tests). Each user
 * group's IconIndex is set to its pair's number.
 */
#include "browser/modBaseIcons.h"

#include <sys/stat.h>

namespace zd {

std::vector<BaseIcon> AssignBaseIcons(
    std::vector<EmuGroup>& groups,
    const std::function<bool(const std::string&)>& pictureFileExists) {
  std::vector<BaseIcon> icons;
  for (int number = 1; number <= kBuiltInPictureCount; ++number)
    icons.push_back({{number, {}}, {number + kSmallPictureOffset, {}}});
  auto picture = [&](const std::string& path, int fallback) {
    // Only a picture file counts here: the "n" + number form of built-in groups does not.
    if (!path.empty() && pictureFileExists(path)) return IconPicture{0, path};
    return IconPicture{fallback, {}};
  };
  for (size_t index = kBuiltInGroupCount; index < groups.size(); ++index) {
    EmuGroup& group = groups[index];
    icons.push_back({picture(group.LargeIconPath, kMissingIcon),
                     picture(group.SmallIconPath, kMissingIcon + kSmallPictureOffset)});
    // The size after the push is the 1-based image number: with 24 built-in pairs, the first user
    // group gets 25.
    group.IconIndex = static_cast<int32_t>(icons.size());
  }
  return icons;
}

bool PictureFileExists(const std::string& path) {
  struct stat info {};
  // A folder at the path fails S_ISREG.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace zd
