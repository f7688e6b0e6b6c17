#pragma once
// Where the updates board's parts sit on its window picture. The skins' pictures are drawn for
// these places (tools/artwork/updates_board.py); a program folder without one gets a drawn one.
#include <QImage>
#include <QRect>
#include <QSize>

namespace zd {

inline constexpr QSize kUpdatesSize{600, 440};
// The title strip drags the window; the page sits in its well, the status line and the two
// buttons below it.
inline constexpr int kUpdatesTitleHeight = 40;
inline constexpr QRect kUpdatesPageWell{12, 52, 576, 328};
inline constexpr QRect kUpdatesStatus{18, 394, 364, 32};
inline constexpr QRect kUpdatesOptionsButton{404, 396, 88, 28};
inline constexpr QRect kUpdatesOkButton{500, 396, 88, 28};

// The stand-in picture: a dark window with the title strip, the page well and the buttons'
// wells.
QImage DrawnUpdatesPicture();

}  // namespace zd
