#pragma once
// The text work of page templates: tokens, marked blocks, the size pattern and escaping.
// Everything here works on strings only; reading and writing the files is modDetailsPage.
#include <string>
#include <string_view>

namespace zd {

// Replaces every occurrence of `token` (found ignoring case) by `value`. The search goes on
// after each inserted value, so a value that holds the token itself is inserted once and not
// searched again. An empty token changes nothing.
void ReplaceToken(std::string& page, std::string_view token, std::string_view value);

// Removes the text from the first `startMarker` up to (not including) the first `endMarker`,
// both found ignoring case. Nothing is removed when either marker is missing or the end
// marker comes first.
void RemoveMarkedBlock(std::string& page, std::string_view startMarker, std::string_view endMarker);

// A size for a page: at most two decimals, rounded half away from zero, always a digit
// before the separator and the separator only before decimals (2 gives "2", 0.5 gives "0.5",
// 0.001 gives "0"). `separator` is the locale's decimal separator.
std::string FormatTwoDecimalsPattern(double value, std::string_view separator);

// A number rounded to one decimal, halves to the even digit, written without trailing zeros
// (12.0 gives "12", 12.25 gives "12.2").
std::string FormatOneDecimal(double value, std::string_view separator);

// The decimal separator of the current C locale ("." when it has none).
std::string LocaleDecimalSeparator();

// A local file path as an address for a page ("file:///roms/My%20Game.gif"). Everything but
// letters, digits and "/-_.~" is percent-encoded, so the address can stand in an attribute.
std::string FilePathToUrl(std::string_view path);

}  // namespace zd
