/*
 * Builds a fixed-size, frameless black window with a header picture, four centred lines of text
 * and an OK button that closes it. The header stands in for a caption bar: a left press on it
 * starts a system move. The window centres itself in the work area on each show.
 */
#include "keyplug/frmAboutMe.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include "keyplug/modKeyplugWindows.h"
#include "widgets/cGlCb.h"

namespace zd::keyplug {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 270;

// Each label spans the full width, and its height comes from the point size (size * 2 + 4). The
// 14-point title gets a 32-pixel band starting at top.
QLabel* Text(QWidget* parent, const QString& text, int top, int size, const QColor& colour,
             bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(0, top, kWidth, size * 2 + 4);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  label->setFont(QFont("DejaVu Sans", size, bold ? QFont::Bold : QFont::Normal));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

frmAboutMe::frmAboutMe(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  LoadKeyplugPictures();
  setObjectName("frmAboutMe");
  setWindowTitle(kAboutTitle);
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);

  auto* header = new QLabel(this);
  header->setPixmap(QPixmap(":/keyplug/about-header.png"));
  header->setGeometry(0, 0, kWidth, 96);
  header->setCursor(Qt::SizeAllCursor);
  header->installEventFilter(this);
  imgHeader_ = header;

  Text(this, "Keyboard Definition Plugin", 108, 14, Qt::white, true);
  Text(this, "For Zephyrdeck 3.X", 142, 10, QColor(0xe0, 0xb4, 0x3a));
  Text(this, "By Nebulon", 166, 10, QColor(0xaa, 0xb3, 0xcc));
  Text(this, "Programmed for Snes9X", 190, 10, QColor(0xaa, 0xb3, 0xcc));

  cmdOk_ = new cGlCb(this);
  cmdOk_->setObjectName("cGlCbOK");
  cmdOk_->SetCaption("OK");
  cmdOk_->SetCaptionFont(QFont("DejaVu Sans", 10, QFont::Bold));
  cmdOk_->SetColourBackColour(0x00332A2D);
  cmdOk_->SetColourTextStdColour(0x00FFFFFF);
  cmdOk_->SetColourTextOverColour(0x003AB4E0);
  cmdOk_->SetColourHighlight(0x00806A60);
  cmdOk_->SetColourLowLight(0x00150F0B);
  cmdOk_->setGeometry((kWidth - 90) / 2, 226, 90, 28);
  cmdOk_->ForceRedraw();
  // Click is connected straight to close, so OK dismisses the window.
  connect(cmdOk_, &cGlCb::Click, this, &QWidget::close);
}

void frmAboutMe::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Placed after the base showEvent, so the centring happens on every show, with the window's
  // fixed size already set.
  CentreInWorkArea(this);
}

bool frmAboutMe::eventFilter(QObject* watched, QEvent* event) {
  if (watched == imgHeader_ && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // startSystemMove lets the window manager drag the frameless window. With no native window
    // nothing moves, but the press is still consumed.
    if (windowHandle()) windowHandle()->startSystemMove();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zd::keyplug
