#pragma once
// Pictures the window tests keep to be looked at: with ZD_SCREENSHOT_DIR set, a picture is
// saved there as "<name>.png"; without it nothing is written anywhere.
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zd::test {

// The folder screenshots go to; nullptr when none are wanted.
inline const char* ScreenshotFolder() {
  const char* folder = std::getenv("ZD_SCREENSHOT_DIR");
  return folder && *folder ? folder : nullptr;
}

inline void SaveScreenshot(const QImage& picture, const std::string& name) {
  const char* folder = ScreenshotFolder();
  if (!folder) return;
  std::filesystem::create_directories(folder);
  picture.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

inline void SaveScreenshot(QWidget& widget, const std::string& name) {
  if (ScreenshotFolder()) SaveScreenshot(widget.grab().toImage(), name);
}

}  // namespace zd::test
