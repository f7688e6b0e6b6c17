/*
 * Builds and runs the window shown while an emulator plays: labels and a Stop watching button
 * placed at fixed positions, a timer polling the process every kPollMs, and a painted background
 * with a play badge. Watch disables the main window and spins a local event loop until closeEvent
 * emits closed. The close may come from Poll seeing the process end or from the button.
 */
#include "launch/frmWaiting.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "platform/modProcess.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 138;
constexpr int kBadgeSize = 56;

QLabel* MakeLabel(QWidget& parent, const char* name, const QColor& colour, qreal points,
                  bool bold) {
  auto* label = new QLabel(&parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPointSizeF(points);
  font.setBold(bold);
  label->setFont(font);
  label->setStyleSheet(QString("color: %1; background: transparent;").arg(colour.name()));
  return label;
}

}  // namespace

frmWaiting::frmWaiting(AppState& state, const WatchRequest& request, const QPalette* colours)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      state_(state),
      request_(request),
      colours_(colours ? *colours : QPalette()) {
  setObjectName("frmWaiting");
  setWindowTitle("Zephyrdeck - " + QString::fromStdString(request.romCaption));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kWidth, kHeight);

  const QColor text = colours_.color(QPalette::WindowText);
  // The muted colour moves the text colour toward the palette's Mid: darker when Mid is darker
  // than the text, lighter otherwise.
  const QColor quiet = colours_.color(QPalette::Mid).lightness() < text.lightness()
                           ? text.darker(135)
                           : text.lighter(135);
  // Text starts to the right of the badge at 24 + 56 + 18 = 98, which leaves 380 - 98 - 20 = 262
  // pixels for each label.
  const int left = 24 + kBadgeSize + 18;
  const int textWidth = kWidth - left - 20;
  auto* heading = MakeLabel(*this, "lblHeading", quiet, 8, false);
  heading->setText("NOW PLAYING");
  heading->setGeometry(left, 16, textWidth, 16);
  lblRom_ = MakeLabel(*this, "lblRom", text, 12, true);
  lblRom_->setGeometry(left, 34, textWidth, 24);
  lblRom_->setText(lblRom_->fontMetrics().elidedText(QString::fromStdString(request.romCaption),
                                                     Qt::ElideRight, textWidth));
  lblEmulator_ = MakeLabel(*this, "lblEmulator", quiet, 9, false);
  lblEmulator_->setGeometry(left, 60, textWidth, 18);
  lblEmulator_->setText(lblEmulator_->fontMetrics().elidedText(
      "with " + QString::fromStdString(request.emulatorName), Qt::ElideRight, textWidth));
  lblElapsed_ = MakeLabel(*this, "lblElapsed", text, 10, false);
  lblElapsed_->setGeometry(24, kHeight - 38, 160, 22);
  lblElapsed_->setText(ElapsedText(0));

  cGlCbClose_ = new cGlCb(this);
  cGlCbClose_->setObjectName("cGlCbClose");
  cGlCbClose_->setFocusPolicy(Qt::NoFocus);
  const QColor buttonFace = colours_.color(QPalette::Button);
  cGlCbClose_->SetColourBackColour(ValueFromColour(buttonFace));
  cGlCbClose_->SetColourTextStdColour(ValueFromColour(colours_.color(QPalette::ButtonText)));
  cGlCbClose_->SetColourTextOverColour(ValueFromColour(colours_.color(QPalette::Highlight)));
  cGlCbClose_->SetColourHighlight(ValueFromColour(colours_.color(QPalette::Light)));
  cGlCbClose_->SetColourLowLight(ValueFromColour(colours_.color(QPalette::Dark)));
  cGlCbClose_->SetCaption("Stop watching");
  cGlCbClose_->setGeometry(kWidth - 140, kHeight - 42, 120, 26);
  connect(cGlCbClose_, &cGlCb::Click, this, [this] {
    // The flag is set before close() so that StoppedWatching tells a user's stop apart from the
    // emulator ending.
    stoppedWatching_ = true;
    close();
  });

  tmrWatch_.setObjectName("tmrWatch");
  tmrWatch_.setInterval(kPollMs);
  connect(&tmrWatch_, &QTimer::timeout, this, &frmWaiting::Poll);
  CentreInWorkArea(*this);
}

