#pragma once
// Unpacking with an archiver program of the setup's archiver table (arj, lha, unar ...). The
// program gets no terminal and unpacks into a fresh private folder inside the destination;
// that folder is then walked without following links and only what is safe and whole (see
// ArchiverMemberCheck) is moved in.
#include <string>

#include "archives/ExtractionReport.h"
#include "archives/clsExtractionTarget.h"
#include "shell/AppState.h"

namespace zd {

// "ARJ", "RAR" or "LHA".
std::string ArchiverName(int index);
// The message for an archiver without a program.
std::string NoArchiverText(int index);

// Runs archiver `index` on the archive; false when it has no program (the user was told).
bool ExtractWithArchiver(AppState& state, int index, const std::string& archivePath,
                         const std::string& destination, const ExtractionLimits& limits,
                         ExtractionReport& report);

}  // namespace zd
