#pragma once
// The skins the program ships, for the tests that look at every window in each of them, and
// how such a test keeps a picture: it must show real content, and with ZD_SCREENSHOT_DIR set
// it is saved there as "<skin>-<what>.png" to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QSet>
#include <algorithm>
#include <ostream>
#include <string>

#include "Screenshots.h"

namespace zd::test {

struct SkinRow {
  const char* name;
  const char* file;  // relative to the program folder; "" for the default skin
  bool light;        // a light skin: its details pane sits on a light well, its list is light
  int fewestRows;    // rows of a long list shown at once
};

// The skin a new user starts on shows 15 rows at least, every other shipped skin 12.
inline const SkinRow kShippedSkins[] = {{"default", "", false, 15},
                                        {"ember", "Skins/Ember/Ember.skn", false, 12},
                                        {"daylight", "Skins/Daylight/Daylight.skn", true, 12}};

inline void PrintTo(const SkinRow& row, std::ostream* out) { *out << row.name; }

// Distinct colours on a grid of sample points: a blank or single-colour picture has one.
inline int SampledColours(const QImage& picture) {
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 3)
    for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
  return static_cast<int>(colours.size());
}

// The lightness range of a band `height` pixels high through the middle of `place`: text that
// reads on its background spans a wide one.
inline double BandContrast(const QImage& shown, const QRect& place, int height) {
  const QImage band =
      shown.copy(place.left(), place.center().y() - height / 2, place.width(), height);
  double darkest = 1, lightest = 0;
  for (int y = 0; y < band.height(); ++y)
    for (int x = 0; x < band.width(); ++x) {
      const double lightness = band.pixelColor(x, y).lightnessF();
      darkest = std::min(darkest, lightness);
      lightest = std::max(lightest, lightness);
    }
  return lightest - darkest;
}

// Checks that the picture shows something and saves it when asked to.
inline void KeepPicture(const QImage& picture, const SkinRow& skin, const std::string& what,
                        int fewestColours = 8) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(picture.isNull());
  EXPECT_GE(SampledColours(picture), fewestColours);
  SaveScreenshot(picture, std::string(skin.name) + "-" + what);
}

}  // namespace zd::test
