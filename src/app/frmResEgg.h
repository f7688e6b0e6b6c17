#pragma once
// A picture shown for two seconds when the main window is closed with Alt+F4 while it is
// wider or taller than its screen (a skin made for a bigger screen): the program then exits
// as usual.
#include <QDialog>
#include <QImage>

namespace zd {

class frmResEgg : public QDialog {
  Q_OBJECT

 public:
  explicit frmResEgg(const QImage& picture, QWidget* owner = nullptr);

  static constexpr int kShowMs = 2000;
  // Whether a window of `size` does not fit the screen it is on (`screen`, its full size).
  static bool TooBigForScreen(const QSize& size, const QSize& screen);
  // Shows the window modally until it closes itself; `showMs` is the time it stays.
  static void ShowFor(QWidget* owner, const QImage& picture, int showMs = kShowMs);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace zd
