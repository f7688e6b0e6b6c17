#pragma once
// How the setup dialog looks: where its parts sit on the picture, the picture itself (the
// skin's [frmSetup] Picture, else the program's own, else a drawn one) and the colours of its
// buttons and texts, taken from the picture so that they read on dark and light skins alike.
#include <QColor>
#include <QImage>
#include <QRect>

#include "shell/AppState.h"
#include "widgets/modPictureColours.h"

namespace zd {

class cGlCb;

inline constexpr QSize kSetupSize{640, 460};
// The title corner that drags the window (12 <= x <= 140, 10 <= y <= 62).
inline constexpr QRect kSetupDragArea{QPoint(12, 10), QPoint(140, 62)};
inline constexpr QRect kSetupTitlePlace{156, 24, 468, 30};
inline constexpr QRect kSetupPagePlace{158, 74, 464, 328};
inline constexpr QRect kSetupOkPlace{444, 418, 84, 28};
inline constexpr QRect kSetupCancelPlace{538, 418, 84, 28};
// The column of page buttons at the left.
QRect SetupPageButtonPlace(int page);

QImage SetupPicture(AppState& state);
QImage DrawnSetupPicture();

// A button of the dialog dressed for the picture's page well.
void DressSetupButton(cGlCb& button, const QImage& picture);

}  // namespace zd
