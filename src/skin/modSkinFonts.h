#pragma once
// Fonts as skins and the font dialog keep them (name, bold, italic, size in points,
// strikethrough, underline, weight on the 100..900 scale Qt 6 shares) and as Qt draws them.
#include <QFont>

#include "shell/Host.h"
#include "skin/SkinObjects.h"

namespace zd {

QFont FontOf(const DialogFont& font);
QFont FontOf(const SkinFont& font);
DialogFont DialogFontOf(const QFont& font);

}  // namespace zd
