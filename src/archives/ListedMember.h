#pragma once
// One member of an archive as its own headers describe it, for checking what an archiver
// program wrote against what the archive holds.
#include <cstdint>
#include <string>

namespace zd {

struct ListedMember {
  std::string name;   // as the member lists show it: UTF-8, folders joined with "/"
  uint64_t size = 0;  // its unpacked bytes
  bool file = true;   // false for folders, links and labels
  bool encrypted = false;
};

}  // namespace zd
