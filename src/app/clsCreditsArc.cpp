#include "app/clsCreditsArc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "shell/TextEncoding.h"

namespace zd {

namespace {

constexpr size_t kMaxCreditsBytes = 256 * 1024;
// The arc: a piece of a circle as tall as the area.
constexpr double kHalfAngle = 0.45;  // radians either side of the middle
// The window opens with the arc already filled rather than empty.
constexpr double kStartLines = 8;
// How far right of the area's left edge the middle of the arc stands.
constexpr double kArcInset = 34;

bool LooksLikeText(const std::string& bytes) {
  for (unsigned char c : bytes)
    if (c == 0 || (c < 0x20 && c != '\n' && c != '\r' && c != '\t')) return false;
  return true;
}

}  // namespace

QStringList clsCreditsArc::ReadCredits(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {QStringLiteral("Credits.txt is missing from the program folder.")};
  std::string bytes(kMaxCreditsBytes + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  if (bytes.size() > kMaxCreditsBytes || !LooksLikeText(bytes))
    return {QStringLiteral("Credits.txt in the program folder is not a text file.")};
  QStringList lines = QString::fromStdString(DecodeFileText(bytes)).split('\n');
  for (QString& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  if (lines.isEmpty()) return {QStringLiteral("Credits.txt is empty.")};
  return lines;
}

clsCreditsArc::clsCreditsArc(const QStringList& lines, const QFont& font, const QColor& colour) {
  const QFontMetrics metrics(font);
  const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  for (const QString& line : lines) {
    const QSize size(std::max(1, metrics.horizontalAdvance(line) + 4), metrics.height() + 2);
    QImage picture(size * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(QPointF(0, 0), QSizeF(size)), Qt::AlignLeft | Qt::AlignVCenter, line);
    painter.end();
    pictures_.push_back(std::move(picture));
  }
  if (!pictures_.empty()) offset_ = std::fmod(kStartLines * kLineSpacing, LoopLength());
}

double clsCreditsArc::LoopLength() const {
  // The last line leaves the top before the first comes in again at the bottom.
  return (static_cast<double>(pictures_.size()) + 8.0) * kLineSpacing;
}

void clsCreditsArc::Advance(double milliseconds) {
  if (pictures_.empty()) return;
  offset_ = std::fmod(offset_ + milliseconds * kSpeedPixelsPerSecond / 1000.0, LoopLength());
}

void clsCreditsArc::Paint(QPainter& painter, const QRectF& area) const {
  if (pictures_.empty() || area.height() <= 0) return;
  const double radius = area.height() / (2.0 * std::sin(kHalfAngle));
  // The circle's centre lies left of the area, so the arc bulges right and the lines, pointing
  // away from the centre, fan out instead of crossing.
  const QPointF centre(area.left() + kArcInset - radius, area.center().y());
  const double arcLength = 2.0 * kHalfAngle * radius;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(area);
  for (size_t i = 0; i < pictures_.size(); ++i) {
    // Distance travelled from the bottom end of the arc.
    double along = offset_ - static_cast<double>(i) * kLineSpacing;
    if (along < 0) along += LoopLength();
    if (along > arcLength) continue;
    const double angle = kHalfAngle - along / radius;  // bottom (+) to top (-)
    const double fromEnd = std::min(along, arcLength - along) / (arcLength * 0.15);
    const QPointF place(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
    painter.save();
    painter.setOpacity(std::clamp(fromEnd, 0.0, 1.0));
    painter.translate(place);
    // Each line points away from the centre, square to the arc where it stands.
    painter.rotate(angle * 180.0 / M_PI);
    const QImage& picture = pictures_[i];
    const QSizeF size = picture.deviceIndependentSize();
    painter.drawImage(QPointF(0, -size.height() / 2), picture);
    painter.restore();
  }
  painter.restore();
}

}  // namespace zd
