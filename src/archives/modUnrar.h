#pragma once
// RAR archives through the archive library: the volumes of a set are found by name, a missing
// one is asked for, and the set is unpacked like any other archive.
#include <string>
#include <vector>

#include "archives/ExtractionReport.h"
#include "archives/clsExtractionTarget.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kTextInsertDiskStart = "Please insert the disk containing: ";
inline constexpr const char* kTextInsertDiskEnd =
    ", and click OK, or Cancel to stop the operation.";

// The volumes of the set `path` begins, in order: "name.part1.rar", "name.part2.rar" ... (with
// the first one's padding) or "name.rar", "name.r00", "name.r01" ... A volume that is missing
// while a later one is there, or while the last one says another follows, is asked for: OK
// looks again, Cancel ends the list there (a note in the report says which was missing).
std::vector<std::string> FindRarVolumes(AppState& state, const std::string& path,
                                        ExtractionReport& report);

// Whether a RAR volume's end block (RAR 1.5-4.x or RAR5) says that another volume follows.
bool RarVolumeContinues(const std::string& path);

}  // namespace zd
