#include "app/frmTimedMessage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QWindow>

#include "skin/cGlCb.h"
#include "skin/modDefaultArtwork.h"
#include "skin/modVisual.h"

namespace zd {

frmTimedMessage::frmTimedMessage(QWidget* owner, const QImage& picture)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      background_(picture.isNull() ? DrawnTimedMessagePicture() : picture) {
  setObjectName("frmTimedMessage");
  setAttribute(Qt::WA_DeleteOnClose, false);
  SizeWindowToPicture(*this, background_.size(), true);

  lblMessage_ = new QLabel(this);
  lblMessage_->setObjectName("lblMessage");
  lblMessage_->setAlignment(Qt::AlignCenter);
  lblMessage_->setWordWrap(true);
  lblMessage_->setStyleSheet("color: white; background: transparent;");
  QFont font = lblMessage_->font();
  font.setPointSizeF(10);
  lblMessage_->setFont(font);
  lblMessage_->setGeometry(20, 24, width() - 40, height() - 62);

  cGlCbOK_ = new cGlCb(this);
  cGlCbOK_->setObjectName("cGlCbOK");
  cGlCbOK_->SetColourBackColour(0x00402010);
  cGlCbOK_->SetColourTextStdColour(0x00FFFFFF);
  cGlCbOK_->SetColourTextOverColour(0x00FFE0A0);
  cGlCbOK_->SetColourHighlight(0x00FFC0A0);
  cGlCbOK_->SetColourLowLight(0x00602000);
  cGlCbOK_->SetCaption("OK");
  cGlCbOK_->setGeometry((width() - 72) / 2, height() - 34, 72, 22);
  connect(cGlCbOK_, &cGlCb::Click, this, &frmTimedMessage::CloseNow);

  tmrClose_.setSingleShot(true);
  tmrClose_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
  tmrClose_.setInterval(kCloseAfterMs);
  connect(&tmrClose_, &QTimer::timeout, this, &frmTimedMessage::CloseNow);
  CentreInWorkArea(*this);
  if (owner && owner->windowHandle()) {
    create();
    windowHandle()->setTransientParent(owner->windowHandle());
  }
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
}

void frmTimedMessage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, background_);
}

}  // namespace zd
