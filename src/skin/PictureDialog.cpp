#include "skin/PictureDialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "skin/clsMainWindowSkin.h"

namespace zd {

PictureDialog::PictureDialog(AppState& state, const char* name, QWidget* owner, int titleHeight,
                             const std::function<QImage()>& standIn)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), titleHeight_(titleHeight) {
  setObjectName(name);
  if (owner) setPalette(owner->palette());
  if (!clsMainWindowSkin::LoadWindowSkinPicture(state, *this, &background_))
    background_ = standIn();
  setFixedSize(background_.size());
}

void PictureDialog::StartColouring() {
  colouring_ = true;
  ApplyColours();
}

void PictureDialog::changeEvent(QEvent* event) {
  // Only once the window has coloured itself: before that its controls may not all exist.
  if (event->type() == QEvent::PaletteChange && colouring_) ApplyColours();
  QDialog::changeEvent(event);
}

void PictureDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, background_);
}

void PictureDialog::mousePressEvent(QMouseEvent* event) {
  // No title bar: the picture's title strip drags the window.
  if (event->button() == Qt::LeftButton && event->position().y() < titleHeight_ && windowHandle())
    windowHandle()->startSystemMove();
  QDialog::mousePressEvent(event);
}

}  // namespace zd
