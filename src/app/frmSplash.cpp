#include "app/frmSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "shell/Host.h"
#include "skin/modDefaultArtwork.h"
#include "widgets/modVisual.h"

namespace zd {

frmSplash::frmSplash(const QImage& skinPicture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSplash");
  setWindowTitle(kProgramTitle);  // what the window list shows for it
  if (!skinPicture.isNull()) {
    picture_ = skinPicture;
    SizeWindowToPicture(*this, picture_.size());
    return;
  }
  picture_ = DrawnSplashPicture(QStringLiteral("version " ZD_VERSION));
  resize(picture_.size());
  // The built-in picture sits in the upper three quarters of the work area.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.left() + area.width() / 2 - width() / 2,
         area.top() + area.height() * 3 / 4 - height() / 2);
  }
}

void frmSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(rect(), picture_);
}

}  // namespace zd
