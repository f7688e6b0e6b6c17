/*
 * Builds and runs the sound scheme dialog: a frameless window with a tree of the named events, a
 * combo of .wav names that shows but refuses typing, a file picker, a test button, and OK and
 * Cancel. Tree selection and file choices go to the SoundSchemeEditor, which holds every change
 * until OK calls Save; Cancel drops the copy. Every close passes through done, which stops a test
 * sound still playing. Buttons take their colours from the window's palette and are dressed again
 * whenever the palette changes.
 */
#include "sound/frmSoundScheme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>

#include "shell/modMessages.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"

namespace zd {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

cGlCb* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new cGlCb(parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  // Strong focus lets the buttons be reached with Tab as well as by clicking.
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

// The window's own colours on a button: it follows the owner's skin like the rest.
void DressButton(cGlCb& button, const QPalette& colours) {
  button.SetColourBackColour(ValueFromColour(colours.color(QPalette::Button)));
  button.SetColourTextStdColour(ValueFromColour(colours.color(QPalette::ButtonText)));
  button.SetColourTextOverColour(ValueFromColour(colours.color(QPalette::Highlight)));
  button.SetColourHighlight(ValueFromColour(colours.color(QPalette::Light)));
  button.SetColourLowLight(ValueFromColour(colours.color(QPalette::Dark)));
  button.ForceRedraw();
}

}  // namespace

frmSoundScheme::frmSoundScheme(AppState& state, SoundEngine& engine, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      state_(state),
      engine_(engine),
      editor_(engine) {
  // Played through the host while the window is still being built.
  state_.GetHost().PlaySoundEvent(kSoundEventShowWindow);
  setObjectName("frmSoundScheme");
  setWindowTitle("Sound scheme");

  tvwSounds_ = new QTreeWidget(this);
  tvwSounds_->setObjectName("tvwSounds");
  tvwSounds_->setHeaderHidden(true);
  tvwSounds_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lblFilename_ = new QLabel("Filename:", this);
  lblFilename_->setObjectName("lblFilename");
  cmbFilename_ = new QComboBox(this);
  cmbFilename_->setObjectName("cmbFilename");
  // Editable only so that it can show a path that is not in the list; typing is refused.
  cmbFilename_->setEditable(true);
  cmbFilename_->lineEdit()->setReadOnly(true);
  cmbFilename_->setInsertPolicy(QComboBox::NoInsert);
  cmbFilename_->setMinimumWidth(280);
  cGlCbSelect_ = MakeButton(this, "cGlCbSelect", "...");
  cGlCbSoundTest_ = MakeButton(this, "cGlCbSoundTest", QString::fromUtf8("\u25B6"));
  cGlCbOK_ = MakeButton(this, "cGlCbOK", "OK");
  cGlCbCancel_ = MakeButton(this, "cGlCbCancel", "Cancel");

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(lblFilename_);
  fileRow->addWidget(cmbFilename_, 1);
  fileRow->addWidget(cGlCbSelect_);
  fileRow->addWidget(cGlCbSoundTest_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(cGlCbOK_);
  buttonRow->addWidget(cGlCbCancel_);
  // The two small buttons stay small beside the file's name.
  for (cGlCb* small : {cGlCbSelect_, cGlCbSoundTest_}) small->setFixedSize(36, 23);
  // OK and Cancel keep their natural size instead of stretching with the row.
  for (cGlCb* wide : {cGlCbOK_, cGlCbCancel_}) wide->setFixedSize(wide->sizeHint());
  DressButtons();
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setVerticalSpacing(8);
  layout->addWidget(tvwSounds_, 0, 0);
  layout->addLayout(fileRow, 1, 0);
  layout->addLayout(buttonRow, 2, 0);

  // The tree must hold its rows before sizeHintForRow below can measure one.
  BuildTree();
  // Tall enough for every event without scrolling; the events' rows are as tall as their
  // picture.
  const int rowHeight =
      std::max(tvwSounds_->sizeHintForRow(0), style()->pixelMetric(QStyle::PM_SmallIconSize) + 3);
  // Room for the root row plus the ten event rows, and the frame on both sides.
  tvwSounds_->setMinimumHeight(rowHeight * (kNamedSoundEvents + 1) + 2 * tvwSounds_->frameWidth());
  // Filled before ShowSelection sets the edit text, since FillFileList only keeps whatever text is
  // already shown.
  FillFileList();
  // Connected only after BuildTree has made the root current, so that setup does not reach
  // OnTreeSelection.
  connect(tvwSounds_, &QTreeWidget::itemSelectionChanged, this, &frmSoundScheme::OnTreeSelection);
  connect(cmbFilename_, &QComboBox::activated, this, &frmSoundScheme::OnListChoice);
  connect(cGlCbSelect_, &cGlCb::Click, this, &frmSoundScheme::OnSelect);
  connect(cGlCbSoundTest_, &cGlCb::Click, this, &frmSoundScheme::OnSoundTest);
  connect(cGlCbOK_, &cGlCb::Click, this, &frmSoundScheme::OnOk);
  connect(cGlCbCancel_, &cGlCb::Click, this, &frmSoundScheme::reject);
  // Starts with the root selected, which disables the file controls.
  ShowSelection();

  adjustSize();
  // Centred on the owner's screen, or on the primary screen when there is no owner.
  if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void frmSoundScheme::ShowSoundScheme(AppState& state, SoundEngine& engine, QWidget* owner,
                                     const QPalette* colours) {
  // A window on the stack, run modally; the editor and any unsaved changes go away when this
  // returns.
  frmSoundScheme window(state, engine, owner);
  // Set before exec, so the palette change reaches changeEvent and the buttons are dressed in the
  // skin's colours.
  if (colours) window.setPalette(*colours);
  window.exec();
}

void frmSoundScheme::BuildTree() {
  const QIcon picture = style()->standardIcon(QStyle::SP_MediaVolume);
  auto* root = new QTreeWidgetItem(tvwSounds_, QStringList("Sound events"));
  // The root carries -1 so that selecting it clears the editor's selection.
  root->setData(0, Qt::UserRole, kNoEventSelected);
  for (int event = 0; event < kNamedSoundEvents; ++event) {
    auto* item = new QTreeWidgetItem(root, QStringList(kSoundEventNames[event]));
    item->setIcon(0, picture);
    item->setData(0, Qt::UserRole, event);
  }
  root->setExpanded(true);
  tvwSounds_->setCurrentItem(root);
}

void frmSoundScheme::FillFileList() {
  // Signals are blocked so clearing and refilling does not fire activated; the shown text is put
  // back afterwards because clearing and adding items can change it.
  QSignalBlocker quiet(cmbFilename_);
  const QString shown = cmbFilename_->currentText();
  cmbFilename_->clear();
  for (const std::string& name : editor_.WavFiles()) cmbFilename_->addItem(Text(name));
  cmbFilename_->setEditText(shown);
}

void frmSoundScheme::ShowSelection() {
  const bool event = editor_.EventSelected();
  // The file controls work only for an event; at the root they are disabled and the last path
  // stays visible.
  cmbFilename_->setEnabled(event);
  cGlCbSelect_->setEnabled(event);
  cGlCbSoundTest_->setEnabled(event);
  if (event) cmbFilename_->setEditText(Text(editor_.SelectedPath()));
}

void frmSoundScheme::OnTreeSelection() {
  QTreeWidgetItem* item = tvwSounds_->currentItem();
  // No current item counts as the root.
  editor_.Select(item ? item->data(0, Qt::UserRole).toInt() : kNoEventSelected);
  ShowSelection();
}

void frmSoundScheme::OnListChoice(int index) {
  if (index < 0) return;
  editor_.ChooseListEntry(cmbFilename_->itemText(index).toStdString());
  // Shows the full stored path, i.e. the current folder followed by the chosen name, rather than
  // the bare list entry.
  cmbFilename_->setEditText(Text(editor_.SelectedPath()));
}

void frmSoundScheme::OnSelect() {
  // The filter holds description and pattern pairs separated by '|'; the dialog starts in the
  // list's current folder.
  std::string path = state_.GetHost().FileDialog(
      {"Select wave file", "Waveaudio files (*.wav)|*.wav|All files (*.*)|*.*|",
       editor_.CurrentFolder(), false});
  // An empty answer leaves the event and the list unchanged.
  if (path.empty()) return;
  editor_.ChooseFile(path);
  cmbFilename_->setEditText(Text(path));
  // ChooseFile may have moved the current folder, so the list is read again; the path is set first
  // so FillFileList keeps showing it.
  FillFileList();
}

// Plays the working copy's path even before OK, so a choice can be heard before it is saved.
void frmSoundScheme::OnSoundTest() { engine_.PlayFile(editor_.SelectedPath()); }

void frmSoundScheme::OnOk() {
  // A failed write is reported and the window stays open with the user's changes.
  if (RunStep(state_, "frmSoundScheme.cGlCbOK_Click", [&] { editor_.Save(state_, engine_); }))
    accept();
}

void frmSoundScheme::done(int result) {
  // OK, Cancel and Escape all end here, so a test sound never outlives the window.
  engine_.PurgeSound();
  QDialog::done(result);
}

void frmSoundScheme::DressButtons() {
  for (cGlCb* button : {cGlCbSelect_, cGlCbSoundTest_, cGlCbOK_, cGlCbCancel_})
    DressButton(*button, palette());
}

void frmSoundScheme::changeEvent(QEvent* event) {
  // Redressing happens before the base handler passes the event on.
  if (event->type() == QEvent::PaletteChange) DressButtons();
  QDialog::changeEvent(event);
}

void frmSoundScheme::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Without a title bar the window needs an edge of its own to stand out from what is behind.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  // The rectangle is shrunk by one pixel so its right and bottom lines fall inside the window.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmSoundScheme::mousePressEvent(QMouseEvent* event) {
  // No title bar: the background drags the window.
  if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
  QDialog::mousePressEvent(event);
}

}  // namespace zd
