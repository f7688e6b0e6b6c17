#pragma once
// The program's own push button: background colour, an optional centred picture, an
// optional one-pixel bevel and a caption, with a look for rest, hover and pressed. Skins set
// its properties by name and then call ForceRedraw. Every button of both programs is one.
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QShortcut;

namespace zd {

class cGlCb : public QWidget {
  Q_OBJECT

 public:
  // States: bit 0 the pointer is over the button, bit 1 the left button went down on it.
  enum State { kRest = 0, kOver = 1, kPressedAway = 2, kPressedOver = 3 };

  explicit cGlCb(QWidget* parent = nullptr);
  ~cGlCb() override;

  // Redraws in the current state (after setters that do not redraw).
  void ForceRedraw();

  // Pictures: std::nullopt is "no picture"; an engaged null QImage is a picture object that
  // holds no image (the button then shows only its background).
  const std::optional<QImage>& Picture() const { return picture_; }
  void SetPicture(std::optional<QImage> picture);
  const std::optional<QImage>& PictureOver() const { return pictureOver_; }
  void SetPictureOver(std::optional<QImage> picture) { pictureOver_ = std::move(picture); }
  const std::optional<QImage>& PictureDown() const { return pictureDown_; }
  void SetPictureDown(std::optional<QImage> picture) { pictureDown_ = std::move(picture); }

  // Colours in the stored 0x00BBGGRR form.
  uint32_t colourHighlight() const { return highlight_; }
  void SetColourHighlight(uint32_t colour) { highlight_ = colour; }
  uint32_t colourLowLight() const { return lowLight_; }
  void SetColourLowLight(uint32_t colour) { lowLight_ = colour; }
  uint32_t colourBackColour() const { return backColour_; }
  void SetColourBackColour(uint32_t colour);
  uint32_t colourTextStdColour() const { return textStd_; }
  void SetColourTextStdColour(uint32_t colour);
  uint32_t colourTextOverColour() const { return textOver_; }
  void SetColourTextOverColour(uint32_t colour) { textOver_ = colour; }
  uint32_t colourIgnore() const { return ignore_; }
  void SetColourIgnore(uint32_t colour) { ignore_ = colour; }

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool UsePictures() const { return usePictures_; }
  void SetUsePictures(bool on);
  bool UseBevels() const { return useBevels_; }
  void SetUseBevels(bool on);
  bool UseDippedControls() const { return useDippedControls_; }
  void SetUseDippedControls(bool on) { useDippedControls_ = on; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool UseUnderlineOnFocus() const { return useUnderlineOnFocus_; }
  void SetUseUnderlineOnFocus(bool on) { useUnderlineOnFocus_ = on; }
  const QFont& CaptionFont() const { return captionFont_; }
  void SetCaptionFont(const QFont& font);
  // The button's own enabled flag: a disabled button looks the same but ignores input.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool AlwaysDrawBevel() const { return alwaysDrawBevel_; }
  void SetAlwaysDrawBevel(bool on);
  bool AutoDim() const { return autoDim_; }
  void SetAutoDim(bool on);
  int TextPositionV() const { return textPositionV_; }
  void SetTextPositionV(int position);
  int TextPositionH() const { return textPositionH_; }
  void SetTextPositionH(int position);
  bool AutoColour() const { return autoColour_; }
  void SetAutoColour(bool on);

  // Properties by their persisted names; a value equal to its default is not written.
  void LoadProperties(const QVariantMap& values);
  QVariantMap SaveProperties() const;

  // How a warning of this button is shown; unset, a plain message box.
  using MessageSink = std::function<void(const std::string& text, int style)>;
  void SetMessageSink(MessageSink sink) { messageSink_ = std::move(sink); }

  int ButtonState() const { return state_; }
  // The derived images of AutoDim (null when off).
  const QImage& BrightenedImage() const { return brightened_; }
  const QImage& DimmedImage() const { return dimmed_; }
  // The access key taken from the caption ("&Exit" gives E), 0 when none.
  QChar AccessKey() const { return accessKey_; }

  QSize sizeHint() const override;

 signals:
  void Click();
  void MouseUp(int button, int shift, int x, int y);
  void MouseDown(int button, int shift, int x, int y);
  void MouseMove(int button, int shift, int x, int y);
  void MouseEnter();
  void MouseExit();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void DrawBevel(int state);
  // The size of the drawing buffer: only the part inside the window can ever be seen, and a
  // button sized far beyond it (a damaged skin) would otherwise ask for gigabytes.
  QSize BufferSize() const { return size().boundedTo(window()->size()); }
  void ShowState(int state);  // draws the state and shows it at once
  void DrawRaisedBevel(QPainter& painter);
  void DrawSunkenBevel(QPainter& painter);
  void DrawBevelLines(QPainter& painter, uint32_t leftTop, uint32_t rightBottom);
  // One line of one pixel from `from` towards `to`, without its end point.
  static void DrawBevelSide(QPainter& painter, QPoint from, QPoint to, const QColor& colour);
  void DrawCaption(QPainter& painter, uint32_t textColour);
  void MakeDimmedPictures();
  void SizeToPicture();
  void UpdateAccessKey();
  bool Inside(const QPoint& point) const;
  void HandleMove(const QPoint& point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void Warn(const std::string& text, int style);
  bool ContainerHasBackColor(uint32_t* colour) const;

  std::optional<QImage> picture_;
  std::optional<QImage> pictureOver_;
  std::optional<QImage> pictureDown_;
  uint32_t highlight_ = 0x00FFFFFF;
  uint32_t lowLight_ = 0x00808080;
  uint32_t backColour_ = 0x8000000F;
  uint32_t textStd_ = 0x00000000;
  uint32_t textOver_ = 0x00800000;
  uint32_t ignore_ = 0;
  QString caption_;
  bool usePictures_ = true;
  bool useBevels_ = true;
  bool useDippedControls_ = false;
  bool autoSize_ = false;
  bool useUnderlineOnFocus_ = true;
  QFont captionFont_;
  bool enabled_ = true;
  bool alwaysDrawBevel_ = false;
  bool autoDim_ = false;
  int textPositionV_ = 1;
  int textPositionH_ = 1;
  bool autoColour_ = false;

  bool ready_ = true;
  bool captured_ = false;  // the button sees the pointer outside itself
  int state_ = kRest;
  QPixmap buffer_;
  QImage brightened_;
  QImage dimmed_;
  bool pressedHere_ = false;
  bool clickArmed_ = false;
  int lastKey_ = 0;
  int savedState_ = kRest;
  uint32_t ownBackColour_ = 0;
  bool ownBackColourSaved_ = false;
  QChar accessKey_;
  QShortcut* accessShortcut_ = nullptr;
  MessageSink messageSink_;
};

}  // namespace zd
