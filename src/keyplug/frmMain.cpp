/*
 * Shows the key editor window. It builds fixed labels and pictures, mirrors KeyEditor's rows into
 * a 7x3 grid of cells, and turns capture signals, row clicks and tick or cross clicks into edits,
 * saves or closing. Each change goes through KeyEditor, and then ShowRows repaints every cell from
 * it. Event filters on the pictures give the tick and cross a hover border, which moves over the
 * window itself clear.
 */
#include "keyplug/frmMain.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "keyplug/KeyplugFiles.h"
#include "keyplug/clsKeyCapture.h"
#include "keyplug/modKeyplugWindows.h"
#include "shell/ZdError.h"
#include "shell/clsCfgWriter.h"

namespace zd::keyplug {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 380;
constexpr int kFirstRowTop = 104;
constexpr int kRowHeight = 26;
constexpr int kColumnLeft[3] = {28, 208, 318};
constexpr int kColumnWidth[3] = {170, 100, 150};
const QColor kBackground(0x1b, 0x20, 0x33);
const QColor kRowText(0x8c, 0x95, 0xb0);
const QColor kCurrentText(0xff, 0xff, 0xff);
const QColor kHeadingText(0xe0, 0xb4, 0x3a);
const QColor kBorder(0xe0, 0xb4, 0x3a);

// Row 0 starts at y 104 and each row is 26 tall, so row 3, the current row, spans y 182 to 208,
// inset 16 pixels on each side.
QRect RowRect(int row) { return {16, kFirstRowTop + row * kRowHeight, kWidth - 32, kRowHeight}; }

}  // namespace

frmMain::frmMain(const EditorTarget& target, const KeyTable& keys, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), target_(target), editor_(keys) {
  LoadKeyplugPictures();
  setObjectName("frmMain");
  setWindowTitle(kEditorTitle);
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);
  // Tracking delivers moves with no button held, which mouseMoveEvent needs to clear the hover
  // border.
  setMouseTracking(true);

  imgHeader_ = MakePicture(":/keyplug/header.png", {0, 0});
  imgHeader_->setCursor(Qt::SizeAllCursor);
  lblHeading_ = MakeLabel("", {100, 18, kWidth - 116, 28}, kCurrentText);
  QFont headingFont("DejaVu Sans", 12, QFont::Bold);
  lblHeading_->setFont(headingFont);
  if (target.perRom) {
    // A long rom name is cut in its middle to the room there is; the whole of it is in the
    // tooltip.
    const QString name = QString::fromStdString(target.romName);
    const QFontMetrics metrics(headingFont);
    // The prefix's width is taken off the label's 364 pixels (kWidth - 116), so the prefix and the
    // elided name fit together.
    const int room = lblHeading_->width() - metrics.horizontalAdvance(kRomHeadingPrefix);
    const QString shown = metrics.elidedText(name, Qt::ElideMiddle, room);
    lblHeading_->setText(kRomHeadingPrefix + shown);
    if (shown != name) lblHeading_->setToolTip(kRomHeadingPrefix + name);
  } else {
    lblHeading_->setText(kEditorHeading);
  }
  lblHeading_->setAttribute(Qt::WA_TransparentForMouseEvents);

  QFont headingsFont("DejaVu Sans", 10, QFont::Bold);
  MakeLabel("Scancode:", {kColumnLeft[1], 76, kColumnWidth[1], 22}, kHeadingText)
      ->setFont(headingsFont);
  MakeLabel("Key:", {kColumnLeft[2], 76, kColumnWidth[2], 22}, kHeadingText)->setFont(headingsFont);
  for (int row = 0; row < kVisibleRows; ++row)
    for (int column = 0; column < 3; ++column) {
      const QRect rect = RowRect(row);
      cells_[row][column] = MakeLabel(
          "", {kColumnLeft[column], rect.top(), kColumnWidth[column], kRowHeight}, kRowText);
      // Cells let clicks through, so the window's mousePressEvent gets them and maps them to rows
      // by RowRect.
      cells_[row][column]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  imgHint_ = MakePicture(":/keyplug/hint.png", {22, 300});
  QLabel* hint = MakeLabel(kEditorHint, {66, 298, 290, 44}, kRowText);
  hint->setWordWrap(true);
  hint->setFont(QFont("DejaVu Sans", 9));
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  imgTick_ = MakePicture(":/keyplug/tick.png", {370, 302});
  imgCross_ = MakePicture(":/keyplug/cross.png", {422, 302});
  for (QLabel* picture : {imgHeader_, imgHint_, imgTick_, imgCross_}) {
    // The window filters each picture's events; that is how hover borders, header dragging and the
    // tick and cross clicks are handled.
    picture->installEventFilter(this);
    picture->setMouseTracking(true);
  }
  imgTick_->setToolTip("Save and close");
  imgCross_->setToolTip("Close without saving");

  // Parented to the window, but closeEvent deletes it earlier, so key capture stops as soon as the
  // editor closes.
  capture_ = new clsKeyCapture(this);
  connect(capture_, &clsKeyCapture::KeyDown, this, &frmMain::KeyDown);
  ShowRows();
}

