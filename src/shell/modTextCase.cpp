#include "shell/modTextCase.h"

namespace zd {

std::string LowerForCompare(std::string_view text) {
  std::string lower(text);
  for (size_t i = 0; i < lower.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(lower[i]);
    if (c >= 'A' && c <= 'Z') {
      lower[i] = static_cast<char>(c + ('a' - 'A'));
    } else if (c == 0xC3 && i + 1 < lower.size()) {
      // U+00C0..U+00DE (except U+00D7, the multiplication sign) are C3 80..C3 9E.
      unsigned char next = static_cast<unsigned char>(lower[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97)
        lower[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && LowerForCompare(a) == LowerForCompare(b);
}

size_t FindNoCase(std::string_view text, std::string_view find, size_t from) {
  if (from > text.size()) return std::string_view::npos;
  return LowerForCompare(text).find(LowerForCompare(find), from);
}

size_t FindLastNoCase(std::string_view text, std::string_view find) {
  return LowerForCompare(text).rfind(LowerForCompare(find));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string Capitalise(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
    result[0] = static_cast<char>(result[0] - ('a' - 'A'));
  return result;
}

}  // namespace zd
