/*
 * Builds and drives the assist-mode help window: a frameless tool window painted with a skin
 * picture stretched to its size, holding an HTML view for the help pages, "?" and close cGlCb
 * buttons, an always-on-top check box, a right-click menu and a corner grip. Each resize
 * re-stretches the picture into shown_, and only then does PlaceControls set and dress each
 * control over its well, so shown_ must be current before controls are placed. The check box and
 * the menu item both feed SetAlwaysOnTop, which mirrors the state into both of them under
 * syncingOnTop_. Closing by button, Esc or the window manager only emits CloseRequested, while
 * SlideOut does the hiding.
 */
#include "details/frmAssist.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QWindow>
#include <algorithm>

#include "shell/modShutDown.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"
#include "widgets/modPictureColours.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

constexpr int kSlideStep = 5;
constexpr int kSlidePauseMs = 5;
constexpr int kButtonSize = 22;
// The plain picture is 15 pixels taller than the minimum client area, so it is 483 by 160.
constexpr QSize kPlainSize{kAssistMinWidth, kAssistMinHeight + 15};
// The parts of the picture that keep their pixels when the window grows: the title at the
// left, the button wells at the right, the well's corners.
constexpr QMargins kKeptPicture{90, 32, 90, 10};
constexpr int kGripSize = 16;

}  // namespace

frmAssist::frmAssist(AppState& state, QWidget* mainWindow, const QImage& picture)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      state_(state),
      mainWindow_(mainWindow),
      background_(picture.isNull() ? PlainWindowPicture(kPlainSize) : picture) {
  setObjectName("frmAssist");
  setWindowTitle("Zephyrdeck help");
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMinimumSize(kAssistMinWidth, kAssistMinHeight);
  // Opens at 640 by 440, cut to the work area and then raised to the minimum. A 600 by 400 work
  // area gives 600 by 400, and a 400 by 120 one gives 483 by 145.
  resize(QSize(kAssistOpenWidth, kAssistOpenHeight)
             .boundedTo(WorkArea().size())
             .expandedTo(minimumSize()));
  // shown_ has to exist before the colour below is sampled from it and before PlaceControls
  // dresses the buttons on it.
  StretchPicture();

  webAssist_ = new HtmlView(this);
  webAssist_->setObjectName("webAssist");
  // The page's background takes the picture's colour from a 10 by 10 patch at the view's own
  // top-left corner (5, 30), so the page blends into the well it sits in.
  webAssist_->SetBackgroundColour(ColourUnder(shown_, QRect(5, 30, 10, 10)));
  // Whatever the page does, the main window stays usable unless a dialog holds it.
  auto enableMain = [this] {
    if (mainWindow_ && !IsDisabledByDialog(*mainWindow_)) mainWindow_->setEnabled(true);
  };
  connect(webAssist_, &HtmlView::aboutToNavigate, this, enableMain);
  connect(webAssist_, &HtmlView::navigationComplete, this, enableMain);
  // The pages are the program's own; their links to web sites open in the desktop's browser.
  webAssist_->SetLocalOnly(true);
  connect(webAssist_, &HtmlView::beforeNavigate, this, [](const QUrl& url, bool, bool* cancel) {
    const QString scheme = url.scheme();
    // Only web schemes leave the view; file and other addresses navigate inside it as usual.
    if (scheme != "http" && scheme != "https") return;
    *cancel = true;
    QDesktopServices::openUrl(url);
  });

  cmdQuery_ = new cGlCb(this);
  cmdQuery_->setObjectName("cmdQuery");
  cmdQuery_->SetCaption("?");
  cmdQuery_->setToolTip("Help contents");
  connect(cmdQuery_, &cGlCb::Click, this, &frmAssist::QueryRequested);

  cmdClose_ = new cGlCb(this);
  cmdClose_->setObjectName("cmdClose");
  cmdClose_->SetCaption(QString::fromUtf8("\u2715"));
  cmdClose_->setToolTip("Close the help window and leave assist mode");
  connect(cmdClose_, &cGlCb::Click, this, &frmAssist::CloseRequested);

  chkOnTop_ = new QCheckBox(this);
  chkOnTop_->setObjectName("chkOnTop");
  chkOnTop_->setToolTip("Sets the Assist window always on top.");
  chkOnTop_->setStyleSheet(
      "QCheckBox::indicator { width: 16px; height: 16px; border: 1px solid #7f9fcf;"
      " border-radius: 8px; background: #0b1220; }"
      "QCheckBox::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5,"
      " fx:0.5, fy:0.5, stop:0 #ffffff, stop:0.45 #7fb4ff, stop:1 #2a5aa8); }");

  mnuPopup_ = new QMenu(this);
  mnuPopupAlwaysOnTop_ = mnuPopup_->addAction("Always on &Top");
  mnuPopupAlwaysOnTop_->setObjectName("mnuPopupAlwaysOnTop");
  mnuPopupAlwaysOnTop_->setCheckable(true);
  // Both toggled handlers return early while SetAlwaysOnTop sets the two checks itself, so one
  // click makes exactly one call.
  connect(mnuPopupAlwaysOnTop_, &QAction::toggled, this, [this](bool on) {
    if (syncingOnTop_) return;
    SetAlwaysOnTop(on);
  });
  connect(chkOnTop_, &QCheckBox::toggled, this, [this](bool on) {
    if (syncingOnTop_) return;
    SetAlwaysOnTop(on);
  });
  // A frameless window has no edges for the window manager to drag: the grip resizes it.
  grip_ = new QSizeGrip(this);
  grip_->setObjectName("gripAssist");
  PlaceControls();
}

