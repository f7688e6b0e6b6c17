#pragma once
// Member names of an ARJ file (or of a continuation volume such as .a00), from its headers.
#include <string>
#include <vector>

#include "archives/ArchiveSource.h"
#include "archives/ListedMember.h"

namespace zd {

// Names in archive order, as UTF-8. An entry whose data would run to the file's last byte or
// past it (a cut-off volume or archive) is not listed.
std::vector<std::string> ListArjNames(const ByteSource& source);
// The same entries with their sizes and kinds; a garbled one counts as encrypted.
std::vector<ListedMember> ListArjMembers(const ByteSource& source);

}  // namespace zd
