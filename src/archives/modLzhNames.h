#pragma once
// Member names of an LZH/LHA file, from its headers (levels 0 to 3).
#include <string>
#include <vector>

#include "archives/ArchiveSource.h"
#include "archives/ListedMember.h"

namespace zd {

// Names in archive order, as UTF-8. A name kept in extended headers is joined to its folder
// ("dir/sub/file"); a folder entry is listed by its folder name.
std::vector<std::string> ListLzhNames(const ByteSource& source);
// The same entries with their sizes and kinds.
std::vector<ListedMember> ListLzhMembers(const ByteSource& source);

}  // namespace zd
