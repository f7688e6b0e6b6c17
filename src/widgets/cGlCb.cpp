/*
 * Implements the custom push button: setters store a value and usually call ForceRedraw, which
 * renders the current state into an off-screen pixmap through DrawBevel, while paintEvent only
 * copies that pixmap to the screen. Mouse, key and focus handlers keep state_ (bit 0 over, bit 1
 * pressed) and captured_ in step, redraw on each change and emit the Click and Mouse signals.
 * LoadProperties clears ready_ so the setters it calls skip drawing, then draws once at the end.
 * SaveProperties writes pictures when present and other values only when they differ from the
 * defaults LoadProperties falls back to.
 */
#include "widgets/cGlCb.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shell/Host.h"
#include "widgets/modSystemColours.h"

namespace zd {

namespace {

// Pause in milliseconds between the looks shown for a key press; the event handler sleeps on the
// GUI thread, so no events are processed meanwhile.
constexpr int kKeyFeedbackMs = 50;

// Rounds halves to even, as the button's layout always has.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Maps one Qt button to the 1/2/4 code the mouse signals carry; any other button, NoButton
// included, gives 0.
int ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// Shift, Control and Alt as bits 1, 2 and 4; e.g. Ctrl+Alt gives 2 | 4 = 6. Other modifiers are
// dropped.
int ShiftNumber(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// Skins name the caption glyphs of the Windows symbol font; they are drawn as the Unicode
// symbols that look the same.
QString SymbolFontText(const QString& text) {
  QString mapped;
  // Each listed character becomes one symbol and any other character passes through, so mixed
  // captions keep their letters.
  for (QChar c : text) {
    switch (c.unicode()) {
      case '0':
        mapped += QChar(0x2212);
        break;  // minimise: a bar
      case '1':
        mapped += QChar(0x25A1);
        break;  // maximise
      case '2':
        mapped += QChar(0x2750);
        break;  // restore
      case 'r':
        mapped += QChar(0x2715);
        break;  // close
      case '3':
        mapped += QChar(0x25C0);
        break;  // left
      case '4':
        mapped += QChar(0x25B6);
        break;  // play / right
      case '5':
        mapped += QChar(0x25B2);
        break;  // up
      case '6':
        mapped += QChar(0x25BC);
        break;  // down
      default:
        mapped += c;
        break;
    }
  }
  return mapped;
}

// Compared ignoring case, so any capitalisation of the family selects the symbol mapping in
// DrawCaption.
bool IsSymbolFont(const QFont& font) {
  return font.family().compare("Marlett", Qt::CaseInsensitive) == 0;
}

// Returns a copy with each colour channel multiplied by factor and rounded, alpha kept; pixels
// whose colour equals the ignore colour are left exact.
QImage Derived(const QImage& picture, uint32_t ignoreBgr, float factor) {
  // Converting to ARGB32 first lets every row be read as 32-bit words below, whatever the source
  // format.
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  // The stored colour is 0x00BBGGRR; pixels here are 0xAARRGGBB.
  const uint32_t ignoreRgb =
      ((ignoreBgr & 0xFF) << 16) | (ignoreBgr & 0xFF00) | ((ignoreBgr >> 16) & 0xFF);
  // Values above 254 are stored as 255; e.g. a channel of 220 at factor 1.2 gives 264, stored as
  // 255, while 200 at 0.9 gives 180.
  auto scale = [factor](uint32_t channel) {
    int value = static_cast<int>(std::nearbyint(static_cast<float>(channel) * factor));
    return static_cast<uint32_t>(value > 254 ? 255 : value);
  };
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const uint32_t pixel = line[x];
      // Only the colour bits are compared, so the pixel's alpha does not affect the ignore test.
      if ((pixel & 0x00FFFFFF) == ignoreRgb) continue;
      line[x] = (pixel & 0xFF000000) | (scale((pixel >> 16) & 0xFF) << 16) |
                (scale((pixel >> 8) & 0xFF) << 8) | scale(pixel & 0xFF);
    }
  }
  return image;
}

}  // namespace

cGlCb::cGlCb(QWidget* parent) : QWidget(parent) {
  // Mouse tracking lets moves without a held button reach HandleMove, which drives the hover look.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills the widget or copies the buffer itself, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The caption starts in the parent's font, the same fallback LoadProperties and SaveProperties
  // use for CaptionFont.
  captionFont_ = parent ? parent->font() : font();
  // Pushes the default back colour into the palette's Window role; the redraw it asks for is
  // skipped while the widget has no size.
  SetColourBackColour(backColour_);
}

