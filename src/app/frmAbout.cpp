/*
 * Builds the About window over its skin picture, or a plain one, and animates the credits arc with
 * a precise 16 ms timer that runs only while the window is shown. Each tick moves the credits by
 * the real time since the last tick, counts frames for the fps label once a second and repaints
 * only the credits area. ShowAboutWindow builds the window on the stack, shows it owned by the
 * caller and runs a local event loop until closeEvent emits Closed.
 */
#include "app/frmAbout.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "app/frmMainHelp.h"
#include "shell/SoundEvents.h"
#include "shell/modMainSettings.h"
#include "shell/modShutDown.h"
#include "shell/modWebAddress.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"
#include "widgets/modPictureColours.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

constexpr int kWaitBeforeOpenMs = 100;
constexpr int kWaitAfterOkMs = 250;

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(place);
  label->setStyleSheet(QString("color: %1; background: transparent;").arg(colour.name()));
  return label;
}

}  // namespace

frmAbout::frmAbout(AppState& state, const QImage& picture)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      state_(state),
      background_(picture.isNull() ? PlainWindowPicture(kAboutSize) : picture) {
  setObjectName("frmAbout");
  setWindowTitle("About Zephyrdeck");
  setAttribute(Qt::WA_DeleteOnClose, false);
  SizeWindowToPicture(*this, background_.size());
  const int w = width();
  const int h = height();

  // The text colour comes from the picture under the label, so the label stays readable on any
  // skin.
  const QColor text = TextColourOn(ColourUnder(background_, kAboutVersion));
  lblVersion_ = MakeLabel(this, "lblVersion", kAboutVersion, text);
  lblVersion_->setText(QStringLiteral("Zephyrdeck ") + QString::fromLatin1(ZD_VERSION));
  QFont versionFont = lblVersion_->font();
  versionFont.setBold(true);
  lblVersion_->setFont(versionFont);
  // The fps label keeps kAboutFps's left, width and height but sits 36 pixels above the bottom
  // edge; on a 330-high picture that is y = 294, kAboutFps's own top.
  const QRect fpsPlace(kAboutFps.left(), h - 36, kAboutFps.width(), kAboutFps.height());
  lblFps_ = MakeLabel(this, "lblFps", fpsPlace, TextColourOn(ColourUnder(background_, fpsPlace)));
  lblFps_->setText("0 fps");

  QFont creditsFont = font();
  creditsFont.setPointSizeF(9.5);
  const QColor creditsColour = TextColourOn(ColourUnder(background_, kAboutCredits));
  credits_ = std::make_unique<clsCreditsArc>(
      clsCreditsArc::ReadCredits(state_.appDir + "Credits.txt"), creditsFont, creditsColour);

  // The buttons in a row along the bottom, placed from the right edge.
  auto button = [&](cGlCb*& member, const char* name, const QString& caption, int fromRight,
                    int width) {
    member = new cGlCb(this);
    member->setObjectName(name);
    // Each button starts fromRight pixels left of the right edge and 40 above the bottom; on a
    // 440-wide window, OK runs from x = 354 to 426.
    DressButtonOnPicture(*member, background_, QRect(w - fromRight, h - 40, width, 26));
    member->SetCaption(caption);
    member->setFocusPolicy(Qt::StrongFocus);
  };
  button(cmdHomepage_, "cmdHomepage", "Home page", 324, 80);
  button(cmdLicenses_, "cmdLicenses", "Licences", 238, 70);
  button(cmdAboutQt_, "cmdAboutQt", "About Qt", 162, 70);
  button(cmdOK_, "cmdOK", "OK", 86, 72);
  connect(cmdHomepage_, &cGlCb::Click, this,
          [this] { OpenWebAddress(state_, WebAddressKind::Homepage); });
  connect(cmdLicenses_, &cGlCb::Click, this, [this] {
    OpenAddressOnDesktop(
        state_, QUrl::fromLocalFile(QString::fromStdString(state_.appDir + "Help/licenses.htm")));
  });
  connect(cmdAboutQt_, &cGlCb::Click, this, [this] { QMessageBox::aboutQt(this); });
  connect(cmdOK_, &cGlCb::Click, this, &frmAbout::OnOk);

  tmrFrame_.setInterval(kFrameMs);
  tmrFrame_.setTimerType(Qt::PreciseTimer);
  connect(&tmrFrame_, &QTimer::timeout, this, &frmAbout::NextFrame);
}

void frmAbout::NextFrame() {
  // restart returns the milliseconds since the last frame, so the credits keep
  // kSpeedPixelsPerSecond even when ticks come late.
  credits_->Advance(sinceFrame_.restart());
  ++framesCounted_;
  if (sinceCount_.elapsed() >= 1000) {
    // Dividing by the measured time rather than by 1000 keeps the rate right when the check comes
    // late; 63 frames in 1050 ms gives 60 fps.
    const double fps = framesCounted_ * 1000.0 / sinceCount_.restart();
    lblFps_->setText(QString::number(qRound(fps)) + " fps");
    framesCounted_ = 0;
  }
  update(kAboutCredits);
}

void frmAbout::PaintPicture(QPainter& painter) const { painter.drawImage(0, 0, background_); }

void frmAbout::PaintFrame(QPainter& painter) const {
  PaintPicture(painter);
  credits_->Paint(painter, kAboutCredits);
}

void frmAbout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintFrame(painter);
}

void frmAbout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Both clocks restart on show, so the first Advance does not count the time the window spent
  // hidden.
  sinceFrame_.start();
  sinceCount_.start();
  framesCounted_ = 0;
  tmrFrame_.start();
}

void frmAbout::hideEvent(QHideEvent* event) {
  tmrFrame_.stop();
  QWidget::hideEvent(event);
}

void frmAbout::closeEvent(QCloseEvent* event) {
  tmrFrame_.stop();
  // The owner is released before Closed ends the loop in ShowAboutWindow.
  ReleaseOwner(*this);
  event->accept();
  emit Closed();
}

void frmAbout::OnOk() {
  WaitMilliseconds(state_, kWaitAfterOkMs);
  close();
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmAbout::mousePressEvent(QMouseEvent* event) {
  // Without a frame, a left press moves the window; windowHandle is null until the window has a
  // native window.
  if (event->button() == Qt::LeftButton && windowHandle()) {
    windowHandle()->startSystemMove();
    return;
  }
  QWidget::mousePressEvent(event);
}

void ShowAboutWindow(AppState& state, QWidget& owner) {
  WaitMilliseconds(state, kWaitBeforeOpenMs);
  QImage picture;
  if (!state.lowMemory) clsMainWindowSkin::LoadWindowSkinPicture(state, "frmAbout", &picture);
  // The window lives on this stack frame; turning off WA_DeleteOnClose in the constructor keeps
  // close from deleting it.
  frmAbout window(state, picture);
  state.GetHost().PlaySoundEvent(kSoundEventShowWindow);
  QEventLoop loop;
  QObject::connect(&window, &frmAbout::Closed, &loop, &QEventLoop::quit);
  ShowOwned(window, owner, true);
  window.activateWindow();
  window.cmdOK()->setFocus();
  // When the window has already closed or the program is ending, no loop runs and the function
  // returns at once.
  if (window.isVisible() && !state.shuttingDown) loop.exec();
}

}  // namespace zd