QString frmWaiting::ElapsedText(qint64 milliseconds) {
  // Minutes are padded to two digits only when hours show. 65000 ms gives "1:05"; 3729000 ms is
  // 3729 s, or 1 hour, 2 minutes and 9 seconds, giving "1:02:09".
  const qint64 seconds = milliseconds / 1000;
  const qint64 hours = seconds / 3600;
  const QString minutesAndSeconds =
      QString("%1:%2")
          .arg(hours ? (seconds / 60) % 60 : seconds / 60, hours ? 2 : 1, 10, QChar('0'))
          .arg(seconds % 60, 2, 10, QChar('0'));
  return hours ? QString("%1:%2").arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}

void frmWaiting::Watch() {
  Host& host = state_.GetHost();
  host.SetMainWindowEnabled(false);
  QEventLoop loop;
  connect(this, &frmWaiting::closed, &loop, &QEventLoop::quit);
  running_.start();
  tmrWatch_.start();
  show();
  Poll();  // an emulator that ended before the window came up closes it at once
  // If the first Poll already closed the window, closed fired before the loop ran and nothing
  // would ever quit it, so the visibility check skips exec.
  if (isVisible()) loop.exec();
  host.SetMainWindowEnabled(true);
}

void frmWaiting::Poll() {
  lblElapsed_->setText(ElapsedText(running_.elapsed()));
  // Each tick refreshes the elapsed label first; then a process no longer running closes the
  // window, which stops the timer.
  if (!PollProcess(request_.pid).running) close();
}

void frmWaiting::closeEvent(QCloseEvent* event) {
  // Stopping the timer here means no Poll follows a close, whichever way it came.
  tmrWatch_.stop();
  event->accept();
  emit closed();
}

void frmWaiting::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor window = colours_.color(QPalette::Window);
  const QColor accent = colours_.color(QPalette::Highlight);
  // Inset by one pixel so the two-pixel outline lies fully inside the widget.
  const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath outline;
  outline.addRect(frame);  // square: without a compositor, rounded corners show black
  QLinearGradient face(frame.topLeft(), frame.bottomLeft());
  face.setColorAt(0, window.lighter(112));
  face.setColorAt(1, window.darker(112));
  painter.fillPath(outline, face);
  painter.setPen(QPen(accent, 2));
  painter.drawPath(outline);

  // A badge with a play sign: the emulator has the game now.
  const QRectF badge(24, 20, kBadgeSize, kBadgeSize);
  // The badge sits at (24, 20) and is 56 pixels across. Its glow runs from lighter to darker
  // accent over its 28-pixel radius.
  QRadialGradient glow(badge.center(), kBadgeSize / 2.0);
  glow.setColorAt(0, accent.lighter(130));
  glow.setColorAt(1, accent.darker(130));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(badge);
  const QPointF centre = badge.center();
  QPolygonF play;
  // The triangle points right from the badge centre and is 23 pixels wide and 26 pixels tall.
  play << centre + QPointF(-8, -13) << centre + QPointF(15, 0) << centre + QPointF(-8, 13);
  painter.setBrush(colours_.color(QPalette::HighlightedText));
  painter.drawPolygon(play);

  // A rule above the time and the button.
  painter.setPen(QPen(colours_.color(QPalette::Mid), 1));
  // The rule at y = 86 sits just above the button at 96 and the elapsed label at 100.
  painter.drawLine(QPointF(20, kHeight - 52), QPointF(kWidth - 20, kHeight - 52));
}

}  // namespace zd
