#pragma once
// Where a wizard window's parts sit on its picture (the group wizard's and the arcade wizard's
// share them). The skins' pictures are drawn for these places (tools/artwork/wizard.py), and a
// program folder without them gets a drawn one.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace zd {

inline constexpr QSize kWizardSize{560, 400};
// The title strip drags the window; the step list, the panel well and the two buttons.
inline constexpr int kWizardTitleHeight = 40;
inline constexpr QRect kWizardStepRail{12, 52, 132, 290};
inline constexpr QRect kWizardPanelWell{156, 52, 392, 290};
inline constexpr QRect kWizardBackButton{364, 356, 88, 28};
inline constexpr QRect kWizardNextButton{460, 356, 88, 28};
// The step names sit beside the picture's numbered marks, one below the other.
inline constexpr QRect kWizardFirstStep{46, 82, 94, 24};
inline constexpr int kWizardStepPitch = 34;

// The stand-in picture: a dark window with the title strip headed `title`, the step list's panel
// with `steps` numbered marks, the panel well and the buttons' wells.
QImage DrawnWizardPicture(const QString& title, int steps);

}  // namespace zd
