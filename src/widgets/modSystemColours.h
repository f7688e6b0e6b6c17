#pragma once
// Colours as the program stores them (0x00BBGGRR; a value with the top bit set names a
// system colour) and as Qt draws them.
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace zd {

inline constexpr uint32_t kColourButtonFace = 0x8000000F;

// Resolves a system colour reference through the application palette.
QColor ColourFromValue(uint32_t value, const QPalette& palette = QPalette());
// The stored form of a colour (never a system reference).
uint32_t ValueFromColour(const QColor& colour);

}  // namespace zd
