#pragma once
// The pictures of the rom list's two image lists: the built-in pictures first, then one pair
// per user group. Image numbers count from 1, as the groups' icon numbers do.
#include <functional>
#include <string>
#include <vector>

#include "shell/SetupRecords.h"

namespace zd {

inline constexpr int kBuiltInPictureCount = 24;
// Small built-in picture n + 100 goes with large picture n.
inline constexpr int kSmallPictureOffset = 100;
inline constexpr int kFolderIcon = 9;
// Shown for user groups without a picture file and for icon numbers that do not exist.
inline constexpr int kMissingIcon = 22;

// One image: a built-in picture number, or a picture file.
struct IconPicture {
  int builtIn = 0;
  std::string file;
  bool operator==(const IconPicture&) const = default;
};

struct BaseIcon {
  IconPicture large;
  IconPicture small;
  bool operator==(const BaseIcon&) const = default;
};

// The images in list order (image n is element n - 1): built-in pictures 1 to 24 with their
// small partners, then for each group from 13 up its icon files where they exist, else
// picture 22. Each user group's IconIndex becomes the number of its image.
std::vector<BaseIcon> AssignBaseIcons(
    std::vector<EmuGroup>& groups,
    const std::function<bool(const std::string&)>& pictureFileExists);

// A regular file at that path.
bool PictureFileExists(const std::string& path);

}  // namespace zd
