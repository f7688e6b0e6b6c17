/*
 * Builds and runs the scan-file window, either over the skin's picture or, when the skin has none,
 * over one drawn from the palette at the fixed places of modArcadeScanLayout. The constructor
 * reads the AutoRead scan files once and fills files_ and the list rows together, so a row number
 * indexes files_ directly. OK, a double-click and Return all go through Ok, which lets
 * ChooseListedScanFile check the row. File... sets chosen_ from a file dialog instead, and Cancel
 * clears it. ChooseScanFile runs the window modally and reads chosen_ once it has closed.
 */
#include "arcade/frmArcadeScan.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "arcade/modArcadeScanLayout.h"
#include "arcade/modAutoScan.h"
#include "shell/SoundEvents.h"
#include "widgets/WizardWidgets.h"
#include "widgets/cGlCb.h"
#include "widgets/modVisual.h"

namespace zd {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The window places its parts by absolute rectangles on the picture rather than by a layout, so
// each button gets its place here.
cGlCb* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
  cGlCb* button = MakeWizardButton(parent, name, caption);
  button->setGeometry(place);
  return button;
}

// The stand-in picture of a skin without one: the skin's colours, the title strip, the list's
// well and the buttons' wells in the places the skins' pictures have them.
QImage DrawnScanPicture(const QPalette& colours) {
  // The size is the one the skins' pictures have, so the layout rectangles land on the same spots
  // in the drawn picture.
  QImage picture(kArcadeScanSize, QImage::Format_ARGB32_Premultiplied);
  const QColor window = colours.color(QPalette::Window);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The face runs top to bottom from a lighter to a darker shade of the window colour.
  QLinearGradient face(0, 0, 0, picture.height());
  face.setColorAt(0, window.lighter(112));
  face.setColorAt(1, window.darker(110));
  painter.fillRect(picture.rect(), face);
  // The title strip is darker than the face, and a 2-pixel highlight line runs just below it, at y
  // = 40.
  painter.fillRect(0, 0, picture.width(), kArcadeScanTitleHeight, window.darker(125));
  painter.fillRect(0, kArcadeScanTitleHeight, picture.width(), 2,
                   colours.color(QPalette::Highlight));
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSizeF(12);
  painter.setFont(font);
  painter.setPen(colours.color(QPalette::WindowText));
  painter.drawText(QRect(16, 0, picture.width() - 32, kArcadeScanTitleHeight), Qt::AlignVCenter,
                   "Arcade Auto-Scan");
  painter.setPen(window.darker(150));
  painter.setBrush(colours.color(QPalette::Base));
  // The half-pixel inset puts a one-pixel pen on whole pixels, so the antialiased edges stay
  // sharp.
  painter.drawRoundedRect(QRectF(kArcadeScanList).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  painter.setBrush(Qt::NoBrush);
  // Each button's well is 2 pixels larger on every side than the button. For example, OK at
  // 294,286 (86x28) gets a well at 292,284 (90x32).
  for (const QRect& button : {kArcadeScanFileButton, kArcadeScanCancelButton, kArcadeScanOkButton})
    painter.drawRoundedRect(QRectF(button.adjusted(-2, -2, 2, 2)).adjusted(0.5, 0.5, -0.5, -0.5), 5,
                            5);
  painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
  // The frame is inset by 1 so that the 2-pixel pen lies wholly inside the picture.
  painter.drawRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1));
  return picture;
}

}  // namespace

// The window is a local: exec blocks until it closes, and Chosen is read before the window is
// destroyed.
std::string ChooseScanFile(QWidget& owner, AppState& state) {
  frmArcadeScan window(state, &owner);
  window.exec();
  return window.Chosen();
}

