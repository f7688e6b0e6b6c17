#pragma once
// The built-in skin's pictures: read from the program folder's "Skin/" (seeded from the
// installed data), with drawn stand-ins for a program folder that lacks them.
#include <QImage>
#include <QSize>
#include <string>

namespace zd {

inline constexpr QSize kMainWindowSize{647, 490};
inline constexpr QSize kTimedMessageSize{400, 130};
inline constexpr QSize kSplashSize{480, 270};

// appDir + "Skin/" + fileName as an image; a null image when missing or unreadable.
QImage LoadBuiltInSkinPicture(const std::string& appDir, const std::string& fileName);

QImage DrawnMainWindowPicture();
QImage DrawnTimedMessagePicture();
QImage DrawnSplashPicture(const QString& versionText);

}  // namespace zd
