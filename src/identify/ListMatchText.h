#pragma once
// The words that tell what a rom's match in the lists says of its dump.
#include <optional>
#include <string>

#include "identify/SoftwareListIndex.h"

namespace zd {

inline constexpr char kTextUnknownDump[] = "unknown dump";
inline constexpr char kTextBadDump[] = "bad dump";

// "verified: matches <list> <entry>", "bad dump" where the list marks the dump bad, "unknown
// dump" for data no list holds.
std::string DumpText(const std::optional<ListMatch>& match);
// "SHA-1", or "CRC32 and size" for a part of several roms, which has no SHA-1 of its own.
std::string MatchedByText(MatchedBy how);

}  // namespace zd
