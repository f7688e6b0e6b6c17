#pragma once
// What a rom's entry in the software lists adds to the details page and the header pages:
// "%title%", "%year%", "%publisher%", "%serial%", "%alt_title%", "%list%" and "%dump%". The
// part of a template between the list entry markers shows only for a rom a list holds.
#include <optional>
#include <string>

#include "identify/SoftwareListIndex.h"

namespace zd {

inline constexpr char kListEntryBlockStart[] = "<!-- list_entry_start -->";
inline constexpr char kListEntryBlockEnd[] = "<!-- list_entry_end -->";

// Replaces the tokens (values escaped) and, without a match, removes the marked block; "%dump%"
// says "verified: matches <list> <entry>", "bad dump" or "unknown dump".
void ApplyListEntryFields(std::string& page, const std::optional<ListMatch>& match);

}  // namespace zd