QLabel* frmMain::MakeLabel(const QString& text, const QRect& place, const QColor& colour) {
  auto* label = new QLabel(text, this);
  label->setGeometry(place);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setFont(QFont("DejaVu Sans", 11));
  return label;
}

QLabel* frmMain::MakePicture(const QString& resource, const QPoint& at) {
  auto* picture = new QLabel(this);
  const QPixmap pixmap(resource);
  picture->setPixmap(pixmap);
  picture->setGeometry(QRect(at, pixmap.size()));
  return picture;
}

void frmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  CentreInWorkArea(this);
  // Started by the front end, the editor takes the keyboard at once so the first key counts.
  raise();
  activateWindow();
  setFocus();
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Closed, the editor stops taking the application's keys.
  delete capture_;
  capture_ = nullptr;
  QWidget::closeEvent(event);
}

void frmMain::KeyDown(int scanCode) {
  if (editor_.Press(scanCode)) ShowRows();
}

void frmMain::ShowRows() {
  for (int row = 0; row < kVisibleRows; ++row) {
    const EditorRow shown = editor_.Row(row);
    const std::string texts[3] = {shown.controlName, shown.scanCode, shown.keyName};
    for (int column = 0; column < 3; ++column) {
      QLabel* cell = cells_[row][column];
      // Empty rows blank all three cells. The current row is bold, underlined and white; the
      // others are plain in the row colour.
      cell->setText(shown.empty ? QString() : QString::fromStdString(texts[column]));
      QFont font = cell->font();
      font.setUnderline(shown.current);
      font.setBold(shown.current);
      cell->setFont(font);
      QPalette palette = cell->palette();
      palette.setColor(QPalette::WindowText, shown.current ? kCurrentText : kRowText);
      cell->setPalette(palette);
    }
  }
}

void frmMain::ShowBorder(QLabel* picture) {
  bordered_ = picture;
  for (QLabel* each : {imgTick_, imgCross_})
    each->setStyleSheet(
        each == picture ? QString("border: 2px solid %1; border-radius: 4px;").arg(kBorder.name())
                        : QString());
}

bool frmMain::Save() {
  try {
    // Loaded at save time, not at start, so the table is stored into target_.section of the file's
    // current text.
    IniFile file = IniFile::Load(target_.file);
    file.text = StoreKeyTable(std::move(file.text), target_.section, editor_.Keys());
    file.Save();
  } catch (const ZdError& error) {
    // A nonzero system code gets the write-failure wording for that code; otherwise the error's
    // own description is shown.
    const int code = error.SystemCode();
    ShowKeyplugMessage(this, code != 0 ? IniWriteFailedText(code) : error.Description(),
                       QMessageBox::NoIcon);
    return false;
  }
  // Closes only after a successful write, so a failure leaves the editor and its table for another
  // try.
  close();
  return true;
}

void frmMain::mousePressEvent(QMouseEvent* event) {
  for (int row = 0; row < kVisibleRows; ++row)
    if (RowRect(row).contains(event->position().toPoint()) && editor_.ClickRow(row)) {
      ShowRows();
      return;
    }
  QWidget::mousePressEvent(event);
}

void frmMain::mouseMoveEvent(QMouseEvent* event) {
  // Moves over the tick or cross are consumed by eventFilter, so only moves elsewhere reach here
  // and clear the border.
  ShowBorder(nullptr);
  QWidget::mouseMoveEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    if (watched == imgTick_ || watched == imgCross_) {
      ShowBorder(static_cast<QLabel*>(watched));
      // Not handed on to the window, whose own moves clear both borders.
      return event->type() == QEvent::MouseMove;
    }
    if (watched == imgHint_) ShowBorder(nullptr);
  }
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == imgHeader_) {
      // Dragged like a caption bar.
      if (windowHandle()) windowHandle()->startSystemMove();
      return true;
    }
    if (watched == imgTick_) {
      // The press is consumed whether or not Save succeeds; a failure has already shown its
      // message.
      Save();
      return true;
    }
    if (watched == imgCross_) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zd::keyplug
