#include "widgets/modWizardLayout.h"

#include <QLinearGradient>
#include <QPainter>

namespace zd {

QImage DrawnWizardPicture(const QString& title, int steps) {
  QImage picture(kWizardSize, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor("#0b1221"));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient strip(0, 0, 0, kWizardTitleHeight);
  strip.setColorAt(0, QColor("#1a2b4b"));
  strip.setColorAt(1, QColor("#0d1526"));
  painter.fillRect(0, 0, kWizardSize.width(), kWizardTitleHeight, strip);
  // A 2-pixel line runs just below the strip.
  painter.fillRect(0, kWizardTitleHeight, kWizardSize.width(), 2, QColor("#22d3ee"));
  painter.setPen(QColor("#eef4ff"));
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSizeF(12);
  painter.setFont(font);
  painter.drawText(QRect(16, 0, 300, kWizardTitleHeight), Qt::AlignVCenter, title);
  painter.setPen(QColor("#26385c"));
  painter.setBrush(QColor("#0d1526"));
  // The half-pixel inset puts the 1-pixel antialiased edge on whole pixels inside the rectangle.
  painter.drawRoundedRect(QRectF(kWizardStepRail).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  font.setPointSizeF(7.5);
  painter.setFont(font);
  for (int step = 0; step < steps; ++step) {
    // Example: kWizardFirstStep's centre y is (82 + 105) / 2 = 93, so the first mark sits at y 93
    // and the second at 127.
    const QPointF mark(32, kWizardFirstStep.center().y() + step * kWizardStepPitch);
    painter.setPen(QColor("#22d3ee"));
    painter.setBrush(QColor("#1a2b4b"));
    painter.drawEllipse(mark, 8, 8);
    painter.setPen(QColor("#eef4ff"));
    painter.drawText(QRectF(mark.x() - 8, mark.y() - 8, 16, 16), Qt::AlignCenter,
                     QString::number(step + 1));
  }
  painter.setPen(QColor("#26385c"));
  painter.setBrush(QColor("#04070d"));
  painter.drawRoundedRect(QRectF(kWizardPanelWell).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  for (const QRect& button : {kWizardBackButton, kWizardNextButton})
    painter.drawRoundedRect(QRectF(button.adjusted(-2, -2, 2, 2)).adjusted(0.5, 0.5, -0.5, -0.5), 5,
                            5);
  // Without a brush the border rectangle does not fill over the finished picture.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(picture.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  return picture;
}

}  // namespace zd
