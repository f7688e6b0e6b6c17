/*
 * Samples a skin picture and derives colours from it: ColourUnder reads the pixel at a rectangle's
 * centre, IsLightColour splits on lightness, and DressButtonOnPicture uses both to place a cGlCb
 * and give it back, text and bevel colours suited to the area beneath it. StretchWindowPicture
 * resizes a window picture with kept margins through qDrawBorderPixmap.
 */
#include "widgets/modPictureColours.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QPixmap>

#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"

namespace zd {

QColor ColourUnder(const QImage& picture, const QRect& place) {
  const QPoint middle = place.center();
  // A null image has no valid point, so it gives black too.
  return picture.valid(middle) ? picture.pixelColor(middle) : QColor(Qt::black);
}

QColor MixColours(const QColor& a, const QColor& b, double share) {
  return QColor::fromRgbF(a.redF() * (1 - share) + b.redF() * share,
                          a.greenF() * (1 - share) + b.greenF() * share,
                          a.blueF() * (1 - share) + b.blueF() * share);
}

// Lightness runs 0 to 1; e.g. mid grey 128 is about 0.5 and counts as dark.
bool IsLightColour(const QColor& colour) { return colour.lightnessF() > 0.6; }

QColor TextColourOn(const QColor& background) {
  return IsLightColour(background) ? QColor(0x1b, 0x23, 0x33) : QColor(Qt::white);
}

QImage PlainWindowPicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(QColor(0x10, 0x18, 0x28));
  return picture;
}

QImage StretchWindowPicture(const QImage& picture, QSize size, const QMargins& kept) {
  // An equal size returns the picture unchanged, with no repainting.
  if (picture.size() == size) return picture;
  QImage shown(size, QImage::Format_RGB32);
  // The fill gives any area qDrawBorderPixmap leaves uncovered a colour of the picture.
  shown.fill(ColourUnder(picture, QRect(0, 0, 1, 1)));
  QPainter painter(&shown);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  qDrawBorderPixmap(&painter, QRect(QPoint(0, 0), size), kept, QPixmap::fromImage(picture));
  return shown;
}

void DressButtonOnPicture(cGlCb& button, const QImage& picture, const QRect& place) {
  const QColor well = ColourUnder(picture, place);
  const bool light = IsLightColour(well);
  button.SetColourBackColour(ValueFromColour(well));
  // Colours here are in the button's 0x00BBGGRR form.
  button.SetColourTextStdColour(light ? 0x00332319 : 0x00FFFFFF);
  button.SetColourTextOverColour(light ? 0x00C06018 : 0x00FFE0A0);
  // lighter and darker take percentages: a dark well gets a highlight 1.6 times brighter, a light
  // well a faint 1.05 one and a deeper shadow.
  button.SetColourHighlight(ValueFromColour(well.lighter(light ? 105 : 160)));
  button.SetColourLowLight(ValueFromColour(well.darker(light ? 130 : 110)));
  button.setGeometry(place);
}

}  // namespace zd
