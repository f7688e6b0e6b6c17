/*
 * Supplies the setup dialog's look: its picture and its button colours. SetupPicture tries a drawn
 * picture when memory is low, then the skin's frmSetup picture, then the built-in setup.png, and
 * falls back to the drawn one whenever a load yields a null image. DrawnSetupPicture paints a
 * vertical gradient, a rounded well for the button column and one around the page area, the title
 * in the drag corner and a one-pixel border. DressSetupButton samples the picture under the page
 * area and picks button colours that read on it.
 */
#include "setup/frmSetupLook.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "skin/clsMainWindowSkin.h"
#include "skin/modDefaultArtwork.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"

namespace zd {

namespace {

void Well(QPainter& painter, const QRectF& area, const QColor& fill, const QColor& edge) {
  QPainterPath path;
  path.addRoundedRect(area, 8, 8);
  painter.fillPath(path, fill);
  painter.setPen(QPen(edge, 1));
  painter.drawPath(path);
}

}  // namespace

// Page 0 sits at y 78 and each next page 48 lower, 38 tall, leaving a 10-pixel gap; page 5 ends at
// y 356, inside the drawn left well that runs from y 70 to 370.
QRect SetupPageButtonPlace(int page) { return QRect(18, 78 + page * 48, 124, 38); }

QImage SetupPicture(AppState& state) {
  QImage picture;
  if (state.lowMemory) return DrawnSetupPicture();
  if (clsMainWindowSkin::LoadWindowSkinPicture(state, "frmSetup", &picture) && !picture.isNull())
    return picture;
  picture = LoadBuiltInSkinPicture(state.appDir, "setup.png");
  return picture.isNull() ? DrawnSetupPicture() : picture;
}

QImage DrawnSetupPicture() {
  QImage picture(kSetupSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect all(QPoint(0, 0), kSetupSize);
  QLinearGradient sky(all.topLeft(), all.bottomLeft());
  sky.setColorAt(0, QColor(22, 34, 58));
  sky.setColorAt(1, QColor(10, 16, 30));
  painter.fillRect(all, sky);
  const QColor edge(52, 84, 130);
  Well(painter, QRectF(10, 70, 140, 300), QColor(18, 28, 48), edge);
  Well(painter, kSetupPagePlace.adjusted(-6, -6, 6, 6), QColor(18, 28, 48), edge);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(14);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(235, 242, 255));
  painter.drawText(kSetupDragArea, Qt::AlignCenter, QStringLiteral("Setup"));
  painter.setPen(QPen(edge, 1));
  painter.drawRect(all.adjusted(0, 0, -1, -1));
  return picture;
}

void DressSetupButton(cGlCb& button, const QImage& picture) {
  // The well's colour picks a light or dark scheme: on a light well the button back is darkened
  // slightly, on a dark well it is lightened.
  const QColor well = ColourUnder(picture, kSetupPagePlace);
  const bool light = IsLightColour(well);
  const QColor back = light ? well.darker(112) : well.lighter(150);
  button.SetColourBackColour(ValueFromColour(back));
  button.SetColourTextStdColour(light ? 0x00332319 : 0x00FFFFFF);
  button.SetColourTextOverColour(light ? 0x00C06018 : 0x00FFE0A0);
  button.SetColourHighlight(ValueFromColour(back.lighter(light ? 110 : 160)));
  button.SetColourLowLight(ValueFromColour(back.darker(light ? 130 : 120)));
  button.ForceRedraw();
}

}  // namespace zd
