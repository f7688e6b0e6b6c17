/*
 * A top-level, frameless, always-on-top tool window that paints its background picture and lays a
 * label and an OK button over it. It starts its close timer in the constructor. The OK button and
 * the timer both end in CloseNow. closeEvent then stops the timer, clears the open flag and emits
 * Closed, and the object outlives the close.
 */
#include "app/frmTimedMessage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "shell/Host.h"
#include "skin/modDefaultArtwork.h"
#include "widgets/cGlCb.h"
#include "widgets/modPictureColours.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"

namespace zd {

frmTimedMessage::frmTimedMessage(QWidget* owner, const QImage& picture)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      background_(picture.isNull() ? DrawnTimedMessagePicture() : picture) {
  setObjectName("frmTimedMessage");
  setWindowTitle(kProgramTitle);  // what the window list shows for it
  // Closing does not delete the widget, so IsOpen and the signals stay usable afterwards and
  // whoever created it deletes it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  SizeWindowToPicture(*this, background_.size(), true);

  lblMessage_ = new QLabel(this);
  lblMessage_->setObjectName("lblMessage");
  lblMessage_->setAlignment(Qt::AlignCenter);
  lblMessage_->setWordWrap(true);
  // Inside the picture's message well, and the OK button in its well at the bottom right.
  const QRect messagePlace(20, 44, width() - 40, std::max(16, height() - 92));
  // The 76 by 22 button ends 14 pixels from the right edge and 10 from the bottom.
  const QRect okPlace(width() - 90, height() - 32, 76, 22);
  const QColor messageWell = ColourUnder(background_, messagePlace);
  lblMessage_->setStyleSheet(
      QString("color: %1; background: transparent;").arg(TextColourOn(messageWell).name()));
  QFont font = lblMessage_->font();
  font.setPointSizeF(10);
  lblMessage_->setFont(font);
  lblMessage_->setGeometry(messagePlace);

  cGlCbOK_ = new cGlCb(this);
  cGlCbOK_->setObjectName("cGlCbOK");
  DressButtonOnPicture(*cGlCbOK_, background_, okPlace);
  cGlCbOK_->SetCaption("OK");
  connect(cGlCbOK_, &cGlCb::Click, this, &frmTimedMessage::CloseNow);

  tmrClose_.setSingleShot(true);
  tmrClose_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
  tmrClose_.setInterval(kCloseAfterMs);
  connect(&tmrClose_, &QTimer::timeout, this, &frmTimedMessage::CloseNow);
  CentreInWorkArea(*this);
  if (owner && owner->windowHandle()) {
    // create() gives the widget its native window now, so windowHandle() is not null and the
    // notice can be tied to the owner's window without being its child.
    create();
    windowHandle()->setTransientParent(owner->windowHandle());
  }
  // The 2.5 seconds count from construction, not from when the window is shown.
  tmrClose_.start();
}

void frmTimedMessage::SetMessage(const QString& text) { lblMessage_->setText(text); }

void frmTimedMessage::CloseNow() {
  tmrClose_.stop();
  close();
}

void frmTimedMessage::closeEvent(QCloseEvent* event) {
  tmrClose_.stop();
  open_ = false;
  event->accept();
  emit Closed();
}

void frmTimedMessage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, background_);
}

}  // namespace zd
