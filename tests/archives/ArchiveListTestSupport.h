#pragma once
// Helpers shared by the archive list tests.
#include <string>
#include <vector>

#include "archives/clsArchiveFileList.h"

namespace zd::test {

using Names = std::vector<std::string>;

// The list from nLBound to nUBound, as the details pane walks it.
Names Listed(const clsArchiveFileList& list);

// Writes `bytes` to `path` and lists it with ReadArchive.
Names ListBytes(const std::string& path, const std::string& bytes);

}  // namespace zd::test
