#pragma once
// Colours taken from a window's skin picture, so that the labels and buttons placed on it read
// well whether the skin's wells are dark or light.
#include <QColor>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSize>

namespace zd {

class cGlCb;

// The picture's colour under the middle of `place`; black outside the picture.
QColor ColourUnder(const QImage& picture, const QRect& place);
bool IsLightColour(const QColor& colour);
// `a` moved toward `b` by `share` (0: a, 1: b): the tints a skin's two colours give.
QColor MixColours(const QColor& a, const QColor& b, double share);
// Text that reads on `background`.
QColor TextColourOn(const QColor& background);
// The stand-in for a window picture a skin does not have: the dark window colour.
QImage PlainWindowPicture(QSize size);
// The picture drawn at `size` for a window the user can resize: the `kept` margins (title,
// button wells, corners) keep their pixels, the edges between them stretch along their
// length and the middle both ways.
QImage StretchWindowPicture(const QImage& picture, QSize size, const QMargins& kept);
// Places the button and gives it the colours of the picture's well under it.
void DressButtonOnPicture(cGlCb& button, const QImage& picture, const QRect& place);

}  // namespace zd
