#pragma once
// Member names of a ZIP file, from its own headers.
#include <string>
#include <vector>

#include "archives/ArchiveSource.h"

namespace zd {

// Names in archive order, as UTF-8. They come from the central directory when the file has
// one; a file whose central directory is missing or damaged is walked by its local headers,
// which may start after a prefix of up to 251 bytes (a self-extractor stub).
std::vector<std::string> ListZipNames(const ByteSource& source);

}  // namespace zd
