#pragma once
// The value forms of skin files: whole numbers, booleans and colours, read leniently and
// written in one fixed form.
#include <cstdint>
#include <optional>
#include <string>

namespace zd {

// Any numeric text, rounded (halves to even) to a whole number that fits 16 bits.
std::optional<int> ReadSkinWhole(const std::string& text);
// The same for the 32-bit values (the moving rectangle).
std::optional<int32_t> ReadSkinLong(const std::string& text);
// "True", "False" (any letter case) or a number, non-zero being true.
std::optional<bool> ReadSkinBoolean(const std::string& text);
// "#" and hexadecimal digits, "#" optional; a value of -1 counts as no colour.
std::optional<uint32_t> ReadSkinColour(const std::string& text);

std::string WriteSkinBoolean(bool value);
// "#" and upper-case hexadecimal digits without leading zeros ("#FFC0C0", "#0").
std::string WriteSkinColour(uint32_t colour);
// Points as a whole number.
std::string WriteSkinFontSize(double points);

// Twips to pixels and back (15 twips to a pixel), rounding halves to even.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

}  // namespace zd
