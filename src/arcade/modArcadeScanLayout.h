#pragma once
// Where the scan-file window's parts sit on its picture. The skins' pictures are drawn for
// these places (tools/artwork/arcade_scan.py); a program folder without them gets a drawn one.
#include <QRect>
#include <QSize>

namespace zd {

inline constexpr QSize kArcadeScanSize{400, 330};
// The title strip drags the window.
inline constexpr int kArcadeScanTitleHeight = 40;
inline constexpr QRect kArcadeScanHeading{20, 52, 360, 22};
inline constexpr QRect kArcadeScanList{20, 80, 360, 186};
inline constexpr QRect kArcadeScanFileButton{20, 286, 90, 28};
inline constexpr QRect kArcadeScanCancelButton{198, 286, 86, 28};
inline constexpr QRect kArcadeScanOkButton{294, 286, 86, 28};

}  // namespace zd