cGlCb::~cGlCb() = default;

// 75 by 23 pixels when the layout has nothing better.
QSize cGlCb::sizeHint() const { return QSize(75, 23); }

// Draws into the buffer only; the update DrawBevel queues shows it on the next paint, and nothing
// is drawn while ready_ is false.
void cGlCb::ForceRedraw() { DrawBevel(state_); }

void cGlCb::SetPicture(std::optional<QImage> picture) {
  picture_ = std::move(picture);
  // Resizing here also triggers resizeEvent, which redraws at the new size.
  if (autoSize_) SizeToPicture();
  // The brightened and dimmed copies are derived from the main picture only, so they are rebuilt
  // whenever it changes.
  if (autoDim_) MakeDimmedPictures();
  ForceRedraw();
}

void cGlCb::SetColourBackColour(uint32_t colour) {
  backColour_ = colour;
  QPalette colours = palette();
  // Values with bit 31 set are system colour references, resolved against the application palette
  // at the time of this call.
  colours.setColor(QPalette::Window, ColourFromValue(colour, QApplication::palette()));
  setPalette(colours);
  ForceRedraw();
}

void cGlCb::SetColourTextStdColour(uint32_t colour) {
  textStd_ = colour;
  ForceRedraw();
}

void cGlCb::SetCaption(const QString& caption) {
  caption_ = caption;
  UpdateAccessKey();
  ForceRedraw();
}

void cGlCb::SetUsePictures(bool on) {
  usePictures_ = on;
  ForceRedraw();
}

void cGlCb::SetUseBevels(bool on) {
  useBevels_ = on;
  ForceRedraw();
}

void cGlCb::SetAutoSize(bool on) {
  autoSize_ = on;
  if (on) SizeToPicture();
}

void cGlCb::SetCaptionFont(const QFont& font) {
  captionFont_ = font;
  ForceRedraw();
}

void cGlCb::SetAlwaysDrawBevel(bool on) {
  alwaysDrawBevel_ = on;
  ForceRedraw();
}

void cGlCb::SetAutoDim(bool on) {
  autoDim_ = on;
  brightened_ = QImage();
  dimmed_ = QImage();
  if (on) MakeDimmedPictures();
}

void cGlCb::SetTextPositionV(int position) {
  textPositionV_ = position;
  ForceRedraw();
}

void cGlCb::SetTextPositionH(int position) {
  textPositionH_ = position;
  ForceRedraw();
}

// Gives the parent's background-role colour in the 0x00BBGGRR form; with no parent widget it
// returns false and leaves *colour untouched.
bool cGlCb::ContainerHasBackColor(uint32_t* colour) const {
  const QWidget* container = parentWidget();
  if (!container) return false;
  *colour = ValueFromColour(container->palette().color(container->backgroundRole()));
  return true;
}

// Turning it on saves the own back colour before taking the container's; turning it off restores
// the saved one only if a save has happened, otherwise the current colour stays.
void cGlCb::SetAutoColour(bool on) {
  uint32_t container = 0;
  if (!ContainerHasBackColor(&container)) {
    autoColour_ = false;
    // Switching it off needs no container, so only a request to switch it on is refused.
    if (on) {
      Warn(
          "Sorry, AutoColour can't be changed, because the container doesn't support a BackColor "
          "property!",
          kMbOk | kMbExclamation);
    }
    return;
  }
  if (on) {
    ownBackColour_ = backColour_;
    ownBackColourSaved_ = true;
    SetColourBackColour(container);
  } else if (ownBackColourSaved_) {
    SetColourBackColour(ownBackColour_);
  }
  autoColour_ = on;
}

void cGlCb::Warn(const std::string& text, int style) {
  // A sink set with SetMessageSink receives the text and style flags; the message box below
  // ignores style.
  if (messageSink_) {
    messageSink_(text, style);
    return;
  }
  QMessageBox::warning(window(), kProgramTitle, QString::fromStdString(text));
}

