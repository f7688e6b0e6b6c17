#pragma once
// Unpacking through the archive library (ZIP, RAR and whatever else it reads): member by
// member into the destination, with the overwrite and password questions, the member on the
// status line and the windows repainting between members.
#include <optional>
#include <string>
#include <vector>

#include "archives/ExtractionReport.h"
#include "archives/clsExtractionTarget.h"
#include "shell/AppState.h"

namespace zd {

inline constexpr const char* kTitleFileExists = "Unzip - File Already Exists!";
inline constexpr const char* kTextPasswordPrompt = "Please Enter The Password!";

// The overwrite question: "Overwrite <path>?", Yes, No and Cancel (overwrite none).
clsExtractionTarget::OverwriteQuestion AskOverwrite(AppState& state);
// The password question; nullopt when the user leaves it empty, after which no later
// encrypted member asks again.
std::optional<std::string> AskPassword(AppState& state);

// What came of a library run.
enum class LibraryOutcome {
  Unpacked,  // the archive was read (whatever the report says of single members)
  Refused,   // the library could not read it before its first member
};

// `volumes`: the archive or its volumes in order; their sizes together set the byte limit.
LibraryOutcome ExtractWithLibrary(AppState& state, const std::vector<std::string>& volumes,
                                  const std::string& destination, const ExtractionLimits& limits,
                                  ExtractionReport& report);

// The volumes' sizes together.
uint64_t TotalSize(const std::vector<std::string>& files);

}  // namespace zd
