/*
 * Bridges PadReader into the Qt program. A timer calls Tick, which pauses the reader while mayRead
 * says no and otherwise reads and passes each event to Deliver. Notices, plug changes and button
 * names go out at once. Steps and commands are queued to run after the read, as key presses to a
 * window in front of the main window, or otherwise to mainStep and mainCommand.
 */
#include "controller/clsPadInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <chrono>

namespace zd {

namespace {

int64_t NowMs() {
  using namespace std::chrono;
  // A steady clock, so repeat timing does not jump when the system time is changed.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The key a person would press in a menu or message box for a step or command; 0 for none.
int KeyOf(const PadEvent& event) {
  if (event.kind == PadEvent::Kind::kStep) {
    switch (event.direction) {
      case PadDirection::kUp:
        return Qt::Key_Up;
      case PadDirection::kDown:
        return Qt::Key_Down;
      case PadDirection::kLeft:
        return Qt::Key_Left;
      case PadDirection::kRight:
        return Qt::Key_Right;
    }
  }
  // Any kind other than a step is looked up by its command; a command without a key, kNone among
  // them, gives 0 and no key is sent.
  switch (event.command) {
    case PadCommand::kPageUp:
      return Qt::Key_PageUp;
    case PadCommand::kPageDown:
      return Qt::Key_PageDown;
    case PadCommand::kAccept:
      return Qt::Key_Return;
    case PadCommand::kBack:
      return Qt::Key_Escape;
    default:
      return 0;
  }
}

}  // namespace

// sendEvent is synchronous, so the target has handled both press and release before PressKey
// returns.
void clsPadInput::PressKey(QWidget& target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &release);
}

clsPadInput::clsPadInput(std::string programFolder, QObject* parent)
    : QObject(parent), programFolder_(std::move(programFolder)) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &clsPadInput::Tick);
}

clsPadInput::~clsPadInput() = default;

void clsPadInput::Start() {
  if (reader_) return;
  // The reader is kept only once it has started, so Running stays false after a failed Start and a
  // later Start tries again.
  auto reader = std::make_unique<PadReader>(programFolder_);
  if (!reader->Start()) {
    if (notice) notice("Game controllers cannot be read: " + reader->StartError());
    return;
  }
  reader_ = std::move(reader);
  timer_.start(kFrameMs);
}

void clsPadInput::Stop() {
  timer_.stop();
  reader_.reset();
  emit padsChanged();
}

std::vector<std::string> clsPadInput::ConnectedNames() const {
  return reader_ ? reader_->ConnectedNames() : std::vector<std::string>{};
}

void clsPadInput::Tick() {
  if (!reader_) return;
  if (mayRead && !mayRead()) {
    // Pauses only on the first idle tick, so padsChanged fires once and not on every tick.
    if (!reader_->Paused()) {
      reader_->Pause();
      emit padsChanged();
    }
    timer_.setInterval(kIdleMs);
    return;
  }
  reader_->Resume();
  for (const PadEvent& event : reader_->Read(NowMs())) Deliver(event);
  timer_.setInterval(reader_->AnyConnected() ? kFrameMs : kIdleMs);
}

QWidget* clsPadInput::WindowInFront() const {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* active = QApplication::activeWindow();
  // The main window itself, or no active window of this program, gives null, and the event goes to
  // the main window's handlers.
  return active && active != mainWindow ? active : nullptr;
}

void clsPadInput::Deliver(const PadEvent& event) {
  switch (event.kind) {
    case PadEvent::Kind::kNotice:
      if (notice) notice(event.text);
      return;
    case PadEvent::Kind::kPadsChanged:
      emit padsChanged();
      return;
    case PadEvent::Kind::kButton:
      emit buttonPressed(QString::fromStdString(event.text), PadButtonName(event.button));
      return;
    case PadEvent::Kind::kStep:
    case PadEvent::Kind::kCommand:
      break;
  }
  // After the read: what a command opens runs its own loop, in which reading goes on.
  QTimer::singleShot(0, this, [this, event] {
    if (QWidget* front = WindowInFront()) {
      // While the button test window is in front, steps and commands are dropped; it only gets the
      // kButton names.
      if (front == buttonTestWindow_) return;
      if (const int key = KeyOf(event)) {
        // The focused child gets the key, so a list or button in the dialog reacts as if the key
        // were typed.
        QWidget* focus = front->focusWidget();
        PressKey(focus ? *focus : *front, key);
      }
      return;
    }
    if (!mainWindow || !mainWindow->isVisible() || !mainWindow->isEnabled()) return;
    if (event.kind == PadEvent::Kind::kStep) {
      if (mainStep) mainStep(event.direction);
    } else if (mainCommand) {
      mainCommand(event.command);
    }
  });
}

}  // namespace zd
