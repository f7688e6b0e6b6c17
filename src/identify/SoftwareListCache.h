#pragma once
// The index of every list and DAT file, kept in one file of the program folder and read back
// in one read while no source changed; rebuilt from the sources when one did (another size or
// time, a file more or less). The file is written beside the old one and renamed over it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "identify/SoftwareListIndex.h"
#include "identify/SoftwareListReader.h"

namespace zd {

struct ListSource {
  std::string path;
  int64_t size = 0;
  int64_t modifiedNs = 0;  // the file's time, in nanoseconds
  bool operator==(const ListSource&) const = default;
};

// The ".xml" files of `listFolder` and the ".dat" and ".xml" files of `datFolder` (either ""
// for none), each name in any letter case, one folder deep, sorted by path. A folder that is
// missing gives none.
std::vector<ListSource> FindListSources(const std::string& listFolder,
                                        const std::string& datFolder);

// Asked between the lists while an index is read: true stops the reading.
using StopRequested = std::function<bool()>;

struct LoadedIndex {
  SoftwareListIndex index;
  std::vector<ListProblem> problems;  // of the sources as read (kept in the cache too)
  bool rebuilt = false;               // false when the cache served
  bool stopped = false;               // the reading was stopped: the index is not whole
};

// The index of the sources: from the cache at `cachePath` when it was built from exactly these
// sources, else read from them and written to the cache. A cache that cannot be read back is
// built again; one that cannot be written is a problem of its own.
// A reading stopped by `stop` writes no cache.
LoadedIndex LoadListIndex(const std::vector<ListSource>& sources, const std::string& cachePath,
                          const StopRequested& stop = {});

// The index read from the sources, without the cache.
LoadedIndex ReadListSources(const std::vector<ListSource>& sources, const StopRequested& stop = {});

}  // namespace zd