void cGlCb::UpdateAccessKey() {
  accessKey_ = QChar();
  // Only the first '&' counts and the character after it, upper-cased, is the key; e.g. "E&xit"
  // gives X, and a trailing '&' gives none.
  const qsizetype amp = caption_.indexOf('&');
  if (amp >= 0 && amp + 1 < caption_.size()) accessKey_ = caption_.at(amp + 1).toUpper();
  // The old shortcut is deleted before a new one is made, so each caption change leaves at most
  // one Alt shortcut.
  delete accessShortcut_;
  accessShortcut_ = nullptr;
  if (accessKey_.isNull()) return;
  accessShortcut_ = new QShortcut(QKeySequence(QStringLiteral("Alt+") + accessKey_), this);
  // The shortcut only moves focus to the button; it does not click it.
  connect(accessShortcut_, &QShortcut::activated, this,
          [this] { setFocus(Qt::ShortcutFocusReason); });
}

void cGlCb::SizeToPicture() {
  if (!picture_ || picture_->isNull()) return;
  // Two extra pixels leave room for the one-pixel bevel on each side; e.g. a 32×20 picture gives a
  // 34×22 button, or 32×20 without bevels.
  const int frame = useBevels_ ? 2 : 0;
  resize(picture_->width() + frame, picture_->height() + frame);
}

// Dimmed uses factor 0.9 and is shown while pressed; brightened uses 1.2 and is shown on hover,
// both only when AutoDim is on.
void cGlCb::MakeDimmedPictures() {
  if (!picture_) return;
  // The wait cursor covers the per-pixel work; no path returns between setting and restoring it.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (picture_->isNull()) {
    dimmed_ = brightened_ = QImage();
  } else {
    dimmed_ = Derived(*picture_, ignore_, 0.9f);
    brightened_ = Derived(*picture_, ignore_, 1.2f);
  }
  QGuiApplication::restoreOverrideCursor();
}

// ---- drawing -------------------------------------------------------------------------

void cGlCb::DrawBevel(int state) {
  // Skipped while ready_ is false (during LoadProperties) and for an empty widget; the buffer then
  // keeps its last drawing.
  if (!ready_ || width() <= 0 || height() <= 0) return;
  const int w = width();
  const int h = height();
  // Drawing past the buffer's edge is clipped.
  if (buffer_.size() != BufferSize()) buffer_ = QPixmap(BufferSize());
  const QPalette system = QApplication::palette();
  // The background fills the whole buffer first; picture, bevel and caption follow in that order
  // on top of it.
  buffer_.fill(ColourFromValue(backColour_, system));

  // AlwaysDrawBevel gives the rest state the hover look: raised bevel, over picture and over text
  // colour.
  if (state == kRest && alwaysDrawBevel_) state = kOver;
  // These are the rest defaults; the switch overrides them per state, and kPressedAway only sinks
  // the bevel.
  const std::optional<QImage>* chosen = &picture_;
  uint32_t textColour = textStd_;
  int bevel = 0;  // 0 none, 1 raised, 2 sunken
  const QImage* dimImage = picture_ ? &*picture_ : nullptr;
  switch (state) {
    case kOver:
      if (usePictures_ && pictureOver_) chosen = &pictureOver_;
      textColour = textOver_;
      bevel = 1;
      dimImage = &brightened_;
      break;
    case kPressedAway:
      bevel = 2;
      break;
    case kPressedOver:
      if (usePictures_ && pictureDown_) chosen = &pictureDown_;
      textColour = textOver_;
      bevel = 2;
      dimImage = &dimmed_;
      break;
    default:
      break;
  }

  QPainter painter(&buffer_);
  if (chosen->has_value()) {
    const QImage& shown = **chosen;
    if (shown.isNull()) {  // a picture object without an image: background only
      painter.end();
      update();
      return;
    }
    // With AutoDim on, an existing derived copy replaces whatever picture was chosen; at rest
    // dimImage is the main picture itself.
    const QImage& drawn = (autoDim_ && dimImage && !dimImage->isNull()) ? *dimImage : shown;
    // Centred by the chosen picture's size, halves rounding to even; e.g. a 75-wide button and
    // 20-wide picture give 37.5 - 10 = 27.5, drawn at x 28.
    const int x = RoundEven(w / 2.0 - shown.width() / 2.0);
    const int y = RoundEven(h / 2.0 - shown.height() / 2.0);
    painter.drawImage(QPoint(x, y), drawn);
  }
  // Bevels go over the picture so they show on its edges, and under the caption.
  if (useBevels_ && bevel == 1) DrawRaisedBevel(painter);
  if (useBevels_ && bevel == 2) DrawSunkenBevel(painter);
  DrawCaption(painter, textColour);
  painter.end();
  // update queues a paint that copies the buffer; ShowState adds repaint when the look must appear
  // at once.
  update();
}

