#pragma once
// A frameless dialog drawn on a picture of itself: the skin's picture of the window, or a
// stand-in when the skin has none. The picture's title strip drags the window, and once the
// window has coloured its controls to read on the picture it colours them again whenever its
// palette changes.
#include <QDialog>
#include <QImage>
#include <functional>

#include "shell/AppState.h"

namespace zd {

class PictureDialog : public QDialog {
  Q_OBJECT

 public:
  const QImage& Background() const { return background_; }

 protected:
  // `name` is the window's name (its section in skin files); it takes its owner's colours;
  // `standIn` draws its picture for a skin without one; the top `titleHeight` pixels drag it.
  PictureDialog(AppState& state, const char* name, QWidget* owner, int titleHeight,
                const std::function<QImage()>& standIn);

  // Colours the window's controls to read on the picture.
  virtual void ApplyColours() = 0;
  // Colours the controls now and again at every change of palette; called once they exist.
  void StartColouring();

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QImage background_;
  int titleHeight_;
  bool colouring_ = false;
};

}  // namespace zd
