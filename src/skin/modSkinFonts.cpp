/*
 * Converts fonts between the font dialog's form, the skin's form and QFont. A size of zero or less
 * becomes 8.25 points in both directions.
 */
#include "skin/modSkinFonts.h"

#include <algorithm>

#include "skin/modObjectProperties.h"

namespace zd {

QFont FontOf(const DialogFont& dialogFont) {
  QFont font(QString::fromStdString(dialogFont.name));
  font.setPointSizeF(dialogFont.size > 0 ? dialogFont.size : 8.25);
  // The weight is clamped to 1..1000, the range QFont accepts.
  font.setWeight(static_cast<QFont::Weight>(std::clamp(dialogFont.weight, 1, 1000)));
  font.setItalic(dialogFont.italic);
  font.setStrikeOut(dialogFont.strikethrough);
  font.setUnderline(dialogFont.underline);
  return font;
}

QFont FontOf(const SkinFont& skinFont) { return FontOf(ToDialogFont(skinFont)); }

DialogFont DialogFontOf(const QFont& font) {
  DialogFont chosen;
  chosen.name = font.family().toStdString();
  chosen.weight = font.weight();
  // Bold is derived from the weight: 600 (DemiBold) or more counts as bold, so 600 is bold and 500
  // is not.
  chosen.bold = chosen.weight >= QFont::DemiBold;
  chosen.italic = font.italic();
  chosen.size = font.pointSizeF() > 0 ? font.pointSizeF() : 8.25;
  chosen.strikethrough = font.strikeOut();
  chosen.underline = font.underline();
  return chosen;
}

}  // namespace zd
