/*
 * Builds and drives the help contents window: a skin picture stretched to the window, a prompt, a
 * query box, the topic list and a "Done" button. LoadTopics reads the topic index into topics_.
 * Each user edit of the box becomes the filter; FillList rebuilds the list through FilterTopics,
 * and type-ahead completes the text to one of the listed questions. Every list row keeps its index
 * into topics_, so Enter or a double click emits that topic's page, and Shift with a right click
 * edits a selected topic in memory. "Done", Esc and callers end it with SlideOff.
 */
#include "details/frmQA.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QWindow>

#include "widgets/cGlCb.h"
#include "widgets/modPictureColours.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

constexpr int kSlideStep = 5;
constexpr QSize kPlainSize{320, 380};
// The parts of the picture that keep their pixels when the window grows: the title and the
// box under it, the corner of "Done" and the note beside it, the list's corners.
constexpr QMargins kKeptPicture{180, 100, 100, 52};
constexpr int kGripSize = 16;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmQA::frmQA(AppState& state, QWidget* mainWindow, const QImage& picture)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      state_(state),
      mainWindow_(mainWindow),
      background_(picture.isNull() ? PlainWindowPicture(kPlainSize) : picture) {
  setObjectName("frmQA");
  setWindowTitle("Help contents");
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The picture's size is the smallest; it opens larger where the screen has room.
  setMinimumSize(background_.size());
  resize(QSize(kQAOpenWidth, kQAOpenHeight).boundedTo(WorkArea().size()).expandedTo(minimumSize()));
  shown_ = StretchWindowPicture(background_, size(), kKeptPicture);
  // These are the prompt's and the list's places in PlaceControls, so the colours sampled below
  // are the ones under each control.
  const QRect promptPlace(12, 40, width() - 24, 18);
  const QRect listPlace(12, 92, width() - 24, height() - 92 - 46);

  lblPrompt_ = new QLabel("Type in the name of the topic you want.", this);
  lblPrompt_->setObjectName("lblPrompt");
  // TextColourOn picks the prompt's text colour against the picture under it, keeping it readable
  // on light and dark skins.
  lblPrompt_->setStyleSheet(QString("color: %1; background: transparent;")
                                .arg(TextColourOn(ColourUnder(shown_, promptPlace)).name()));

  const QColor listWell = ColourUnder(shown_, listPlace);
  // The box and the list share one sheet built from the list well's colour. The border is that
  // colour darkened by a factor of 1.4, and the selection is a deeper blue on a light well and a
  // paler blue on a dark one.
  const QString fieldSheet =
      QString(
          "background: %1; color: %2; border: 1px solid %3; selection-background-color: %4;"
          " selection-color: %5;")
          .arg(listWell.name(), TextColourOn(listWell).name(), listWell.darker(140).name(),
               IsLightColour(listWell) ? "#3d6fb8" : "#4f8ad8", "#ffffff");
  txtQuery_ = new QLineEdit(this);
  txtQuery_->setObjectName("txtQuery");
  txtQuery_->setStyleSheet("QLineEdit { " + fieldSheet + " padding: 1px 4px; }");
  // The filter sees each key in the box before its edit reaches textEdited, so it can catch Enter
  // and set typeAhead_ first.
  txtQuery_->installEventFilter(this);
  // textEdited fires only for the user's edits, not for setText, so the completion and item clicks
  // below set the text without refiltering.
  connect(txtQuery_, &QLineEdit::textEdited, this, &frmQA::OnTextEdited);

  lstQueries_ = new QListWidget(this);
  lstQueries_->setObjectName("lstQueries");
  lstQueries_->setStyleSheet("QListWidget { " + fieldSheet + " }");
  lstQueries_->setWordWrap(true);
  lstQueries_->viewport()->installEventFilter(this);
  connect(lstQueries_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { txtQuery_->setText(item->text()); });
  connect(lstQueries_, &QListWidget::itemDoubleClicked, this, [this] { OpenSelected(); });

  cGlCbOK_ = new cGlCb(this);
  cGlCbOK_->setObjectName("cGlCbOK");
  cGlCbOK_->SetCaption("Done");
  connect(cGlCbOK_, &cGlCb::Click, this, &frmQA::SlideOff);
  // A frameless window has no edges for the window manager to drag: the grip resizes it.
  grip_ = new QSizeGrip(this);
  grip_->setObjectName("gripQA");
  PlaceControls();
}

// Everything sits inside the picture's margins: the prompt and the box under the title strip,
// the list below them, "Done" at the bottom right.
void frmQA::PlaceControls() {
  const int w = width();
  const int h = height();
  lblPrompt_->setGeometry(12, 40, w - 24, 18);
  txtQuery_->setGeometry(12, 60, w - 24, 24);
  lstQueries_->setGeometry(12, 92, w - 24, h - 92 - 46);
  // "Done" sits 96 pixels from the right and 38 from the bottom. At 600 by 440 it is 84 by 26 at
  // (504, 402), with the list above it 576 by 302 at (12, 92).
  DressButtonOnPicture(*cGlCbOK_, shown_, QRect(w - 96, h - 38, 84, 26));
  grip_->setGeometry(w - kGripSize, h - kGripSize, kGripSize, kGripSize);
  grip_->raise();
}

