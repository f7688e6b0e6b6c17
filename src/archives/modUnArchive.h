#pragma once
// Unpacking an archive into a folder, by its extension: ZIP and RAR (and any other format the
// archive library reads that the user adds to the archive group) through the library; ARJ and
// LHA, and RAR the library refuses, through the archiver programs of the setup.
#include <string>

#include "archives/ExtractionReport.h"
#include "archives/clsExtractionTarget.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kTextNoScratchFolder =
    "Zephyrdeck couldn't unpack the archive: there is no folder it may use for unpacking (";
inline constexpr const char* kTextNotAnArchive = " is not an archive Zephyrdeck can read.";

// Unpacks into `destination` (made when missing) and returns what came of it; tells the user
// only what needs an answer or a setup change.
ExtractionReport UnpackArchive(AppState& state, const std::string& archivePath,
                               const std::string& destination, const ExtractionLimits& limits = {});

// Unpacks, with the hourglass, and shows the report when anything was left out or failed.
ExtractionReport ExtractArchive(AppState& state, const std::string& archivePath,
                                const std::string& destination,
                                const ExtractionLimits& limits = {});

// Unpacks into the scratch folder; false when the archive is missing, there is no scratch
// folder (the user is told), or nothing could be unpacked from a damaged archive.
bool ExtractToScratch(AppState& state, const std::string& archivePath);

}  // namespace zd
