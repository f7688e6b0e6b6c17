#pragma once
// A short notice above every window that closes by itself after 2.5 seconds, or at once
// with its OK button.
#include <QImage>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace zd {

class cGlCb;

class frmTimedMessage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCloseAfterMs = 2500;

  // `picture`: the skin's picture for the window; a null image gives the drawn one.
  explicit frmTimedMessage(QWidget* owner, const QImage& picture = QImage());

  void SetMessage(const QString& text);
  // True from load until the window has closed.
  bool IsOpen() const { return open_; }

  QLabel* lblMessage() const { return lblMessage_; }
  cGlCb* cGlCbOK() const { return cGlCbOK_; }
  QTimer& tmrClose() { return tmrClose_; }

 signals:
  void Closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CloseNow();

  QImage background_;
  QLabel* lblMessage_;
  cGlCb* cGlCbOK_;
  QTimer tmrClose_;
  bool open_ = true;
};

}  // namespace zd