void cGlCb::DrawRaisedBevel(QPainter& painter) { DrawBevelLines(painter, highlight_, lowLight_); }

void cGlCb::DrawSunkenBevel(QPainter& painter) { DrawBevelLines(painter, lowLight_, highlight_); }

// Left, right, top, bottom.
void cGlCb::DrawBevelLines(QPainter& painter, uint32_t leftTop, uint32_t rightBottom) {
  const int w = width();
  const int h = height();
  const QPalette system = QApplication::palette();
  const QColor light = ColourFromValue(leftTop, system);
  const QColor dark = ColourFromValue(rightBottom, system);
  DrawBevelSide(painter, {0, 0}, {0, h}, light);
  DrawBevelSide(painter, {w - 1, 0}, {w - 1, h}, dark);
  DrawBevelSide(painter, {0, 0}, {w - 1, 0}, light);
  DrawBevelSide(painter, {1, h - 1}, {w, h - 1}, dark);
}

void cGlCb::DrawBevelSide(QPainter& painter, QPoint from, QPoint to, const QColor& colour) {
  // Equal x means a vertical run; any other pair is drawn as a horizontal run at from's y.
  if (from.x() == to.x())
    painter.fillRect(QRect(from.x(), std::min(from.y(), to.y()), 1, std::abs(to.y() - from.y())),
                     colour);
  else
    painter.fillRect(QRect(std::min(from.x(), to.x()), from.y(), std::abs(to.x() - from.x()), 1),
                     colour);
}