void frmQA::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  shown_ = StretchWindowPicture(background_, size(), kKeptPicture);
  PlaceControls();
}

void frmQA::LoadTopics(const std::string& helpFolder) {
  topics_ = ReadTopicIndex(helpFolder);
  // The filter and the box are cleared, so the new list shows every topic, and type-ahead starts
  // on.
  filter_.clear();
  txtQuery_->clear();
  FillList();
  typeAhead_ = true;
}

void frmQA::FillList() {
  lstQueries_->clear();
  for (size_t index : FilterTopics(topics_, filter_.toStdString())) {
    auto* item = new QListWidgetItem(Text(topics_[index].question), lstQueries_);
    // The row keeps its topic's index because, once filtered, row numbers no longer match
    // positions in topics_.
    item->setData(Qt::UserRole, static_cast<qulonglong>(index));
  }
}

void frmQA::OnTextEdited(const QString& text) {
  filter_ = text;
  FillList();
  // Type-ahead is off just after Backspace or Delete, so removing characters does not bring the
  // completion straight back.
  if (!typeAhead_ || lstQueries_->count() == 0) return;
  std::vector<std::string> questions;
  for (int row = 0; row < lstQueries_->count(); ++row)
    questions.push_back(lstQueries_->item(row)->text().toStdString());
  // CompleteQuestion sees only the listed questions in list order, so found is a list row.
  const std::optional<size_t> found = CompleteQuestion(questions, text.toStdString());
  if (!found) {
    // With no match, no row is current or selected, so Enter then opens nothing.
    lstQueries_->setCurrentRow(-1);
    lstQueries_->clearSelection();
    return;
  }
  lstQueries_->setCurrentRow(static_cast<int>(*found));
  const QString whole = lstQueries_->currentItem()->text();
  txtQuery_->setText(whole);
  // The completed part stays selected and the caret stays behind what was typed.
  txtQuery_->setSelection(whole.size(), -(whole.size() - text.size()));
}

void frmQA::OpenSelected() {
  QListWidgetItem* item = lstQueries_->currentItem();
  // A row that is current but not selected, as after no match, opens nothing.
  if (!item || !item->isSelected()) return;
  const size_t index = item->data(Qt::UserRole).toULongLong();
  // The stored index is checked against topics_ before use.
  if (index < topics_.size()) emit TopicChosen(Text(topics_[index].page));
}

void frmQA::EditTopic(QListWidgetItem* item) {
  const size_t index = item->data(Qt::UserRole).toULongLong();
  if (index >= topics_.size()) return;
  HelpTopic& topic = topics_[index];
  Host& host = state_.GetHost();
  bool ok = false;
  const std::string question = host.InputBox("Question is?", "", topic.question, &ok);
  // Cancelling either box leaves the topic as it was; the page is asked for only after the
  // question is accepted.
  if (!ok) return;
  const std::string page = host.InputBox("Webpage is?", "", topic.page, &ok);
  if (!ok) return;
  // Kept for as long as the window is open; the index file is never rewritten.
  topic.question = question;
  topic.page = page;
  item->setText(Text(question));
}

// Esc leaves the help contents as "Done" does, wherever the focus is inside.
void frmQA::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    SlideOff();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmQA::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtQuery_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter is swallowed here, so the box never sees it.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      OpenSelected();
      return true;
    }
    // Every other key sets type-ahead for the edit it causes: off for Backspace and Delete, back
    // on for anything else.
    typeAhead_ = key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete;
  }
  if (watched == lstQueries_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Shift with a right press edits only a selected row. The press is swallowed even off a row or
    // on an unselected row, so it never changes the selection.
    if (mouse->button() == Qt::RightButton && (mouse->modifiers() & Qt::ShiftModifier)) {
      QListWidgetItem* item = lstQueries_->itemAt(mouse->position().toPoint());
      if (item && item->isSelected()) EditTopic(item);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QRect frmQA::WorkArea() const { return WorkAreaOf(mainWindow_); }

void frmQA::PlaceBesideMainWindow(const QRect& avoid) {
  if (mainWindow_)
    setGeometry(PlaceBeside(mainWindow_->frameGeometry(), size(), WorkArea(), avoid));
}

void frmQA::SlideOff() {
  if (isVisible()) {
    state_.windowAnimation = true;
    // The window is disabled during the slide, so its controls take no input while events are
    // pumped.
    setEnabled(false);
    // The slide ends when the window's right edge reaches the work area's left edge.
    const int gone = WorkArea().left() - width();
    while (x() > gone && !state_.shuttingDown) {
      move(std::max(gone, x() - kSlideStep), y());
      // Each 5-pixel step runs pending events through the host instead of waiting, so the speed
      // follows the event loop. A shutdown stops it where it is.
      state_.GetHost().DoEvents();
    }
    hide();
    setEnabled(true);
    state_.windowAnimation = false;
  }
  // These lines run even when the window was already hidden, so the call still re-enables the main
  // window unless a dialog holds it, and it ends the owner link.
  if (mainWindow_ && !IsDisabledByDialog(*mainWindow_)) mainWindow_->setEnabled(true);
  ReleaseOwner(*this);
}

void frmQA::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, shown_);
}

void frmQA::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && windowHandle()) {
    windowHandle()->startSystemMove();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace zd
