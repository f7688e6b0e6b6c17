#include "arcade/frmArcadeScan.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "arcade/modAutoScan.h"
#include "shell/SoundEvents.h"
#include "skin/cGlCb.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/modSystemColours.h"
#include "skin/modVisual.h"

namespace zd {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 300;

QString Text(const std::string& text) { return QString::fromStdString(text); }

cGlCb* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* button = new cGlCb(parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  button->setFocusPolicy(Qt::StrongFocus);
  const QPalette colours = parent->palette();
  button->SetColourBackColour(ValueFromColour(colours.color(QPalette::Button)));
  button->SetColourTextStdColour(ValueFromColour(colours.color(QPalette::ButtonText)));
  button->SetColourTextOverColour(ValueFromColour(colours.color(QPalette::Highlight)));
  button->SetColourHighlight(ValueFromColour(colours.color(QPalette::Light)));
  button->SetColourLowLight(ValueFromColour(colours.color(QPalette::Dark)));
  button->setGeometry(place);
  return button;
}

}  // namespace

std::string ChooseScanFile(QWidget& owner, AppState& state) {
  frmArcadeScan window(state, &owner);
  window.exec();
  return window.Chosen();
}

frmArcadeScan::frmArcadeScan(AppState& state, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), state_(state) {
  setObjectName("frmArcadeScan");
  setWindowTitle("Scan for arcade roms");
  if (owner) setPalette(owner->palette());
  state.GetHost().PlaySoundEvent(kSoundEventShowWindow);
  if (clsMainWindowSkin::LoadWindowSkinPicture(state_, *this, &background_) &&
      !background_.isNull())
    setFixedSize(background_.size());
  else
    setFixedSize(kWidth, kHeight);

  auto* heading = new QLabel("Which emulator do you want to scan for?", this);
  heading->setObjectName("lblHeading");
  heading->setGeometry(20, 16, width() - 40, 22);
  QFont font = heading->font();
  font.setBold(true);
  heading->setFont(font);

  lstScanFiles_ = new QListWidget(this);
  lstScanFiles_->setObjectName("lstScanFiles");
  lstScanFiles_->setGeometry(20, 46, width() - 40, height() - 46 - 60);
  // The busy pointer while the files are read.
  state.GetHost().SetBusy(true);
  for (const std::string& file : ListScanFiles(state)) {
    files_.push_back(file);
    lstScanFiles_->addItem(Text(ScanFileName(file)));
  }
  state.GetHost().SetBusy(false);
  // The list takes the window's colours, so a dark skin keeps a dark list.
  QPalette listColours = palette();
  listColours.setColor(QPalette::Base, palette().color(QPalette::Window).darker(125));
  listColours.setColor(QPalette::Text, palette().color(QPalette::WindowText));
  lstScanFiles_->setPalette(listColours);
  connect(lstScanFiles_, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });

  const int buttonTop = height() - 44;
  cGlCbSelectOther_ = MakeButton(this, "cGlCbSelectOther", "File...", QRect(20, buttonTop, 90, 26));
  cGlCbCancel_ = MakeButton(this, "cGlCbCancel", "Cancel", QRect(width() - 200, buttonTop, 85, 26));
  cGlCbOK_ = MakeButton(this, "cGlCbOK", "OK", QRect(width() - 105, buttonTop, 85, 26));
  connect(cGlCbOK_, &cGlCb::Click, this, [this] { Ok(); });
  connect(cGlCbCancel_, &cGlCb::Click, this, [this] {
    chosen_.clear();
    reject();
  });
  connect(cGlCbSelectOther_, &cGlCb::Click, this, [this] { SelectOther(); });
  CentreInWorkArea(*this);
}

void frmArcadeScan::Ok() {
  chosen_ = ChooseListedScanFile(state_, files_, lstScanFiles_->currentRow());
  if (!chosen_.empty()) accept();
}

void frmArcadeScan::keyPressEvent(QKeyEvent* event) {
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
  request.initialFolder = state_.appDir + "AutoRead/";
  const std::string picked = state_.GetHost().FileDialog(request);
  if (picked.empty()) return;
  chosen_ = picked;
  accept();
}

void frmArcadeScan::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!background_.isNull()) {
    painter.drawImage(0, 0, background_);
    return;
  }
  // Without a picture of the skin's own: the skin's colours, a soft fall and a frame.
  const QColor window = palette().color(QPalette::Window);
  QLinearGradient face(0, 0, 0, height());
  face.setColorAt(0, window.lighter(112));
  face.setColorAt(1, window.darker(110));
  painter.fillRect(rect(), face);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace zd
