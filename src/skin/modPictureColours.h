#pragma once
// Colours taken from a window's skin picture, so that the labels and buttons placed on it read
// well whether the skin's wells are dark or light.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

namespace zd {

class cGlCb;

// The picture's colour under the middle of `place`; black outside the picture.
QColor ColourUnder(const QImage& picture, const QRect& place);
bool IsLightColour(const QColor& colour);
// Text that reads on `background`.
QColor TextColourOn(const QColor& background);
// The stand-in for a window picture a skin does not have: the dark window colour.
QImage PlainWindowPicture(QSize size);
// Places the button and gives it the colours of the picture's well under it.
void DressButtonOnPicture(cGlCb& button, const QImage& picture, const QRect& place);

}  // namespace zd
