#pragma once
// Member names of a RAR file, from its block headers: the format of RAR 1.5 to 4.x and the
// RAR5 format of current versions.
#include <string>
#include <string_view>
#include <vector>

#include "archives/ArchiveSource.h"
#include "archives/ListedMember.h"

namespace zd {

// Names in archive order, as UTF-8. Archives whose headers are encrypted, and files that do
// not start with a RAR marker (self-extractors included), give no names.
std::vector<std::string> ListRarNames(const ByteSource& source);
// The same entries with their sizes and kinds.
std::vector<ListedMember> ListRarMembers(const ByteSource& source);

// The name field of a RAR 1.5-4.x file header whose Unicode flag is set: the name in the
// creator's code page, a zero byte, then the name in RAR's packed UTF-16 form. Without the
// zero byte the field holds UTF-8.
std::string DecodeRarUnicodeName(std::string_view field);

}  // namespace zd
