#pragma once
// The About window's credits: the lines of Credits.txt moving up along an arc, each turned
// to follow it and faded towards both ends, starting over after the last line. Each line's
// text is drawn once into a picture, so a frame only places pictures.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace zd {

class clsCreditsArc {
 public:
  clsCreditsArc(const QStringList& lines, const QFont& font, const QColor& colour);

  // The lines of a Credits.txt file; a missing or non-text file gives one line that says so.
  static QStringList ReadCredits(const std::string& path);

  // Moves the lines on by `milliseconds` of travel.
  void Advance(double milliseconds);
  // Draws the visible lines into `area`.
  void Paint(QPainter& painter, const QRectF& area) const;

  // How far the lines have travelled, in pixels along the arc (starts over at the loop).
  double Offset() const { return offset_; }
  double LoopLength() const;
  int LineCount() const { return static_cast<int>(pictures_.size()); }

  static constexpr double kSpeedPixelsPerSecond = 24.0;
  static constexpr double kLineSpacing = 20.0;

 private:
  std::vector<QImage> pictures_;
  double offset_ = 0;
};

}  // namespace zd
