#pragma once
// The picture shown while the front end starts: borderless, without taskbar entry.
#include <QImage>
#include <QWidget>

namespace zd {

class frmSplash : public QWidget {
  Q_OBJECT

 public:
  // `skinPicture`: the skin's splash picture (null in low-memory mode or when the skin
  // has none); the built-in picture is used then.
  explicit frmSplash(const QImage& skinPicture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace zd
