#pragma once
// Name patterns, both matched without regard to letter case.
#include <string_view>

namespace zd {

// Directory-search wildcards: "*" any text, "?" one character; "*.*" also matches names
// without a dot.
bool MatchesWildcard(std::string_view name, std::string_view pattern);
// The Like operator's patterns: "*" any text, "?" one character, "#" one digit, "[abc]",
// "[a-z]" one of the listed characters and "[!abc]" one that is not listed.
bool MatchesLike(std::string_view text, std::string_view pattern);
// True when the text holds "*" or "?".
bool HasWildcards(std::string_view text);

}  // namespace zd