// TextPositionH 0 is left, 1 centred, 2 right; TextPositionV 0 top, 1 middle, 2 bottom, 3 centred
// on three quarters of the height. Left and top sit one pixel in, right and bottom leave one
// pixel, and other values fall back to left and top.
void cGlCb::DrawCaption(QPainter& painter, uint32_t textColour) {
  if (caption_.isEmpty()) return;
  QFont font = captionFont_;
  QString text = caption_;
  // Symbol-font captions are mapped to look-alike Unicode symbols and drawn in a common font.
  if (IsSymbolFont(font)) {
    text = SymbolFontText(text);
    font.setFamily(QStringLiteral("DejaVu Sans"));
  }
  painter.setFont(font);
  painter.setPen(ColourFromValue(textColour, QApplication::palette()));
  const QFontMetrics metrics(font);
  const int w = width();
  const int h = height();
  const int textHeight = metrics.height();
  const int textWidth = metrics.horizontalAdvance(text);
  int x = 1;
  // e.g. width 75 and text 30 wide: RoundEven(37.5) is 38, minus 15 gives x 23.
  if (textPositionH_ == 1) x = RoundEven(w / 2.0) - textWidth / 2;
  if (textPositionH_ == 2) x = w - 1 - textWidth;
  int y = 1;
  switch (textPositionV_) {
    case 1:
      // e.g. height 23 and text 16 high: 11.5 - 8 = 3.5, rounded to even gives y 4.
      y = RoundEven(h / 2.0 - textHeight / 2.0);
      break;
    case 2:
      y = RoundEven(h - textHeight - 1.0);
      break;
    case 3:
      y = RoundEven(0.75 * h - textHeight / 2.0 - 1);
      break;
    default:
      break;
  }
  // y is the top of the text box; adding the ascent gives the baseline drawText expects.
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void cGlCb::ShowState(int state) {
  DrawBevel(state);
  // repaint paints at once, which the key feedback needs because the thread sleeps right after.
  repaint();
}

void cGlCb::paintEvent(QPaintEvent*) {
  // The window has grown since the buffer was drawn within it.
  if (!buffer_.isNull() && buffer_.size() != BufferSize()) ForceRedraw();
  QPainter painter(this);
  // No buffer yet, as when drawing was skipped for a zero size or during loading: show the plain
  // back colour.
  if (buffer_.isNull()) {
    painter.fillRect(rect(), ColourFromValue(backColour_, QApplication::palette()));
    return;
  }
  painter.drawPixmap(0, 0, buffer_);
}

// A new size needs a new buffer, which DrawBevel allocates when the size differs.
void cGlCb::resizeEvent(QResizeEvent*) { ForceRedraw(); }

// Drawing may have been skipped while the widget had no size, so it is redone before the first
// show.
void cGlCb::showEvent(QShowEvent*) { ForceRedraw(); }

void cGlCb::changeEvent(QEvent* event) {
  // A new palette may change what the system colour references resolve to.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
    ForceRedraw();
  QWidget::changeEvent(event);
}

// ---- mouse ---------------------------------------------------------------------------

bool cGlCb::Inside(const QPoint& point) const {
  // Inclusive on the far edges, so x == width() counts as inside; the (-1, -1) from leaveEvent is
  // always outside.
  return point.x() >= 0 && point.x() <= width() && point.y() >= 0 && point.y() <= height();
}

void cGlCb::mousePressEvent(QMouseEvent* event) {
  if (!enabled_) return;
  const QPoint at = event->position().toPoint();
  // Any press disarms, so a right press during a left drag cancels the pending click.
  clickArmed_ = false;
  if (event->button() == Qt::LeftButton) {
    pressedHere_ = true;
    // Bit 0 is kept, so a press over the button gives kPressedOver.
    state_ |= 2;
    DrawBevel(state_);
    // The pressed button keeps the pointer, so dragging away and back is seen.
    captured_ = true;
    clickArmed_ = true;
  }
  if (Inside(at))
    emit MouseDown(ButtonNumber(event->button()), ShiftNumber(event->modifiers()), at.x(), at.y());
}

void cGlCb::mouseMoveEvent(QMouseEvent* event) {
  HandleMove(event->position().toPoint(), event->buttons(), event->modifiers());
}

void cGlCb::leaveEvent(QEvent*) {
  // The pointer has gone without a move outside being reported (no button held).
  if (captured_ || (state_ & 1))
    HandleMove(QPoint(-1, -1), QGuiApplication::mouseButtons(),
               QGuiApplication::keyboardModifiers());
}

// Settles the pressed bit from the held buttons, sets the over bit from the position, then over
// the button redraws and emits MouseEnter only on a change, followed by MouseMove; off it emits
// MouseExit and drops to kRest. E.g. pressed (3) and dragged off: MouseExit, rest look, capture
// ends; back in with the left button still held, pressedHere_ restores bit 1 and state 3 returns
// with a fresh MouseEnter.
void cGlCb::HandleMove(const QPoint& at, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers) {
  if (!enabled_) return;
  const bool inside = Inside(at);
  // Outside the button its moves are only seen while it holds the pointer.
  if (!inside && !captured_) return;
  // No button held means any earlier press is over.
  if (buttons == Qt::NoButton) state_ &= ~2;
  // The pressed bit returns only for a drag that began on this button.
  if ((buttons & Qt::LeftButton) && pressedHere_) state_ |= 2;
  // before is taken after the button bits are settled, so only a change of the over bit counts as
  // entering.
  const int before = state_;
  if (inside) {
    state_ |= 1;
  } else {
    state_ &= ~1;
  }
  // Held buttons as the same 1/2/4 bits that ButtonNumber gives for one button.
  int button = 0;
  if (buttons & Qt::LeftButton) button |= 1;
  if (buttons & Qt::RightButton) button |= 2;
  if (buttons & Qt::MiddleButton) button |= 4;
  // A slot connected to these signals may delete the button; the QPointer lets the code stop
  // before touching members afterwards.
  QPointer<cGlCb> alive(this);
  if (state_ & 1) {
    if (state_ != before) {
      DrawBevel(state_);
      captured_ = true;
      emit MouseEnter();
      if (!alive) return;
    }
    emit MouseMove(button, ShiftNumber(modifiers), at.x(), at.y());
  } else {
    // Once capture ends, moves outside return early until the pointer comes back.
    captured_ = false;
    emit MouseExit();
    if (!alive) return;
    state_ = kRest;
    DrawBevel(state_);
  }
}

void cGlCb::mouseReleaseEvent(QMouseEvent* event) {
  if (!enabled_) return;
  const QPoint at = event->position().toPoint();
  const bool left = event->button() == Qt::LeftButton;
  // After a right or left release captured_ is set, so the next move reported outside still
  // reaches HandleMove and emits MouseExit.
  if (event->button() == Qt::RightButton) captured_ = true;
  if (left) {
    // Keeps only the over bit; e.g. 3 becomes 1 (hover look) and 2 becomes 0.
    state_ &= 1;
    DrawBevel(state_);
    captured_ = true;
  }
  QPointer<cGlCb> alive(this);
  // Click needs a left press armed on this button and the pointer still over it at release.
  if (clickArmed_ && (state_ & 1) && pressedHere_) {
    clickArmed_ = false;
    pressedHere_ = false;
    emit Click();
    if (!alive) return;
  }
  if (Inside(at))
    emit MouseUp(ButtonNumber(event->button()), ShiftNumber(event->modifiers()), at.x(), at.y());
  if (!alive) return;
  // Cleared on every release that leaves the button alive, so a later drag cannot re-enter the
  // pressed look.
  pressedHere_ = false;
}

// ---- keyboard and focus --------------------------------------------------------------

void cGlCb::keyPressEvent(QKeyEvent* event) {
  if (!enabled_) return;
  const int key = event->key();
  // Space, Return and Enter click; other keys go to QWidget.
  if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  // Only Space sets lastKey_, so a second Space press before its release is ignored, while Return
  // can click again.
  if (event->isAutoRepeat() || key == lastKey_) return;
  if (key == Qt::Key_Space) {
    // The pointer look is saved and restored after Click, since the key feedback overrides it.
    savedState_ = state_;
    ShowState(kPressedOver);
    lastKey_ = key;
    return;
  }
  // Enter: pressed, then hover, then the click.
  savedState_ = state_;
  // Return and Enter play pressed then hover, each held for the pause, and click at once.
  ShowState(kPressedOver);
  QThread::msleep(kKeyFeedbackMs);
  ShowState(kOver);
  QThread::msleep(kKeyFeedbackMs);
  QPointer<cGlCb> alive(this);
  emit Click();
  if (!alive) return;
  state_ = savedState_;
  DrawBevel(state_);
}

void cGlCb::keyReleaseEvent(QKeyEvent* event) {
  if (!enabled_) return;
  if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
    QWidget::keyReleaseEvent(event);
    return;
  }
  event->accept();
  // A Space release without a matching press, such as one after focus came back, does not click.
  if (lastKey_ != Qt::Key_Space) return;
  // Cleared before the click so the next Space press is accepted.
  lastKey_ = 0;
  ShowState(kOver);
  QThread::msleep(kKeyFeedbackMs);
  QPointer<cGlCb> alive(this);
  emit Click();
  if (!alive) return;
  state_ = savedState_;
  DrawBevel(state_);
}

