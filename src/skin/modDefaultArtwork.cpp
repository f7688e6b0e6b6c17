/*
 * Paints the built-in skin's pictures onto fixed-size RGB32 images with QPainter, and loads a
 * named picture from the program folder's Skin folder. Each Drawn function works in the same
 * order: the backdrop gradient over the whole image, then panels, accent bars and text, and a
 * one-pixel border last so nothing covers it. The helpers in the anonymous namespace share the
 * palette constants and leave their pen or font set on the painter, so each later step sets the
 * pen it needs before drawing.
 */
#include "skin/modDefaultArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zd {

namespace {

const QColor kDeep(10, 16, 30);
const QColor kNight(22, 34, 58);
const QColor kPanel(18, 28, 48);
const QColor kEdge(52, 84, 130);
const QColor kAccentStart(0, 170, 255);
const QColor kAccentEnd(120, 80, 255);

// Fills the area in two passes: a vertical gradient from kNight at the top to kDeep at the bottom,
// then a radial glow whose alpha falls from 70 to 0. The glow is centred at 80% across and 10%
// down with a radius of 60% of the width; for the 647x490 main window that is (517.6, 49) with
// radius 388.2.
void FillBackdrop(QPainter& painter, const QRect& area) {
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0, kNight);
  sky.setColorAt(1, kDeep);
  painter.fillRect(area, sky);
  QRadialGradient glow(area.width() * 0.8, area.height() * 0.1, area.width() * 0.6);
  glow.setColorAt(0, QColor(60, 110, 200, 70));
  glow.setColorAt(1, QColor(60, 110, 200, 0));
  painter.fillRect(area, glow);
}

// Fills the rounded path with kPanel, then strokes the same path with a one-pixel kEdge pen, which
// stays set on the painter after return.
void Panel(QPainter& painter, const QRectF& area, qreal radius = 8) {
  QPainterPath path;
  path.addRoundedRect(area, radius, radius);
  painter.fillPath(path, kPanel);
  painter.setPen(QPen(kEdge, 1));
  painter.drawPath(path);
}

// The gradient runs along the top edge from left to right, so the colour changes only
// horizontally, whatever the bar's height.
void AccentBar(QPainter& painter, const QRectF& area) {
  QLinearGradient accent(area.topLeft(), area.topRight());
  accent.setColorAt(0, kAccentStart);
  accent.setColorAt(1, kAccentEnd);
  painter.fillRect(area, accent);
}

// drawText with a point places the text's baseline at `at`. The bold font with 108% letter spacing
// and the light pen stay set on the painter afterwards.
void Wordmark(QPainter& painter, const QPointF& at, qreal pointSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(pointSize);
  font.setBold(true);
  font.setLetterSpacing(QFont::PercentageSpacing, 108);
  painter.setFont(font);
  painter.setPen(QColor(235, 242, 255));
  painter.drawText(at, QStringLiteral("Zephyrdeck"));
}

}  // namespace

// The parts are joined with no separator added, so appDir must already end with a slash.
QImage LoadBuiltInSkinPicture(const std::string& appDir, const std::string& fileName) {
  QImage picture(QString::fromStdString(appDir + "Skin/" + fileName));
  return picture;
}

QImage DrawnMainWindowPicture() {
  // A QImage built from a size has undefined pixels, so FillBackdrop must cover the whole
  // rectangle before anything else is drawn.
  QImage picture(kMainWindowSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect all(QPoint(0, 0), kMainWindowSize);
  FillBackdrop(painter, all);
  // Title strip with the name and a thin accent line under it.
  QLinearGradient title(0, 0, 0, 34);
  title.setColorAt(0, QColor(34, 52, 86));
  title.setColorAt(1, QColor(20, 30, 52));
  // The title strip is 34 pixels tall. The 2-pixel accent bar starts at y 34, directly under it,
  // and the wordmark's baseline at y 24 sits inside the strip.
  painter.fillRect(QRect(0, 0, all.width(), 34), title);
  AccentBar(painter, QRectF(0, 34, all.width(), 2));
  Wordmark(painter, QPointF(16, 24), 13);
  // The rail of the big buttons, the action column, the details pane and the rom list.
  Panel(painter, QRectF(8, 104, 90, 306), 10);
  Panel(painter, QRectF(156, 162, 136, 188), 10);
  Panel(painter, QRectF(285, 85, 355, 261), 6);
  Panel(painter, QRectF(108, 345, 523, 112), 6);
  AccentBar(painter, QRectF(116, 479, 521, 2));
  painter.setPen(QPen(kEdge, 1));
  painter.setBrush(Qt::NoBrush);
  // With a one-pixel pen, drawRect covers width+1 by height+1 pixels. Shrinking by one keeps the
  // border on the image's last column and row.
  painter.drawRect(all.adjusted(0, 0, -1, -1));
  return picture;
}

QImage DrawnTimedMessagePicture() {
  QImage picture(kTimedMessageSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect all(QPoint(0, 0), kTimedMessageSize);
  FillBackdrop(painter, all);
  AccentBar(painter, QRectF(0, 0, all.width(), 3));
  painter.setPen(QPen(kEdge, 1));
  painter.drawRect(all.adjusted(0, 0, -1, -1));
  return picture;
}

// The 30-point wordmark's baseline is at y 140. The accent bar starts 16 pixels lower, and the
// 9-point line at y 182 appends versionText to a fixed label.
QImage DrawnSplashPicture(const QString& versionText) {
  QImage picture(kSplashSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect all(QPoint(0, 0), kSplashSize);
  FillBackdrop(painter, all);
  Wordmark(painter, QPointF(40, 140), 30);
  AccentBar(painter, QRectF(42, 156, 200, 3));
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPointSizeF(9);
  painter.setFont(small);
  painter.setPen(QColor(150, 170, 205));
  painter.drawText(QPointF(42, 182), QStringLiteral("Emulator front end  ·  ") + versionText);
  painter.setPen(QPen(kEdge, 1));
  painter.drawRect(all.adjusted(0, 0, -1, -1));
  return picture;
}

}  // namespace zd
