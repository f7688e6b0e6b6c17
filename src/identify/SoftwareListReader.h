#pragma once
// Reads a MAME software list (<softwarelist>) or a Logiqx DAT file (<datafile>, as No-Intro
// and Redump write them) into the index, through expat, a block at a time: a list is never
// held whole in memory. Entity declarations are refused (no entity is ever expanded and no
// outside file is ever read), a file beyond kLargestListFile is refused unread, and a file
// that breaks off is reported with its place and leaves nothing in the index.
#include <cstdint>
#include <string>
#include <vector>

#include "identify/SoftwareListIndex.h"

namespace zd {

// Far beyond the largest list MAME ships (some 20 MB).
inline constexpr int64_t kLargestListFile = 256LL * 1024 * 1024;

struct ListProblem {
  std::string file;
  std::string text;
  bool operator==(const ListProblem&) const = default;
};

// Adds the file's entries to `index` and returns how many it read; 0 and a problem when the
// file is refused or breaks off. A DAT game without a CRC32 for any rom is reported and
// passed over; a software list's entry without one (a disk, a rom not dumped) is kept
// without hashes, as lists have many.
int ReadListFile(const std::string& path, SoftwareListIndex& index,
                 std::vector<ListProblem>& problems);

}  // namespace zd