void cGlCb::focusInEvent(QFocusEvent* event) {
  // Only the font changes here; the underline appears at the next drawing.
  captionFont_.setUnderline(useUnderlineOnFocus_);
  QWidget::focusInEvent(event);
}

void cGlCb::focusOutEvent(QFocusEvent* event) {
  captionFont_.setUnderline(false);
  // A Space released after focus leaves never reaches keyReleaseEvent, so lastKey_ is reset to
  // keep the next Space press working.
  lastKey_ = 0;
  // Redraws only when the underline could have been shown.
  if (useUnderlineOnFocus_) ForceRedraw();
  QWidget::focusOutEvent(event);
}

// ---- persisted properties ------------------------------------------------------------

namespace {

// Absent gives no picture; anything convertible to QImage gives it, even a null image, which then
// stands for an empty picture object.
std::optional<QImage> PictureValue(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  if (value.canConvert<QImage>()) return value.value<QImage>();
  return std::nullopt;
}

uint32_t ColourValue(const QVariant& value, uint32_t fallback) {
  if (!value.isValid()) return fallback;
  bool ok = false;
  const qlonglong number = value.toLongLong(&ok);
  // The low 32 bits are kept; e.g. -2147483633 becomes 0x8000000F.
  return ok ? static_cast<uint32_t>(number) : fallback;
}

bool BoolValue(const QVariant& value, bool fallback) {
  return value.isValid() ? value.toBool() : fallback;
}

int IntValue(const QVariant& value, int fallback) {
  bool ok = false;
  const int number = value.toInt(&ok);
  // An absent or non-numeric value gives the fallback.
  return ok ? number : fallback;
}

}  // namespace

