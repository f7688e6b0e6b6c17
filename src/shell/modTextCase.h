#pragma once
// Comparisons of names, keys, paths and extensions that ignore letter case. Texts are UTF-8;
// ASCII letters and the accented Latin-1 letters (À to Þ) fold to lower case. Folding keeps
// every byte length, so positions found in the folded text are positions in the original.
#include <string>
#include <string_view>

namespace zd {

std::string LowerForCompare(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Byte offset of the first occurrence of `find` at or after `from`, or npos.
size_t FindNoCase(std::string_view text, std::string_view find, size_t from = 0);
// Byte offset of the last occurrence of `find`, or npos.
size_t FindLastNoCase(std::string_view text, std::string_view find);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// ASCII letters in lower case with the first character in upper case; "" stays "".
std::string Capitalise(std::string_view text);

}  // namespace zd
