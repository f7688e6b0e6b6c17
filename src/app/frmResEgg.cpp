/*
 * A frameless modal dialog that paints one picture from its top-left corner. ShowFor builds it on
 * the stack, arms a single-shot timer to accept it and blocks in exec until the timer fires. A
 * null picture is replaced by a drawn 360 by 200 one with a centred message.
 */
#include "app/frmResEgg.h"

#include <QPainter>
#include <QTimer>

#include "widgets/modPictureColours.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

// A program folder without the skin's picture still gets a friendly one.
QImage PlainPicture() {
  QImage picture = PlainWindowPicture(QSize(360, 200));
  QPainter painter(&picture);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPointSizeF(12);
  painter.setFont(font);
  painter.drawText(picture.rect().adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                   "This skin is bigger than your screen.\nSee you on a larger one!");
  return picture;
}

}  // namespace

frmResEgg::frmResEgg(const QImage& picture, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      picture_(picture.isNull() ? PlainPicture() : picture) {
  setObjectName("frmResEgg");
  setWindowTitle("Zephyrdeck");
  setModal(true);
  SizeWindowToPicture(*this, picture_.size());
}

// Only strictly larger sizes count: a 1920 by 1080 window on a 1920 by 1080 screen fits, while one
// 1921 wide does not.
bool frmResEgg::TooBigForScreen(const QSize& size, const QSize& screen) {
  return size.width() > screen.width() || size.height() > screen.height();
}

void frmResEgg::ShowFor(QWidget* owner, const QImage& picture, int showMs) {
  frmResEgg window(picture, owner);
  QTimer::singleShot(showMs, &window, &QDialog::accept);
  window.exec();
}

void frmResEgg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

}  // namespace zd
