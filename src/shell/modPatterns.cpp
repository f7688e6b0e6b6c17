/*
 * Matches names against wildcard and Like patterns, with both sides lower-cased by LowerForCompare
 * first. Match walks text and pattern together and asks MatchOne about every element except "*";
 * the Like elements "#" and "[...]" are only read when `like` is set.
 */
#include "shell/modPatterns.h"

#include <string>

#include "shell/modTextCase.h"

namespace zd {

namespace {

// Matches one pattern element at `p` against the character `c`; sets `width` to the
// element's length in the pattern. Returns false for no match.
bool MatchOne(std::string_view pattern, size_t p, char c, bool like, size_t& width) {
  width = 1;
  char element = pattern[p];
  if (element == '?') return true;
  if (like && element == '#') return c >= '0' && c <= '9';
  if (like && element == '[') {
    size_t close = pattern.find(']', p + 1);
    // Without a closing "]", the bracket is an ordinary character.
    if (close == std::string_view::npos) return c == '[';
    width = close - p + 1;
    size_t i = p + 1;
    bool negate = i < close && pattern[i] == '!';
    if (negate) ++i;
    bool found = false;
    for (; i < close; ++i) {
      // A range needs a character after the "-" that is still inside the brackets: in "[a-]", both
      // "a" and "-" are listed.
      if (i + 2 < close && pattern[i + 1] == '-') {
        found = found || (c >= pattern[i] && c <= pattern[i + 2]);
        i += 2;
      } else {
        found = found || c == pattern[i];
      }
    }
    return found != negate;
  }
  return c == element;
}

// Classic backtracking on the last "*".
bool Match(std::string_view text, std::string_view pattern, bool like) {
  size_t t = 0, p = 0;
  size_t starP = std::string_view::npos, starT = 0;
  while (t < text.size()) {
    size_t width = 1;
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starT = t;
    } else if (p < pattern.size() && MatchOne(pattern, p, text[t], like, width)) {
      p += width;
      ++t;
    } else if (starP != std::string_view::npos) {
      // On a mismatch after a "*", the star takes one more text character and matching resumes
      // just after it.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Turning "*.*" into "*" lets it match names without a dot.
  if (pattern == "*.*") pattern = "*";
  return Match(LowerForCompare(name), LowerForCompare(pattern), false);
}

bool MatchesLike(std::string_view text, std::string_view pattern) {
  return Match(LowerForCompare(text), LowerForCompare(pattern), true);
}

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace zd
