/*
 * Shows the program's questions, dialogs, timed notices and status line through Qt widgets.
 * Message boxes take a style number: its button and icon bits are turned into Qt buttons and an
 * icon, and the button pressed is turned back into a number through one shared table. Every dialog
 * goes through Dress before it runs, so each one uses Qt's own drawing and the palette callback.
 * The status label switches between short-lived text and a resting text, with a counter deciding
 * which timer may restore it. SetBusy calls nest through busyDepth_, and only the outermost one
 * installs the application-wide Esc watcher.
 */
#include "app/QtHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "app/frmTimedMessage.h"
#include "shell/modDialogFilter.h"
#include "shell/modMessages.h"
#include "skin/modSkinFonts.h"
#include "widgets/modSystemColours.h"

namespace zd {

namespace {

// Ends `loop` when the watched window closes or hides.
class WindowCloseWatcher : public QObject {
 public:
  // Holds the loop only by reference, so the loop must outlive the watcher. WaitUntilWindowCloses
  // builds the loop first, so the watcher is destroyed first.
  explicit WindowCloseWatcher(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A hide counts as a close. The event is never consumed, so the window still handles it.
    if (event->type() == QEvent::Close || event->type() == QEvent::Hide) loop_.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

// Only CRLF pairs are changed: "a\r\nb" becomes "a\nb", while a lone "\r" stays as it is.
QString Text(const std::string& text) {
  QString converted = QString::fromStdString(text);
  converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return converted;
}

struct ButtonResult {
  QMessageBox::StandardButton button;
  int result;
};

// Read in both directions: MessageBoxResult maps a button to an answer and MessageBoxButton maps
// an answer to a button. Abort, Retry and Ignore carry the literal answers 3, 4 and 5.
constexpr ButtonResult kButtonResults[] = {
    {QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}, {QMessageBox::Abort, 3},
    {QMessageBox::Retry, 4},  {QMessageBox::Ignore, 5},         {QMessageBox::Yes, kIdYes},
    {QMessageBox::No, kIdNo},
};

}  // namespace

void ApplyMessageBoxStyle(QMessageBox& box, int style) {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  // The escape button is the answer given when the box is closed without a button. For example,
  // kMbYesNo gives Yes and No with No on escape. Any unlisted value gets Ok alone, with Ok on
  // escape.
  switch (style & kMbButtonMask) {
    case kMbOkCancel:
      buttons = QMessageBox::Ok | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case 2:
      buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
      escape = QMessageBox::Abort;
      break;
    case kMbYesNoCancel:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case kMbYesNo:
      buttons = QMessageBox::Yes | QMessageBox::No;
      escape = QMessageBox::No;
      break;
    case 5:
      buttons = QMessageBox::Retry | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    default:
      buttons = QMessageBox::Ok;
      break;
  }
  box.setStandardButtons(buttons);
  box.setEscapeButton(escape);
  // The icon bits are read apart from the button bits, so kMbYesNo | kMbQuestion gives Yes/No with
  // the Question icon. A zero or unknown icon value shows no icon.
  switch (style & kMbIconMask) {
    case kMbCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    case kMbQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case kMbExclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case kMbInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
}

// Tries the clicked button first, then the escape button, then Ok when there is no escape button.
// Only when none of these is in the table does it answer kIdCancel.
int MessageBoxResult(QMessageBox& box) {
  QAbstractButton* clicked = box.clickedButton();
  const QMessageBox::StandardButton button =
      clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
  for (const ButtonResult& entry : kButtonResults)
    if (entry.button == button) return entry.result;
  // Closed without a button: the escape button's answer.
  QAbstractButton* escape = box.escapeButton();
  const QMessageBox::StandardButton fallback =
      escape ? box.standardButton(escape) : QMessageBox::Ok;
  for (const ButtonResult& entry : kButtonResults)
    if (entry.button == fallback) return entry.result;
  return kIdCancel;
}

QAbstractButton* MessageBoxButton(QMessageBox& box, int result) {
  // The first entry with a matching answer wins. It yields nullptr when the answer is not in the
  // table or the box lacks that button.
  for (const ButtonResult& entry : kButtonResults)
    if (entry.result == result) return box.button(entry.button);
  return nullptr;
}

// Returns true when the window has been destroyed or hidden by the end, and false when the timeout
// ended the wait while it was still visible. A negative timeout waits without limit. The QPointer
// notices if the window is destroyed during exec.
bool WaitUntilWindowCloses(QWidget* window, int timeoutMs) {
  QPointer<QWidget> watched = window;
  auto closed = [&watched] { return !watched || !watched->isVisible(); };
  if (closed()) return true;
  QEventLoop wait;
  WindowCloseWatcher watcher(wait);
  watched->installEventFilter(&watcher);
  QObject::connect(watched, &QObject::destroyed, &wait, &QEventLoop::quit);
  if (timeoutMs >= 0) QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
  wait.exec();
  // The filter is removed only from a window that still exists.
  if (watched) watched->removeEventFilter(&watcher);
  return closed();
}

// Esc pressed anywhere in the program while it is busy asks the work under way to stop; the
// key goes no further, so that it closes no window meanwhile.
class QtHost::EscapeWatcher : public QObject {
 public:
  // Installs itself on the whole application at construction. Destroying the watcher takes the
  // filter away again, which is how SetBusy ends it.
  explicit EscapeWatcher(bool& stopRequested) : stopRequested_(stopRequested) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      stopRequested_ = true;
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool& stopRequested_;
};

QtHost::QtHost() = default;

// Undoes every unmatched SetBusy(true), so each override cursor it pushed is popped and the
// watcher goes.
QtHost::~QtHost() {
  while (busyDepth_ > 0) SetBusy(false);
}

void QtHost::EndAllQuestions() {
  // Set before the boxes are rejected, so a caller that asks again after its box closes gets
  // SilentHost's answer instead of a new window.
  questionsEnded_ = true;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) box->reject();
}

int QtHost::MessageBox(const std::string& text, int style, const std::string& title) {
  if (questionsEnded_) return SilentHost().MessageBox(text, style, title);
  QMessageBox box(owner_);
  Dress(box);
  box.setWindowTitle(Text(title.empty() ? kProgramTitle : title));
  box.setText(Text(text));
  ApplyMessageBoxStyle(box, style);
  RunMessageBox(box);
  return MessageBoxResult(box);
}

void QtHost::RunMessageBox(QMessageBox& box) { box.exec(); }

// The desktop's own dialogs draw in their own colours, so the program uses Qt's, which take
// the palette.
void QtHost::Dress(QWidget& dialog) const {
  // Native dialogs are turned off only for the file, colour and font kinds. The palette is applied
  // to any dialog, but only when a callback has been set.
  if (auto* files = qobject_cast<QFileDialog*>(&dialog))
    files->setOption(QFileDialog::DontUseNativeDialog);
  else if (auto* colours = qobject_cast<QColorDialog*>(&dialog))
    colours->setOption(QColorDialog::DontUseNativeDialog);
  else if (auto* fonts = qobject_cast<QFontDialog*>(&dialog))
    fonts->setOption(QFontDialog::DontUseNativeDialog);
  if (dialogPalette_) dialog.setPalette(dialogPalette_());
}

std::string QtHost::InputBox(const std::string& prompt, const std::string& title,
                             const std::string& initial, bool* accepted) {
  QInputDialog dialog(owner_);
  Dress(dialog);
  dialog.setWindowTitle(Text(title.empty() ? kProgramTitle : title));
  dialog.setLabelText(Text(prompt));
  dialog.setTextValue(Text(initial));
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (accepted) *accepted = ok;
  // A cancel returns the initial text, not an empty string. `accepted` may be null.
  return ok ? dialog.textValue().toStdString() : initial;
}

std::string QtHost::FileDialog(const FileDialogRequest& request) {
  // The caller's filter string goes through ConvertDialogFilter before Qt reads it.
  const QString filter = QString::fromStdString(ConvertDialogFilter(request.filter));
  const QString folder = QString::fromStdString(request.initialFolder);
  const QString title = Text(request.title);
  QFileDialog dialog(owner_, title, folder, filter);
  Dress(dialog);
  // Save mode accepts names that do not exist yet and adds defaultSuffix when one is given. Open
  // mode takes only an existing file.
  if (request.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(Text(request.defaultSuffix));
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return dialog.selectedFiles().front().toStdString();
}

bool QtHost::ColourDialog(uint32_t& colour) {
  QColorDialog dialog(ColourFromValue(colour), owner_);
  dialog.setObjectName("ColourDialog");
  Dress(dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  // `colour` is written only on acceptance, so a cancel leaves it as it was.
  colour = ValueFromColour(dialog.selectedColor());
  return true;
}

bool QtHost::FontDialog(DialogFont& font) {
  QFontDialog dialog(FontOf(font), owner_);
  dialog.setObjectName("FontDialog");
  Dress(dialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  font = DialogFontOf(dialog.selectedFont());
  return true;
}

std::string QtHost::BrowseForFolder(const std::string& title, const std::string& startFolder) {
  QFileDialog dialog(owner_, Text(title), Text(startFolder));
  dialog.setObjectName("FolderDialog");
  Dress(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  QString folder = dialog.selectedFiles().front();
  if (folder.isEmpty()) return "";
  // The result always ends in '/': "/home/roms" becomes "/home/roms/".
  if (!folder.endsWith('/')) folder += '/';
  return folder.toStdString();
}

QPointer<frmTimedMessage> QtHost::OpenTimedMessage(const std::string& text) {
  // The notice sound is played by the caller (zd::ShowTimedMessage), so it plays once.
  // A notice that has closed but is not deleted yet cannot show another: open a new one.
  if (!timedMessage_ || !timedMessage_->IsOpen()) {
    timedMessage_ =
        new frmTimedMessage(owner_, timedMessagePicture_ ? timedMessagePicture_() : QImage());
    // Whoever waits for it or not, a closed notice goes.
    QObject::connect(timedMessage_, &frmTimedMessage::Closed, timedMessage_, &QObject::deleteLater);
    timedMessage_->show();
  }
  // Only one notice at a time: a second one takes over the open window.
  timedMessage_->SetMessage(QString::fromStdString(text));
  // A QPointer is returned because the notice deletes itself later once it closes.
  return timedMessage_;
}

void QtHost::ShowTimedMessage(const std::string& text) {
  QPointer<frmTimedMessage> window = OpenTimedMessage(text);
  // Blocks only when a notice is actually open; ShowTimedNotice returns at once.
  if (window && window->IsOpen()) WaitUntilWindowCloses(window);
}

void QtHost::ShowTimedNotice(const std::string& text) { OpenTimedMessage(text); }

void QtHost::SetStatusLabel(QLabel* label) { statusLabel_ = label; }

frmTimedMessage* QtHost::TimedMessageWindow() const { return timedMessage_.data(); }

// The text stands for kStatusStandsMs, after which the resting text comes back. The counter lets
// only the newest call restore it: SetStatus("A") takes count 1, and if SetStatus("B") takes 2
// first, A's timer sees 1 != 2 and does nothing.
void QtHost::SetStatus(const std::string& text) {
  if (!statusLabel_) return;
  statusLabel_->setText(QString::fromStdString(text));
  statusStanding_ = true;
  const int count = ++statusCount_;
  // The timer belongs to the label, so it never fires after the label is gone.
  QTimer::singleShot(kStatusStandsMs, statusLabel_.data(), [this, count] {
    if (count != statusCount_) return;
    statusStanding_ = false;
    if (statusLabel_ && !restingStatus_.isEmpty()) statusLabel_->setText(restingStatus_);
  });
}

void QtHost::SetEndStatus(const std::string& text) {
  if (!statusLabel_) return;
  statusLabel_->setText(QString::fromStdString(text));
  // Not standing, so a SetRestingStatus call that arrives meanwhile shows its text at once.
  statusStanding_ = false;
  // The place is set while the list fills, before this word; it shows once events run.
  const int count = ++statusCount_;
  QTimer::singleShot(0, statusLabel_.data(), [this, count] {
    if (count == statusCount_ && statusLabel_ && !restingStatus_.isEmpty())
      statusLabel_->setText(restingStatus_);
  });
}

void QtHost::SetRestingStatus(const std::string& text) {
  restingStatus_ = QString::fromStdString(text);
  // While a short-lived text stands, the new resting text waits for that text's timer.
  if (statusLabel_ && !statusStanding_) statusLabel_->setText(restingStatus_);
}

void QtHost::DoEvents() { QCoreApplication::processEvents(); }

// Every busy call pushes an override cursor, and only the outermost one clears the stop flag and
// creates the watcher. For example, true, true, false leaves depth 1 with Esc still watched. A
// false at depth 0 is ignored, so the cursor stack is never popped too far.
void QtHost::SetBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (busyDepth_ == 0) {
      stopRequested_ = false;
      escapeWatcher_ = std::make_unique<EscapeWatcher>(stopRequested_);
    }
    ++busyDepth_;
  } else if (busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    if (--busyDepth_ == 0) escapeWatcher_.reset();
  }
}

void QtHost::PlaySoundEvent(int event) {
  // The sound and page callbacks are optional; unset, these calls do nothing.
  if (soundPlayer_) soundPlayer_(event);
}

void QtHost::ShowPage(const std::string& address) {
  if (pageViewer_) pageViewer_(address);
}

void QtHost::OpenWithShell(const std::string& address) {
  // fromUserInput also turns a plain path or host name into a URL.
  QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

void QtHost::SetMainWindowEnabled(bool enabled) {
  if (owner_) owner_->setEnabled(enabled);
}

}  // namespace zd
