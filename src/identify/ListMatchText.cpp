/*
 * Turns an optional list match into the words for its dump and names the hash a match was made by;
 * a bad-dump mark outranks the match itself.
 */
#include "identify/ListMatchText.h"

namespace zd {

std::string DumpText(const std::optional<ListMatch>& match) {
  if (!match) return kTextUnknownDump;
  if (match->badDump) return kTextBadDump;
  return "verified: matches " + match->list + " " + match->entry;
}

std::string MatchedByText(MatchedBy how) {
  return how == MatchedBy::kSha1 ? "SHA-1" : "CRC32 and size";
}

}  // namespace zd
