#include "shell/modTextCase.h"

namespace zd {

std::string LowerForCompare(std::string_view text) {
  std::string lower(text);
  CaseFolder folder;
  for (char& c : lower) c = static_cast<char>(folder.Next(static_cast<unsigned char>(c)));
  return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Bytes equal so far fold alike, so both texts are at the same place of a letter.
  CaseFolder foldA, foldB;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldA.Next(static_cast<unsigned char>(a[i])) !=
        foldB.Next(static_cast<unsigned char>(b[i])))
      return false;
  return true;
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
