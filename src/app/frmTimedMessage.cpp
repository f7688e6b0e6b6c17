#include "app/frmTimedMessage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "skin/cGlCb.h"
#include "skin/modDefaultArtwork.h"
#include "skin/modSystemColours.h"
#include "skin/modVisual.h"

namespace zd {

namespace {

// The picture's colour under the middle of `place`: the label and the button take text that
// reads on it, whether the skin's wells are dark or light.
QColor ColourUnder(const QImage& picture, const QRect& place) {
  const QPoint middle = place.center();
  return picture.valid(middle) ? picture.pixelColor(middle) : QColor(Qt::black);
}

bool IsLight(const QColor& colour) { return colour.lightnessF() > 0.6; }

}  // namespace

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
  // Inside the picture's message well, and the OK button in its well at the bottom right.
  const QRect messagePlace(20, 44, width() - 40, std::max(16, height() - 92));
  const QRect okPlace(width() - 90, height() - 32, 76, 22);
  const QColor messageWell = ColourUnder(background_, messagePlace);
  lblMessage_->setStyleSheet(QString("color: %1; background: transparent;")
                                 .arg(IsLight(messageWell) ? "#1b2333" : "white"));
  QFont font = lblMessage_->font();
  font.setPointSizeF(10);
  lblMessage_->setFont(font);
  lblMessage_->setGeometry(messagePlace);

  cGlCbOK_ = new cGlCb(this);
  cGlCbOK_->setObjectName("cGlCbOK");
  const QColor buttonWell = ColourUnder(background_, okPlace);
  const bool lightButton = IsLight(buttonWell);
  cGlCbOK_->SetColourBackColour(ValueFromColour(buttonWell));
  cGlCbOK_->SetColourTextStdColour(lightButton ? 0x00332319 : 0x00FFFFFF);
  cGlCbOK_->SetColourTextOverColour(lightButton ? 0x00C06018 : 0x00FFE0A0);
  cGlCbOK_->SetColourHighlight(ValueFromColour(buttonWell.lighter(lightButton ? 105 : 160)));
  cGlCbOK_->SetColourLowLight(ValueFromColour(buttonWell.darker(lightButton ? 130 : 110)));
  cGlCbOK_->SetCaption("OK");
  cGlCbOK_->setGeometry(okPlace);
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
