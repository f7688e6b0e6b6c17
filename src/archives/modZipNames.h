#pragma once
// Member names of a ZIP file, from its own headers.
#include <string>
#include <vector>

#include "archives/ArchiveSource.h"

namespace zd {

struct ZipListing {
  std::vector<std::string> names;
  // The central directory is missing or broken (a file cut short): names after the damage
  // may be missing.
  bool damaged = false;
};

// Names in archive order, as UTF-8. They come from the central directory when the file has
// one; a file whose central directory is missing or damaged is walked by its local headers,
// which may start after a prefix of up to 251 bytes (a self-extractor stub).
ZipListing ReadZipListing(const ByteSource& source);
std::vector<std::string> ListZipNames(const ByteSource& source);

// The names (as listed) of the members whose stored bytes are another member's too: central
// directory entries pointing at one local header, or a member lying inside another's data.
// Empty when the central directory cannot be read whole.
std::vector<std::string> ZipMembersSharingData(const ByteSource& source);

}  // namespace zd