frmArcadeScan::frmArcadeScan(AppState& state, QWidget* owner)
    : PictureDialog(state, "frmArcadeScan", owner, kArcadeScanTitleHeight,
                    [this] { return DrawnScanPicture(palette()); }),
      state_(state) {
  setWindowTitle("Scan for arcade roms");
  state.GetHost().PlaySoundEvent(kSoundEventShowWindow);

  lblHeading_ = new QLabel("Which emulator do you want to scan for?", this);
  lblHeading_->setObjectName("lblHeading");
  lblHeading_->setGeometry(kArcadeScanHeading);
  QFont font = lblHeading_->font();
  font.setBold(true);
  lblHeading_->setFont(font);

  lstScanFiles_ = new QListWidget(this);
  lstScanFiles_->setObjectName("lstScanFiles");
  lstScanFiles_->setGeometry(kArcadeScanList.adjusted(6, 6, -6, -6));
  lstScanFiles_->setFrameShape(QFrame::NoFrame);
  lstScanFiles_->setSpacing(2);
  // The busy pointer while the files are read.
  state.GetHost().SetBusy(true);
  // The paths and the rows are added in the same order, so row n names files_[n].
  for (const std::string& file : ListScanFiles(state)) {
    files_.push_back(file);
    lstScanFiles_->addItem(Text(ScanFileName(file)));
  }
  state.GetHost().SetBusy(false);
  // A double-click goes through the same row check as OK.
  connect(lstScanFiles_, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });

  cGlCbSelectOther_ = MakeButton(this, "cGlCbSelectOther", "File...", kArcadeScanFileButton);
  cGlCbCancel_ = MakeButton(this, "cGlCbCancel", "Cancel", kArcadeScanCancelButton);
  cGlCbOK_ = MakeButton(this, "cGlCbOK", "OK", kArcadeScanOkButton);
  connect(cGlCbOK_, &cGlCb::Click, this, [this] { Ok(); });
  connect(cGlCbCancel_, &cGlCb::Click, this, [this] {
    // Clearing chosen_ makes Chosen report "" after a cancel, whatever it held before.
    chosen_.clear();
    reject();
  });
  connect(cGlCbSelectOther_, &cGlCb::Click, this, [this] { SelectOther(); });
  // Tab moves from the list to File..., then to Cancel, then to OK.
  setTabOrder(lstScanFiles_, cGlCbSelectOther_);
  setTabOrder(cGlCbSelectOther_, cGlCbCancel_);
  setTabOrder(cGlCbCancel_, cGlCbOK_);
  StartColouring();
  CentreInWorkArea(*this);
}

void frmArcadeScan::ApplyColours() {
  // Texts read on the picture behind them; the list shows the picture's well through it.
  const QColor under = ColourUnder(Background(), kArcadeScanHeading);
  // The well colour is sampled from the list's rectangle without its bottom 80 pixels, that is
  // 20,80 at 360x106, where the rows start.
  const QColor well = ColourUnder(Background(), kArcadeScanList.adjusted(0, 0, 0, -80));
  const QColor accent = palette().color(QPalette::Highlight);
  QPalette heading = lblHeading_->palette();
  heading.setColor(QPalette::WindowText, TextColourOn(under));
  lblHeading_->setPalette(heading);
  QPalette list = lstScanFiles_->palette();
  // A transparent base, together with no auto-fill on the viewport, lets the picture's well show
  // through the list.
  list.setColor(QPalette::Base, Qt::transparent);
  list.setColor(QPalette::Text, TextColourOn(well));
  list.setColor(QPalette::Highlight, accent);
  list.setColor(QPalette::HighlightedText, TextColourOn(accent));
  lstScanFiles_->setPalette(list);
  lstScanFiles_->viewport()->setAutoFillBackground(false);
  for (cGlCb* button : {cGlCbSelectOther_, cGlCbCancel_, cGlCbOK_})
    DressWizardButton(*button, ColourUnder(Background(), button->geometry()), accent);
}

void frmArcadeScan::Ok() {
  // With no row selected (row -1), ChooseListedScanFile shows a message and returns "", and the
  // window then stays open.
  chosen_ = ChooseListedScanFile(state_, files_, lstScanFiles_->currentRow());
  if (!chosen_.empty()) accept();
}

void frmArcadeScan::keyPressEvent(QKeyEvent* event) {
  // Both Return and the keypad's Enter act as OK. They are not passed on to QDialog, so its own
  // default-button handling does not run for them.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Ok();
    return;
  }
  QDialog::keyPressEvent(event);  // Escape cancels
}

void frmArcadeScan::SelectOther() {
  FileDialogRequest request;
  request.title = kTitleSelectScanFile;
  request.filter = kScanFileFilter;
  // The dialog opens in the same AutoRead folder that the list was read from.
  request.initialFolder = state_.appDir + "AutoRead/";
  const std::string picked = state_.GetHost().FileDialog(request);
  // An empty pick (the dialog was cancelled) leaves the window open and chosen_ unchanged.
  if (picked.empty()) return;
  chosen_ = picked;
  accept();
}

}  // namespace zd
