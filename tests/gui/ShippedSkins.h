#pragma once
// The skins the program ships, for tests that look at a window in each, and a measure of
// whether a picture shows real content.
#include <QImage>
#include <QSet>
#include <ostream>

namespace zd::test {

struct ShippedSkin {
  const char* name;
  const char* file;  // relative to the program folder; "" for the default skin
};
inline const ShippedSkin kShippedSkins[] = {{"default", ""},
                                            {"ember", "Skins/Ember/Ember.skn"},
                                            {"daylight", "Skins/Daylight/Daylight.skn"}};
inline void PrintTo(const ShippedSkin& skin, std::ostream* out) { *out << skin.name; }

// Distinct colours on a grid of sample points: a blank or single-colour picture has one.
inline int SampledColours(const QImage& picture) {
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 3)
    for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
  return static_cast<int>(colours.size());
}

}  // namespace zd::test