void cGlCb::LoadProperties(const QVariantMap& values) {
  // ready_ stays false through the setters so their redraws are skipped; one ForceRedraw at the
  // end draws the result.
  ready_ = false;
  auto get = [&values](const char* name) { return values.value(QString::fromLatin1(name)); };
  SetPicture(PictureValue(get("Picture")));
  SetPictureDown(PictureValue(get("PictureDown")));
  SetPictureOver(PictureValue(get("PictureOver")));
  SetColourHighlight(ColourValue(get("colourHighlight"), 0x00FFFFFF));
  SetColourLowLight(ColourValue(get("colourLowlight"), 0x00808080));
  SetColourBackColour(ColourValue(get("colourBackColour"), kColourButtonFace));
  SetColourTextStdColour(ColourValue(get("colourTextStdColour"), 0));
  // The standard text colour just loaded is the default, matching the save rule that omits an
  // equal over colour.
  SetColourTextOverColour(ColourValue(get("colourTextOverColour"), textStd_));
  SetColourIgnore(ColourValue(get("colourIgnore"), 0));
  SetCaption(get("Caption").toString());
  SetUseBevels(BoolValue(get("UseBevels"), true));
  SetUsePictures(BoolValue(get("UsePictures"), true));
  SetUseDippedControls(BoolValue(get("UseDippedControls"), false));
  // Runs after pictures and UseBevels are loaded, so sizing uses both.
  SetAutoSize(BoolValue(get("AutoSize"), false));
  SetUseUnderlineOnFocus(BoolValue(get("UseUnderlineOnFocus"), true));
  SetEnabled(BoolValue(get("Enabled"), true));
  const QVariant font = get("CaptionFont");
  // An invalid or non-font value falls back to the parent's font, or a default QFont with no
  // parent.
  SetCaptionFont(font.canConvert<QFont>() && font.isValid()
                     ? font.value<QFont>()
                     : (parentWidget() ? parentWidget()->font() : QFont()));
  SetAlwaysDrawBevel(BoolValue(get("AlwaysDrawBevel"), false));
  // Runs after the picture and ignore colour are loaded, since the derived images use both.
  SetAutoDim(BoolValue(get("AutoDim"), false));
  SetTextPositionV(IntValue(get("TextPositionV"), 1));
  SetTextPositionH(IntValue(get("TextPositionH"), 1));
  // Last of the properties, because turning it on saves the loaded back colour as the button's own
  // before taking the container's.
  SetAutoColour(BoolValue(get("AutoColour"), false));
  SetColourBackColour(backColour_);
  ready_ = true;
  ForceRedraw();
}

// Loading the returned map reproduces the button, since each omitted value equals the default
// LoadProperties applies.
QVariantMap cGlCb::SaveProperties() const {
  QVariantMap values;
  auto put = [&values](const char* name, const QVariant& value, bool isDefault) {
    if (!isDefault) values.insert(QString::fromLatin1(name), value);
  };
  if (picture_) values.insert("Picture", *picture_);
  if (pictureOver_) values.insert("PictureOver", *pictureOver_);
  if (pictureDown_) values.insert("PictureDown", *pictureDown_);
  put("colourHighlight", QVariant::fromValue(highlight_), highlight_ == 0x00FFFFFF);
  put("colourLowlight", QVariant::fromValue(lowLight_), lowLight_ == 0x00808080);
  put("colourBackColour", QVariant::fromValue(backColour_), backColour_ == kColourButtonFace);
  put("colourTextStdColour", QVariant::fromValue(textStd_), textStd_ == 0);
  put("colourTextOverColour", QVariant::fromValue(textOver_), textOver_ == textStd_);
  put("Caption", caption_, caption_.isEmpty());
  put("UsePictures", usePictures_, usePictures_);
  put("UseBevels", useBevels_, useBevels_);
  put("UseDippedControls", useDippedControls_, !useDippedControls_);
  put("AutoSize", autoSize_, !autoSize_);
  put("UseUnderlineOnFocus", useUnderlineOnFocus_, useUnderlineOnFocus_);
  // Saved without the focus underline, so focus at save time does not persist into the font.
  QFont plain = captionFont_;
  plain.setUnderline(false);
  const QFont containerFont = parentWidget() ? parentWidget()->font() : QFont();
  put("CaptionFont", plain, plain == containerFont);
  put("Enabled", enabled_, enabled_);
  put("AlwaysDrawBevel", alwaysDrawBevel_, !alwaysDrawBevel_);
  put("AutoDim", autoDim_, !autoDim_);
  put("TextPositionV", textPositionV_, textPositionV_ == 1);
  put("TextPositionH", textPositionH_, textPositionH_ == 1);
  put("colourIgnore", QVariant::fromValue(ignore_), ignore_ == 0);
  put("AutoColour", autoColour_, !autoColour_);
  return values;
}

}  // namespace zd