bool frmAssist::AlwaysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void frmAssist::SetAlwaysOnTop(bool on) {
  // The checks are synced before the early return, so a call that changes no flag still brings the
  // check box and the menu item into line.
  syncingOnTop_ = true;
  mnuPopupAlwaysOnTop_->setChecked(on);
  chkOnTop_->setChecked(on);
  syncingOnTop_ = false;
  if (AlwaysOnTop() == on) return;
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) show();  // changing the flags hides the window
}

void frmAssist::StretchPicture() {
  shown_ = StretchWindowPicture(background_, size(), kKeptPicture);
}

void frmAssist::PlaceControls() {
  const int right = width();
  // The view fills the window less 5 pixels at each side, a 30-pixel title strip above and 6
  // pixels below. At 640 by 440 it is 630 by 404 at (5, 30).
  webAssist_->setGeometry(5, 30, width() - 10, height() - 36);
  // The buttons sit 27, 53 and 79 pixels left of the right edge, in the picture's wells.
  auto place = [&](int fromRight) { return QRect(right - fromRight, 4, kButtonSize, kButtonSize); };
  DressButtonOnPicture(*cmdClose_, shown_, place(27));
  // The check box sits 3 pixels inside its well. At width 640 the 22-pixel well at (587, 4) gives
  // a 19 by 19 box at (590, 7).
  chkOnTop_->setGeometry(place(53).adjusted(3, 3, 0, 0));
  DressButtonOnPicture(*cmdQuery_, shown_, place(79));
  grip_->setGeometry(width() - kGripSize, height() - kGripSize, kGripSize, kGripSize);
  // The view reaches to 5 pixels from the right and 6 from the bottom, so it overlaps the grip's
  // corner; raising the grip keeps it on top.
  grip_->raise();
}

QRect frmAssist::WorkArea() const { return WorkAreaOf(mainWindow_); }

bool frmAssist::CanPlaceItself() const {
  // Wayland clients cannot set their own window position, so on those platforms the window neither
  // places itself nor slides.
  return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void frmAssist::ShowBesideMainWindow() {
  if (isVisible()) return;
  if (CanPlaceItself() && mainWindow_)
    setGeometry(PlaceBeside(mainWindow_->frameGeometry(), size(), WorkArea()));
  ShowOwned(*this, *mainWindow_, false);
}

void frmAssist::SlideOut() {
  if (isVisible() && CanPlaceItself()) {
    // The slide ends when the window's top edge reaches the first row below the work area, where
    // the whole window is out of it.
    const int bottom = WorkArea().bottom() + 1;
    // sliding_ makes resizeEvent skip its work for the length of the slide.
    state_.windowAnimation = true;
    sliding_ = true;
    // Each step moves 5 pixels down and waits 5 milliseconds. From y 500 to a bottom of 1040 that
    // is 108 steps. A shutdown stops the slide where it is.
    while (y() < bottom && !state_.shuttingDown) {
      move(x(), std::min(bottom, y() + kSlideStep));
      WaitMilliseconds(state_, kSlidePauseMs);
    }
    sliding_ = false;
    state_.windowAnimation = false;
  }
  // Hiding, clearing the on-top flag and releasing the owner run even when the window was hidden
  // or could not slide.
  hide();
  SetAlwaysOnTop(false);
  ReleaseOwner(*this);
}

void frmAssist::keyPressEvent(QKeyEvent* event) {
  // Esc is the close button.
  if (event->key() == Qt::Key_Escape) {
    emit CloseRequested();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmAssist::closeEvent(QCloseEvent* event) {
  // The window manager's close is the close button too: the window slides out and assist
  // mode ends. At the program's end it simply goes.
  if (state_.shuttingDown) {
    QWidget::closeEvent(event);
    return;
  }
  // The event is ignored so the window stays; the handler of CloseRequested decides how it goes.
  event->ignore();
  emit CloseRequested();
}

void frmAssist::SetPicture(const QImage& picture) {
  background_ = picture.isNull() ? PlainWindowPicture(kPlainSize) : picture;
  StretchPicture();
  // A new picture can have a different colour under the view, so the page background is sampled
  // again.
  webAssist_->SetBackgroundColour(ColourUnder(shown_, QRect(5, 30, 10, 10)));
  PlaceControls();
  update();
}

void frmAssist::ShowAddress(const QUrl& address) {
  // The address is passed fully percent-encoded, so spaces and other characters outside URL syntax
  // reach the view as escapes.
  webAssist_->Navigate(address.toString(QUrl::FullyEncoded).toStdString());
}

void frmAssist::KeepInsideWorkArea() {
  const QRect area = WorkArea();
  int left = x();
  int top = y();
  // The window is pulled left and up until its right and bottom edges fit. With an area right edge
  // of 1919, width 640 and x 1500, left becomes 1280; then neither coordinate may go below 0.
  if (left + width() > area.right() + 1) left = area.right() + 1 - width();
  if (top + height() > area.bottom() + 1) top = area.bottom() + 1 - height();
  left = std::max(0, left);
  top = std::max(0, top);
  // It moves only when a coordinate changed.
  if (left != x() || top != y()) move(left, top);
}

void frmAssist::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // During a slide the picture and the controls are left as they are.
  if (sliding_) return;
  StretchPicture();
  PlaceControls();
  // A hidden window is not moved here.
  if (isVisible()) KeepInsideWorkArea();
}

void frmAssist::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, shown_);
}

void frmAssist::mousePressEvent(QMouseEvent* event) {
  // A left press on the window's own surface, not on a child control, hands the drag to the window
  // system.
  if (event->button() == Qt::LeftButton && windowHandle()) {
    windowHandle()->startSystemMove();
    return;
  }
  if (event->button() == Qt::RightButton) {
    mnuPopup_->popup(event->globalPosition().toPoint());
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace zd
