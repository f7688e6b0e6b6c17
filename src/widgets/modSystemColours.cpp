#include "widgets/modSystemColours.h"

namespace zd {

namespace {

// The Windows system colour indexes the skins use, by their nearest palette role.
QPalette::ColorRole RoleOfSystemColour(uint32_t index) {
  switch (index) {
    case 1:
      return QPalette::Window;  // desktop
    case 4:
      return QPalette::Window;  // menu
    case 5:
      return QPalette::Base;  // window
    case 6:
      return QPalette::Shadow;  // window frame
    case 7:
      return QPalette::WindowText;  // menu text
    case 8:
      return QPalette::Text;  // window text
    case 9:
      return QPalette::HighlightedText;  // caption text
    case 13:
      return QPalette::Highlight;
    case 14:
      return QPalette::HighlightedText;
    case 16:
      return QPalette::Dark;  // button shadow
    case 17:
      return QPalette::PlaceholderText;  // grey text
    case 18:
      return QPalette::ButtonText;
    case 20:
      return QPalette::Light;  // button highlight
    case 21:
      return QPalette::Shadow;  // dark shadow
    case 22:
      return QPalette::Midlight;  // light
    case 23:
      return QPalette::ToolTipText;
    case 24:
      return QPalette::ToolTipBase;
    default:
      return QPalette::Button;  // 15 button face, and anything unknown
  }
}

}  // namespace

QColor ColourFromValue(uint32_t value, const QPalette& palette) {
  if (value & 0x80000000u) {
    return palette.color(QPalette::Active, RoleOfSystemColour(value & 0xFFu));
  }
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

uint32_t ValueFromColour(const QColor& colour) {
  return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
         (static_cast<uint32_t>(colour.blue()) << 16);
}

}  // namespace zd
